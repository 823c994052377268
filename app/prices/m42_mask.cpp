// M42 "Unter-Typen": the entries of one catalogue (TYP2), routines 350-355.
#include "app/common/app_toolkit.h"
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
#include "app/frame/mask_call.h"
#include "app/frame/mask_layout.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_masks.h"
#include "app/prices/code_table.h"
#include "app/prices/service_code_users.h"
#include "runtime/cp850_text.h"
#include "win/picture_items.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

// Edits the TYP2 entries below the type held in dd_typ1: one can be chosen, saved or deleted, or
// M43 opened on its lower entries. The entry fields are tied to the variables of the dd_typ2
// record, so the routines work on that record and have no copies to move. Pick and save both take
// the type from dd_typ1 again, so that record must be filled before the mask opens. UTYP_s and
// UTYP_BEZ_s hand the chosen entry's code and name on for the next mask.
wolm::str_obj ITYP_BEZ_s, UTYP_s, UTYP_BEZ_s;
wolm::str_obj BUT_M42_IUTYP_s, BUT_42_WRITE_s, BUT_42_DELETE_s, BUT_42_INFO_s;
// A reference, so the text set in m42_open_entries goes straight into the variable that
// app_mask_title_var gives for M43.
wolm::str_obj& M43_TITEL_s = *app_mask_title_var(m43_index);

namespace {

// These numbers count the layout calls in m42_build_mask from 1: the fourth is the pick button,
// the fifth the code, the seventh the save button. A field added before them shifts them.
constexpr int field_pick = 4;
constexpr int field_code = 5;
constexpr int field_save = 7;

wolm::str_obj* typ2_var(int field) { return dd_record_vars(dd_typ2)[field]; }

const mask_label_decl labels[] = {{"02002", "Info-Typ"}};

} // namespace

int m42_build_mask()
{
    md_layout l;
    l.plain(1, 1, 9, &H_MASKE_s, "009");
    l.add(md_file_field_spec(2, 15, 5, 'A', dd_typ2, false), typ2_var(typ2::typ1_s), "005");
    l.plain(2, 21, 58, &ITYP_BEZ_s, "080");
    l.button(3, 2, 12, 0, 351, &BUT_M42_IUTYP_s);
    md_field_spec sub_type = md_file_field_spec(3, 15, 5, 'A', dd_typ2, true);
    sub_type.leave_when_full = true;
    l.add(sub_type, typ2_var(typ2::typ2_s), "005");
    l.add(md_file_field_spec(3, 21, 58, 'A', dd_typ2, true), typ2_var(typ2::bez_s), "080");
    l.add({5, 20, 20, 'B', 'A', 0, 352}, &BUT_42_WRITE_s, md_save_style);
    l.add({5, 47, 20, 'B', 'A', 0, 353}, &BUT_42_DELETE_s, md_delete_style);
    l.add({7, 33, 20, 'B', 'A', 0, 354}, &BUT_42_INFO_s, md_action_style);
    return l.build(m42_index, labels);
}

int m42_init()
{
    if (!app_call(513))
        return 1;
    bind_help_key();
    set_text(BUT_M42_IUTYP_s, "Info-Unter-Typ");
    set_text(BUT_42_WRITE_s, "Speichern");
    set_text(BUT_42_DELETE_s, "Löschen"_cp850);
    set_text(BUT_42_INFO_s, "Infosätze bearbeiten"_cp850);
    set_text(ITYP_BEZ_s, field_text(dd_typ1, typ1::bez_s));
    return 1;
}

void m42_show_state_picture()
{
    const wolm::pool_frame frame;
    // The removal stands before the type test, so it also runs for types that show no picture.
    wolm::__win_remove_picture(wolm::__str_temp(""), 0, 0);
    if (field_trimmed(dd_typ1, typ1::typ1_s) != "SGERL")
        return;
    // A sub-type code "AB" gives the file name "AB-ICO.bmp".
    const std::string picture = field_trimmed(dd_typ2, typ2::typ2_s) + "-ICO.bmp";
    // At the right of the buttons, inside the mask's 80 columns.
    wolm::__win_show_picture(5, 75, 3, 4, 1, 0, wolm::__str_temp(picture.c_str()));
}

int m42_pick_subtype()
{
    app_init_record(dd_typ2);
    set_field(dd_typ2, typ2::typ1_s, field_text(dd_typ1, typ1::typ1_s));
    set_field(dd_typ2, typ2::typ2_s, "");
    const int result = code_pick(2, 5, "Auswahl Info-UTyp", ";UTyp;Bezeichnung");
    // -1 reports that nothing was found, 0 empties code and name for a fresh entry, and any other
    // result goes on with the chosen record.
    if (result == -1) {
        md_wait("Kein Datensatz gefunden!", true);
    } else if (result == 0) {
        set_field(dd_typ2, typ2::typ2_s, "");
        set_field(dd_typ2, typ2::bez_s, "");
    } else {
        m42_show_state_picture();
        app_goto_field(m42_index, field_save);
    }
    return 1;
}

int m42_save_subtype()
{
    if (md_refused_at(m42_index, blank(field_text(dd_typ2, typ2::typ2_s)), "<Info-Unter-Typ> fehlt!", field_pick))
        return 1;
    set_field(dd_typ2, typ2::typ1_s, field_text(dd_typ1, typ1::typ1_s));
    code_entry_stamp(2, md_user_name());
    // Changes count as settled only after a successful write; the cursor returns to the code field
    // in both cases.
    if (!write_with_reread(dd_typ2))
        md_statement_error(" bei write <typ2>!");
    else
        md_changes_settled();
    app_goto_field(m42_index, field_code);
    return 1;
}

int m42_delete_subtype()
{
    code_save_record(dd_typ2);
    app_init_record(dd_info);
    set_field(dd_info, info::typ_s, field_text(dd_typ1, typ1::typ1_s));
    set_field(dd_info, info::utyp_s, field_text(dd_typ2, typ2::typ2_s));
    // Info records with this type and sub-type block the deletion: with 3 of them the message
    // begins "<3 Info-Datensätze" and the entry stays.
    const int info_records = records_under_prefix(dd_info, 10);
    if (info_records > 0) {
        md_wait("<" + std::to_string(info_records) + " Info-Datensätze vorhanden, Löschung nicht möglich!"_cp850);
        return 1;
    }
    // Brings back the record set aside at the start, before the check for users and the question.
    code_restore_record(dd_typ2);
    if (md_delete_refused_in_use(code_entry_users(2)))
        return 1;
    if (!code_delete_confirmed())
        return 1;
    if (code_delete_saved(2, "<typ2>", "Datensatz wurde gelöscht!"_cp850))
        app_goto_field(m42_index, 1);
    return 1;
}

int m42_open_entries()
{
    if (!code_next_level_ready(2, "Info-Unter-Typ", m42_index, field_code))
        return 1;
    wolm::win_pos_row = 10;
    set_text(M43_TITEL_s, "Info-Datensätze berarbeiten"_cp850);
    set_text(UTYP_s, field_text(dd_typ2, typ2::typ2_s));
    set_text(UTYP_BEZ_s, field_text(dd_typ2, typ2::bez_s));
    app_init_record(dd_typ3);
    // M43 relies on these two parent codes: its pick clears only the third code, and its save
    // refuses a blank first or second one.
    set_field(dd_typ3, typ3::typ1_s, field_text(dd_typ2, typ2::typ1_s));
    set_field(dd_typ3, typ3::typ2_s, field_text(dd_typ2, typ2::typ2_s));
    app_call_mask(m43_index, wolm::temp_pool.routine_mark, nullptr, 1, 0, 0);
    wolm::__win_close(1);
    return 1;
}

int m42_after_build() { return 1; }

} // namespace qz4
