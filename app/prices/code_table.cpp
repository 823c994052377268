// The code-table writers and the reading of entries and children.
#include "app/prices/code_table.h"

#include <algorithm>
#include <cstring>

#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/common/messages.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "db/db_statement.h"
#include "runtime/date_text.h"
#include "runtime/record_text.h"

namespace qz4 {

namespace {

// Per level: its file, the number of its own code field (the codes are
// fields 1..level), its text field, its stamp fields and the length of the
// key that its ancestors' codes make (the children's prefix of its parent).
struct level_row {
    int file;
    int bez, erf_dat, erf_sb;
    int parent_key_length;
};
// Row 0 is a filler, so a level number indexes the table directly. The last column adds up the
// widths of the ancestors' codes: level 5 has 5 + 5 + 5 + 10 = 25, level 1 has no ancestors and so
// 0.
const level_row levels[6] = {
    {0, 0, 0, 0, 0},
    {dd_typ1, typ1::bez_s, typ1::erf_dat, typ1::erf_sb_s, 0},
    {dd_typ2, typ2::bez_s, typ2::erf_dat, typ2::erf_sb_s, 5},
    {dd_typ3, typ3::bez_s, typ3::erf_dat, typ3::erf_sb_s, 10},
    {dd_typ4, typ4::bez_s, typ4::erf_dat, typ4::erf_sb_s, 15},
    {dd_typ5, typ5::bez_s, typ5::erf_dat, typ5::erf_sb_s, 25},
};

void stamp(int level) { code_entry_stamp(level, text_of(user_name)); }

// Writes the level's entry (stamped first when asked); a failed WRITE
// shows "Fehler" + (with the status pair: " code, sub-code") + tail.
void write_or_tell(int level, bool stamped, bool with_status, const char* tail)
{
    if (stamped)
        stamp(level);
    if (write_with_reread(levels[level].file))
        return;
    // The tally rises before the message waits. Nothing is handed back: the seven writers return 1
    // either way, and code_writes tells of the failure.
    ++code_writes.code_write_failures;
    const std::string text = with_status ? statement_error_text(tail) : std::string("Fehler") + tail;
    md_wait(text);
}

// The key of file's current record variables, first length characters.
std::string key_prefix(int file, int length)
{
    char key[64] = {};
    if (dd_build_key(file, 0, key) != 0)
        return std::string();
    return std::string(key, std::min<std::size_t>(std::strlen(key), static_cast<std::size_t>(length)));
}

// Sets the child level's record variables on the first possible child of
// parents and starts there; the key prefix the children share.
std::string start_children(int child_level, const std::vector<std::string>& parents)
{
    const level_row& l = levels[child_level];
    app_init_record(l.file);
    // The blank own code puts the start key ahead of the children of these parents. The prefix has
    // to be taken before START, which replaces the record variables with the record it finds.
    code_entry_set(child_level, parents, "");
    const std::string prefix = key_prefix(l.file, l.parent_key_length);
    md_start(l.file);
    return prefix;
}

// Goes by the outcome of the last statement, so it belongs directly after a START or NEXT. An
// empty prefix matches every record, and the walk then ends only when md_ok turns false.
bool still_under(int file, const std::string& prefix)
{
    return md_ok() && key_prefix(file, static_cast<int>(prefix.size())) == prefix;
}

} // namespace

code_write_tally code_writes;

bool write_with_reread(int file)
{
    {
        // The caller's values must be copied out before the READ, which overwrites them when the
        // key exists. The copy sits in the shared saved_record_text, so a record kept there by
        // code_save_record is lost after a write through here.
        const wolm::pool_frame frame;
        wolm::__str_assign(&saved_record_text, wolm::__db_record_text(file));
    }
    md_read(file);
    wolm::__db_set_record_text(file, &saved_record_text, wolm::temp_pool.pool_index);
    md_write(file);
    // Only the WRITE counts: a READ that found nothing is the normal case of a new key.
    return md_status_code() == 0;
}

int code_table_file(int level) { return level >= 1 && level <= 5 ? levels[level].file : 0; }

int app_write_typ1()
{
    write_or_tell(1, false, false, " bei write typ1");
    return 1;
}

int app_write_typ2()
{
    write_or_tell(2, false, false, " bei write typ2");
    return 1;
}

int app_write_typ3()
{
    write_or_tell(3, true, false, " bei write typ3");
    return 1;
}

int app_write_typ4()
{
    write_or_tell(4, true, true, " bei write <typ4>!");
    return 1;
}

int app_write_typ5()
{
    write_or_tell(5, true, true, " bei write <typ5>!");
    return 1;
}

int typ1_write_entry()
{
    write_or_tell(1, true, false, " bei write typ1");
    return 1;
}

int typ2_write_entry()
{
    write_or_tell(2, true, true, " bei write typ2");
    return 1;
}

void code_entry_stamp(int level, const std::string& writer)
{
    const level_row& l = levels[level];
    set_field(l.file, l.erf_dat, std::to_string(md_today()));
    set_field(l.file, l.erf_sb, writer);
}

void code_entry_set(int level, const std::vector<std::string>& codes, const std::string& text)
{
    const level_row& l = levels[level];
    // Relies on the codes being fields 1 to level. For level 3 with two codes, fields 1 and 2 get
    // them and field 3 is blanked; codes beyond the level are ignored.
    for (int i = 1; i <= level; ++i)
        set_field(l.file, i, static_cast<std::size_t>(i - 1) < codes.size() ? codes[static_cast<std::size_t>(i - 1)]
                                                                           : std::string());
    set_field(l.file, l.bez, text);
}

bool code_entry_read(int level)
{
    return md_read(levels[level].file);
}

int records_under_prefix(int file, int prefix_length)
{
    const std::string prefix = key_prefix(file, prefix_length);
    md_start(file);
    int count = 0;
    // Each pass tests the record just read and then reads on, so the record that ends the loop has
    // been read but is not counted.
    while (still_under(file, prefix)) {
        ++count;
        md_next(file);
    }
    return count;
}

int code_children_count(int child_level, const std::vector<std::string>& parents)
{
    // Fills the key as start_children does but leaves prefix and START to records_under_prefix.
    // For child level 3 the compared length is 10, the two parent codes of 5 characters each.
    const level_row& l = levels[child_level];
    app_init_record(l.file);
    code_entry_set(child_level, parents, "");
    return records_under_prefix(l.file, l.parent_key_length);
}

std::vector<code_entry> code_children(int child_level, const std::vector<std::string>& parents)
{
    const level_row& l = levels[child_level];
    std::vector<code_entry> entries;
    const std::string prefix = start_children(child_level, parents);
    while (still_under(l.file, prefix)) {
        // The level number doubles as the field number of the entry's own code, so child_level 4
        // reads field 4. Code and text are copied out before md_next moves the record variables
        // on.
        entries.push_back({field_trimmed(l.file, child_level), field_trimmed(l.file, l.bez)});
        md_next(l.file);
    }
    return entries;
}

int code_table_register()
{
    app_register_routine(929, &app_write_typ1);
    app_register_routine(925, &app_write_typ2);
    app_register_routine(778, &app_write_typ3);
    app_register_routine(776, &app_write_typ4);
    app_register_routine(692, &app_write_typ5);
    app_register_routine(823, &typ1_write_entry);
    app_register_routine(558, &typ2_write_entry);
    return 1;
}

} // namespace qz4
