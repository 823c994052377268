// M64: the level-4 entries of one level-3 entry (TYP4), routines 395-398.
#include "app/common/app_toolkit.h"
#include "app/common/required_fields.h"
#include "app/common/last_status.h"
#include "app/common/typed_changes.h"
#include "app/common/messages.h"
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
#include "app/prices/code_table.h"
#include "app/prices/service_code_users.h"
#include "db/db_statement.h"
#include "mask/display_redisplay.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Maintains the entries of the fourth code level below one entry of the third. The mask's fields
// are bound straight to the record variables, so typing changes the record that the save and
// delete routines work on. Picking takes the three parent codes from the current TYP3 record, and
// saving and deleting both refuse to go on while a parent code is blank. The write itself is left
// to routine 776, whose success is judged by the shared failure counter.
wolm::str_obj B_64_TYP4_s, B_64_WRITE_s, B_64_DELETE_s;
// A reference to the mask's own title variable, so setting it changes the title directly.
wolm::str_obj& M64_TITEL_s = *app_mask_title_var(m64_index);

namespace {

// These numbers follow the order of the adds in m64_build_mask: three parent rows with two fields
// each take 1 to 6, the button is 7, the code 8 and its description 9. They change whenever a
// field is put in before them.
constexpr int field_code = 8;
constexpr int field_text_entry = 9;

wolm::str_obj* typ4_var(int field) { return dd_record_vars(dd_typ4)[field]; }

const mask_label_decl labels[] = {{"01001", "M64"}, {"02002", "Typ1"}, {"03002", "Typ2"}, {"04002", "Typ3"}};

// The parent codes TYP4.TYP1$ .. TYP3$ are tested in order; a missing one
// is reported and the cursor stays on the button. true when all are there.
bool parents_present()
{
    // The level doubles as the field number of the parent code in TYP4. With TYP1$ filled and
    // TYP2$ blank, "<Typ2> fehlt!" is shown and TYP3$ is not looked at.
    for (int level = 1; level <= 3; ++level)
        if (md_refused(blank(field_text(dd_typ4, level)), "<Typ" + std::to_string(level) + "> fehlt!", 0))
            return false;
    return true;
}

} // namespace

int m64_build_mask()
{
    // The parent codes come from TYP4, but their descriptions come from the record variables of
    // TYP1 to TYP3. Those records have to hold the matching entries, or code and description will
    // not belong together.
    md_layout l;
    l.add(md_file_field_spec(2, 11, 5, 'A', dd_typ4, false), typ4_var(typ4::typ1_s), "005");
    l.add(md_file_field_spec(2, 17, 72, 'A', dd_typ1, false), dd_record_vars(dd_typ1)[typ1::bez_s], "080");
    l.add(md_file_field_spec(3, 11, 5, 'A', dd_typ4, false), typ4_var(typ4::typ2_s), "005");
    l.add(md_file_field_spec(3, 17, 72, 'A', dd_typ2, false), dd_record_vars(dd_typ2)[typ2::bez_s], "080");
    l.add(md_file_field_spec(4, 11, 5, 'A', dd_typ4, false), typ4_var(typ4::typ3_s), "005");
    l.add(md_file_field_spec(4, 17, 72, 'A', dd_typ3, false), dd_record_vars(dd_typ3)[typ3::bez_s], "080");
    l.button(5, 2, 7, 0, 396, &B_64_TYP4_s);
    l.add(md_file_field_spec(5, 11, 10, 'A', dd_typ4, true), typ4_var(typ4::typ4_s), "010");
    l.add(md_file_field_spec(5, 22, 67, 'A', dd_typ4, true), typ4_var(typ4::bez_s), "080");
    l.add({7, 27, 15, 'B', 'A', 0, 397}, &B_64_WRITE_s, md_save_style);
    l.add({7, 49, 15, 'B', 'A', 0, 398}, &B_64_DELETE_s, md_delete_style);
    return l.build(m64_index, labels);
}

int m64_init()
{
    set_text(B_64_TYP4_s, "Auswahl");
    set_text(B_64_WRITE_s, "Speichern");
    set_text(B_64_DELETE_s, "Löschen"_cp850);
    return 1;
}

int m64_pick_entry()
{
    // The parents are taken over from the current TYP3 record, replacing whatever TYP4 held, so
    // the choice is made below that entry.
    for (int level = 1; level <= 3; ++level)
        set_field(dd_typ4, level, field_text(dd_typ3, level));
    set_field(dd_typ4, typ4::typ4_s, "");
    const int result = code_pick(4, 15, "Auswahl Preisliste", ";Art;Leistungsart-Bezeichnung");
    if (result == -1) {
        md_wait("Keine Leistungsarten-Datensätze gefunden!"_cp850);
    } else if (result == 0) {
        // Nothing was chosen: code and description are emptied so that a later save or delete does
        // not meet leftovers of an earlier entry.
        set_field(dd_typ4, typ4::typ4_s, "");
        set_field(dd_typ4, typ4::bez_s, "");
    }
    wolm::__msk_redisplay(-1);
    app_goto_field(m64_index, 1);
    return 1;
}

int m64_save_entry()
{
    if (!parents_present())
        return 1;
    // The cursor is sent to the field that is missing, the code being listed before the
    // description.
    if (md_required_at(m64_index, {
            {blank(field_text(dd_typ4, typ4::typ4_s)), "<Typ4> fehlt!", field_code},
            {blank(field_text(dd_typ4, typ4::bez_s)), "<Bezeichnung> fehlt!", field_text_entry},
        }))
        return 1;
    // A failed write shows in this counter and not in the result of app_call, so the count is
    // compared before and after. If it has grown, the changes are not marked as settled and still
    // count as unsaved.
    const int failures = code_writes.code_write_failures;
    if (app_call(776))
        app_refuse_input();
    if (code_writes.code_write_failures == failures)
        md_changes_settled();
    return 1;
}

int m64_delete_entry()
{
    if (!parents_present())
        return 1;
    // An entry that is still used elsewhere must stay, since its users would be left with a code
    // that no longer exists. The 4 is the code level.
    if (md_delete_refused_in_use(code_entry_users(4)))
        return 1;
    // Reading the stored entry overwrites the record variables, which are also the mask's fields.
    // Saving and restoring them around the read keeps what the user sees.
    code_save_record(dd_typ4);
    md_read(dd_typ4);
    code_restore_record(dd_typ4);
    md_delete(dd_typ4);
    if (md_status_code() != 0)
        md_statement_error(" bei delete <typ4>!");
    else
        md_wait("Satz gelöscht"_cp850);
    app_refuse_input();
    return 1;
}

} // namespace qz4
