/*
 * Serves the masks of the code tables: picking an entry, deleting it and stepping down to the next
 * level. A level number selects the table's file and is also the field number of the code, with
 * the text in the field after it. Saving and restoring share the single saved_record_text, so a
 * later save replaces the earlier one.
 */
#include "app/common/typed_changes.h"
#include "app/prices/code_mask_support.h"

#include "app/common/app_toolkit.h"
#include "app/common/messages.h"
#include "app/common/question.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/prog_vars.h"
#include "app/prices/code_table.h"
#include "db/db_statement.h"
#include "mask/lst_db_browse.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"
#include "runtime/record_text.h"
#include "runtime/str_obj.h"
#include "runtime/sys_info.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

int run_routine(int n) { return app_dispatch(n); }

// The text field of a level's record: its own code is field `level`.
int text_field(int level) { return level + 1; }

} // namespace

int code_pick(int level, int prefix, const char* title, const char* header)
{
    using wolm::__str_temp;
    const int file = code_table_file(level);
    wolm::win_pos_row = 3;
    wolm::win_pos_col = 0;
    const wolm::pool_frame frame;
    wolm::browse_column_group groups[3];
    groups[0].field = level;
    groups[1].field = text_field(level);
    int nav = nav_request;
    const int result = wolm::__lst_db_browse(
        &nav, &run_routine, 1, 0, -1, 1, file, dd_record_vars(file), 0, prefix, __str_temp(title),
        __str_temp(header), 2, __str_temp(""), 1, 3, __str_temp(","), __str_temp(""), 1, 0, 0, groups);
    // The browse works on a local copy, so a navigation request it leaves has to be written back.
    nav_request = nav;
    if (result == 1)
        md_changes_settled();  // the entry chosen is shown as stored
    return result;
}

bool code_delete_confirmed()
{
    return md_ask_centred("Löschen"_cp850, "Soll der Datensatz gelöscht werden ?"_cp850, 2) != 2;
}

void code_save_record(int file)
{
    const wolm::pool_frame frame;
    wolm::__str_assign(&saved_record_text, wolm::__db_record_text(file));
}

void code_restore_record(int file)
{
    wolm::__db_set_record_text(file, &saved_record_text, wolm::temp_pool.pool_index);
}

// Needs a code_save_record of the same file beforehand. The entry is read again first, since only
// a stored one can be deleted. False means it was not stored; a failed delete is reported and
// still gives true. A null success_text keeps a successful delete quiet.
bool code_delete_saved(int level, const char* file_tag, const char* success_text)
{
    const int file = code_table_file(level);
    code_restore_record(file);
    if (!code_entry_read(level)) {
        md_wait("Datensatz noch nicht gespeichert! Löschung daher nicht möglich!"_cp850);
        return false;
    }
    if (!md_delete(file))
        md_statement_error(std::string(" beim Löschen des Datensatzes in der Datei "_cp850) + file_tag, pair_form::blanks);
    else if (success_text)
        md_wait(success_text);
    return true;
}

bool code_next_level_ready(int level, const char* caption, int mask, int empty_field)
{
    const int file = code_table_file(level);
    if (md_refused_at(mask, blank(field_text(file, level)) || blank(field_text(file, level + 1)),
                      std::string("Bitte zuerst einen <") + caption + "> erfassen!", empty_field))
        return false;
    // Saved before the read below, which loads the stored entry into the same record variables.
    code_save_record(file);
    if (md_refused(!code_entry_read(level), std::string("Bitte des erfassten <") + caption + "> vorher speichern!", 0))
        return false;
    return true;
}

// True for an empty text as well; only spaces count as blank, not tabs.
bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

} // namespace qz4
