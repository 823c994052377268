/*
 * Gives the current system-value type and subtype their catalogue entries, type first. Each entry
 * is built in the record variables, compared with the stored one and written only when they
 * differ.
 */
#include "app/prices/system_values_catalogue.h"

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_table.h"
#include "app/prices/setup_write.h"
#include "runtime/record_text.h"

namespace qz4 {

wolm::str_obj Z_TYP_s, Z_UTYP_s, Z_UUTYP_s, Z_KEY_s;

namespace {

// Writes the level's entry with the standard text unless it is stored
// with that text already.
void ensure(int level, const std::vector<std::string>& codes, const char* text, const char* tail)
{
    const int file = code_table_file(level);
    code_entry_set(level, codes, text);
    code_entry_stamp(level, text_of(user_name));
    {
        const wolm::pool_frame frame;
        // code_entry_read below fills the same variables with the stored entry, so the finished
        // new record, stamp included, is kept here and put back before the write.
        wolm::__str_assign(&saved_record_text, wolm::__db_record_text(file));
    }
    // The text comes after the codes: field 2 at level 1, field 3 at level 2.
    if (code_entry_read(level) && trimmed(field_text(file, level + 1)) == text)
        return;
    wolm::__db_set_record_text(file, &saved_record_text, wolm::temp_pool.pool_index);
    setup_store(file, tail);
}

} // namespace

int m44_ensure_catalogue()
{
    if (trimmed(text_of(Z_TYP_s)).empty())
        return 1;
    ensure(1, {text_of(Z_TYP_s)}, "System-Beihilfe", " bei write <typ1>!");
    ensure(2, {text_of(Z_TYP_s), text_of(Z_UTYP_s)}, "System-Beihilfe-Parameter", " bei write <typ2>!");
    return 1;
}

} // namespace qz4
