// M43: the level-3 entries of one level-2 entry (TYP3), routines 356-359.
#include "app/common/required_fields.h"
#include "app/common/typed_changes.h"
#include "app/frame/help_key.h"
#include "app/common/messages.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/mask_layout.h"
#include "app/frame/masks_build.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_masks.h"
#include "app/prices/code_table.h"
#include "app/prices/service_code_users.h"
#include "db/db_statement.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

// Maintains the TYP3 entries below one TYP2 entry. The caller puts both parent codes into dd_typ3
// and the parent's name into UTYP_BEZ_s before the mask opens; the routines here leave the parent
// codes as they are and change the third code and its text. The entry fields are bound to the
// dd_typ3 record itself, so pick, save and delete share that one record.
wolm::str_obj B_M43_TYP3_s, B_43_WRITE_s, B_43_DELETE_s;

namespace {

// Positions in the order of the layout calls in m43_build_mask, counted from 1; they must change
// together with that order.
constexpr int field_pick = 5;
constexpr int field_code = 6;
constexpr int field_text_entry = 7;
constexpr int field_save = 8;

wolm::str_obj* typ3_var(int field) { return dd_record_vars(dd_typ3)[field]; }

const mask_label_decl labels[] = {{"01001", "M43"}, {"02002", "Typ1"}, {"03002", "Typ2"}};

} // namespace

int m43_build_mask()
{
    md_layout l;
    l.add(md_file_field_spec(2, 11, 5, 'A', dd_typ3, false), typ3_var(typ3::typ1_s), "005");
    // The type's name comes from the dd_typ1 record, not from dd_typ3, which holds just the code.
    md_field_spec type_name = md_file_field_spec(2, 17, 61, 'A', dd_typ1, false);
    type_name.style = "0 ";
    l.add(type_name, dd_record_vars(dd_typ1)[typ1::bez_s], "080");
    l.add(md_file_field_spec(3, 11, 5, 'A', dd_typ3, false), typ3_var(typ3::typ2_s), "005");
    l.plain(3, 17, 61, &UTYP_BEZ_s, "080");
    l.button(4, 2, 8, 0, 357, &B_M43_TYP3_s);
    l.add(md_file_field_spec(4, 11, 5, 'A', dd_typ3, true), typ3_var(typ3::typ3_s), "005");
    l.add(md_file_field_spec(4, 17, 61, 'A', dd_typ3, true), typ3_var(typ3::bez_s), "080");
    l.add({6, 18, 20, 'B', 'A', 0, 358}, &B_43_WRITE_s, md_save_style);
    l.add({6, 45, 20, 'B', 'A', 0, 359}, &B_43_DELETE_s, md_delete_style);
    return l.build(m43_index, labels);
}

int m43_init()
{
    if (!app_call(513))
        return 1;
    bind_help_key();
    set_text(B_43_WRITE_s, "Speichern");
    set_text(B_43_DELETE_s, "Löschen"_cp850);
    return 1;
}

int m43_pick_entry()
{
    // Only the third code is emptied, so the parent codes still stand in the record when the list
    // is opened.
    set_field(dd_typ3, typ3::typ3_s, "");
    const int result = code_pick(3, 10, "Auswahl", ";Typ3;Bezeichnung");
    if (result == 1) {
        app_goto_field(m43_index, field_save);
        return 1;
    }
    if (result == -1)
        md_wait("Kein Datensatz gefunden!", true);
    // Reached for every result but 1, so an empty list gives the message first and then refuses
    // the input too.
    app_refuse_input();
    return 1;
}

int m43_save_entry()
{
    // The parent codes have 0 in place of a field number, since they come from the caller; the
    // other two name the field to fill in.
    if (md_required_at(m43_index, {
            {blank(field_text(dd_typ3, typ3::typ1_s)), "<Typ1> fehlt!", 0},
            {blank(field_text(dd_typ3, typ3::typ2_s)), "<Typ2> fehlt!", 0},
            {blank(field_text(dd_typ3, typ3::typ3_s)), "<Typ3> fehlt!", field_code},
            {blank(field_text(dd_typ3, typ3::bez_s)), "<Bezeichn ung> fehlt!", field_text_entry},
        }))
        return 1;
    code_entry_stamp(3, text_of(user_name));
    if (!write_with_reread(dd_typ3)) {
        md_statement_error(" bei write <typ3>!");
        // Leaves before the changes are marked as settled, so a failed write does not count as
        // saved.
        return 1;
    }
    md_changes_settled();
    app_goto_field(m43_index, field_pick);
    return 1;
}

int m43_delete_entry()
{
    // Taken before the check for users and the question, for code_delete_saved further down.
    code_save_record(dd_typ3);
    if (md_delete_refused_in_use(code_entry_users(3)))
        return 1;
    if (!code_delete_confirmed())
        return 1;
    if (code_delete_saved(3, "<typ3>", "Datensatz wurde gelöscht!"_cp850))
        app_goto_field(m43_index, 1);
    return 1;
}

} // namespace qz4
