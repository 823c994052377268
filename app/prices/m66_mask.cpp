// M66: the level-5 entries under one level-4 entry (TYP5), routines 406-409.
#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/common/typed_changes.h"
#include "app/common/messages.h"
#include "app/common/record_users.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/mask_layout.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_table.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_masks.h"
#include "app/prices/service_code_users.h"
#include "app/prices/code_table.h"
#include "db/db_statement.h"
#include "mask/display_redisplay.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

wolm::str_obj B_66_TYP5_s, B_66_WRITE_s, B_66_DELETE_s;
// This is an alias, not a string of its own: assigning to it changes the title variable that
// app_mask_title_var returns for m66_index. The pointer is dereferenced during static
// initialisation, so that function must already work before main starts.
wolm::str_obj& M66_TITEL_s = *app_mask_title_var(m66_index);

namespace {

// These numbers follow the order of the calls in m66_build_mask: parent codes 1 to 4, the button
// 5, code 6, text 7. A field inserted above them shifts both constants.
constexpr int field_code = 6;
constexpr int field_text_entry = 7;

wolm::str_obj* typ5_var(int field) { return dd_record_vars(dd_typ5)[field]; }

const mask_label_decl labels[] = {{"01001", "M66"}};

// The parent codes TYP5.TYP1$ .. TYP4$, then (when asked) the own code.
bool codes_present(bool own_code)
{
    // level serves as the TYP5 field number and as the digit in the message, so TYP1$ to TYP4$
    // must stay fields 1 to 4. The first blank code ends the check: with TYP3$ and TYP4$ both
    // blank, only "<Typ3> fehlt!" appears.
    for (int level = 1; level <= 4; ++level)
        if (md_refused(blank(field_text(dd_typ5, level)), "<Typ" + std::to_string(level) + "> fehlt!", 0))
            return false;
    // With own_code false the && stops before the blank test, so an empty level-5 code passes.
    if (md_refused_at(m66_index, own_code && blank(field_text(dd_typ5, typ5::typ5_s)), "<Typ5> fehlt!", field_code))
        return false;
    return true;
}

} // namespace

int m66_build_mask()
{
    md_layout l;
    // The fields are bound directly to the TYP5 record variables, which is why the checks can read
    // the input through field_text. The first three codes are 5 wide each, which gives the prefix
    // of 15 used in m66_pick_entry.
    l.add(md_file_field_spec(2, 3, 5, 'A', dd_typ5, false), typ5_var(typ5::typ1_s), "005");
    l.add(md_file_field_spec(3, 3, 5, 'A', dd_typ5, false), typ5_var(typ5::typ2_s), "005");
    l.add(md_file_field_spec(4, 3, 5, 'A', dd_typ5, false), typ5_var(typ5::typ3_s), "005");
    l.add(md_file_field_spec(5, 3, 10, 'A', dd_typ5, false), typ5_var(typ5::typ4_s), "010");
    l.button(6, 3, 10, 0, 407, &B_66_TYP5_s);
    l.add(md_file_field_spec(6, 14, 10, 'A', dd_typ5, true), typ5_var(typ5::typ5_s), "010");
    l.add(md_file_field_spec(6, 26, 54, 'A', dd_typ5, true), typ5_var(typ5::bez_s), "080");
    l.add({8, 21, 15, 'B', 'A', 0, 408}, &B_66_WRITE_s, md_save_style);
    l.add({8, 43, 15, 'B', 'A', 0, 409}, &B_66_DELETE_s, md_delete_style);
    return l.build(m66_index, labels);
}

int m66_init()
{
    set_text(B_66_WRITE_s, "Speichern");
    // The caption with an umlaut goes through the cp850 literal because the mask text is in code
    // page 850; "Speichern" is plain ASCII and needs no conversion.
    set_text(B_66_DELETE_s, "Löschen"_cp850);
    return 1;
}

int m66_pick_entry()
{
    set_field(dd_typ5, typ5::typ5_s, "");
    // Prefix 15: the level-5 entries under the first three codes, whatever
    // their level-4 code; a chosen one brings its own level-4 code.
    const int result = code_pick(5, 15, "Auswahl Leistungs-Art", ";Art;Leistungsart-Bezeichnung");
    // The pick has three outcomes: -1 found no entries, 0 was cancelled, 1 filled the record
    // variables from the chosen row.
    if (result == -1) {
        md_wait("Keine Leistungsarten-Datensätze gefunden!"_cp850);
    } else {
        if (result == 1)
            md_changes_settled();
        // After a cancel both level-5 fields are emptied together, so no text stays behind without
        // its code.
        if (result == 0) {
            set_field(dd_typ5, typ5::typ5_s, "");
            set_field(dd_typ5, typ5::bez_s, "");
        }
        wolm::__msk_redisplay(-1);
    }
    app_goto_field(m66_index, field_code);
    return 1;
}

int m66_save_entry()
{
    if (!codes_present(true))
        return 1;
    if (md_refused_at(m66_index, blank(field_text(dd_typ5, typ5::bez_s)), "<Bezeichnung> fehlt!", field_text_entry))
        return 1;
    // The outcome of routine 692 is read from this running counter, so its value must be taken
    // before the call. If it goes from 3 to 4, the write failed and the input still counts as
    // unsaved.
    const int failures = code_writes.code_write_failures;
    app_call(692);
    if (code_writes.code_write_failures == failures)
        md_changes_settled();
    return 1;
}

int m66_delete_entry()
{
    if (!codes_present(true))
        return 1;
    // The check for users of the entry comes before the record is read or deleted, so a refusal
    // changes nothing.
    if (md_delete_refused_in_use(code_entry_users(5)))
        return 1;
    // The read looks up the stored record before the delete; saving and restoring around it keep
    // the contents of the mask from being replaced by the stored ones.
    code_save_record(dd_typ5);
    md_read(dd_typ5);
    code_restore_record(dd_typ5);
    md_delete(dd_typ5);
    // The status belongs to the latest database statement, so no other one may come between the
    // delete and this test.
    if (md_status_code() != 0)
        md_statement_error(" bei delete <typ5>!");
    else
        md_wait("Satz gelöscht"_cp850);
    return 1;
}

} // namespace qz4
