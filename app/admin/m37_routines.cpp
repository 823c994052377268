// Routines 303-313 of M37: init, the three picks, receipt entry, the to-do
// list and the after-build routine.
#include <cstdio>
#include <string>

#include "app/admin/household_lists.h"
#include "app/admin/m37_navigator.h"
#include "app/admin/m37_support.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/help_key.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_field_names.h"
#include "app/frame/masks_table.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_text.h"
#include "app/frame/nested_mask.h"
#include "app/receipts/receipt_texts.h"
#include "mask/ctl_state.h"
#include "mask/lst_db_browse.h"
#include "runtime/cp850_text.h"
#include "runtime/num_convert.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

void placement(int row, int column)
{
    wolm::win_pos_row = row;
    wolm::win_pos_col = column;
}

std::string person(int field) { return field_trimmed(dd_bempf, field); }

void set_name_from_person() { set_text(NAME_s, person(bempf::name_s) + ", " + person(bempf::vname_s)); }

// 303
int m37_init()
{
    set_text(B_37_STAMM_s, "Stammberechtigter");
    set_text(B_37_BER_s, "Familienangehöriger"_cp850);
    set_text(B_37_LEI_TYP_s, "Leistungs-Typ");
    set_text(B_37_BELEG_s, "Beleg");
    set_text(B_37_TODO_s, "TODO");
    set_text(B_37_ANZ_OF_BEL_s, "Offene Belege");
    set_text(B_37_ANZ_OF_ERST_s, "Offene Erstattungen");
    set_text(LEI_ART_s, "");
    bind_help_key();

    // NAME$ names the entitled person (family code "000") of the stored
    // household; the record is then the stored family member's, which
    // fields 5 to 7 show.
    const double household = wolm::__num_val(app_read_setting(setting::overview_main_person).c_str());
    std::string entitled;
    app_init_record(dd_bempf);
    set_field_number(dd_bempf, bempf::bnr, household);
    set_field(dd_bempf, bempf::ber_s, "000");
    if (household != 0 && md_read(dd_bempf))
        entitled = person(bempf::name_s) + ", " + person(bempf::vname_s);
    app_init_record(dd_bempf);
    set_field_number(dd_bempf, bempf::bnr, household);
    set_field(dd_bempf, bempf::ber_s, app_read_setting(setting::overview_member));
    if (!md_read(dd_bempf))
        app_init_record(dd_bempf);
    set_text(NAME_s, m37_household() != 0 ? entitled : std::string());

    set_text(LEI_TYP_s, app_read_setting(setting::overview_service_type).substr(0, 5));
    set_field(dd_typ2, typ2::typ1_s, "SYLEA");
    set_field(dd_typ2, typ2::typ2_s, text_of(LEI_TYP_s));
    if (!md_read(dd_typ2))
        app_init_record(dd_typ2);
    set_text(LEI_TYP_BEZ_s, field_text(dd_typ2, typ2::bez_s));

    if (m37_household() != 0 && app_call(702))
        app_call(703);
    return 1;
}

// 304: entering the person buttons binds F7 to the person mask.
int m37_enter_person()
{
    m37_unbind({fkey_slot::f6, fkey_slot::f7, fkey_slot::f8, fkey_slot::f13});
    const std::string name = m37_current_field_name();
    caller_mask_number = 37;
    std::string text;
    if (name == "B_37_STAMM$")
        text = "F7-Bearbeitung/Neuanlage eines Anspruchsberechtigten";
    else if (name == "B_37_BER$")
        text = "F7-Bearbeitung/Neuanlage eines Familienmitgliedes";
    app_bind_key(fkey_slot::f7, 704, ("@F7.ico," + text).c_str());
    if (name == "B_37_BER$")
        m37_bind_f8();
    return 1;
}

// 307: entering the service-type, receipt and to-do buttons.
int m37_enter_action()
{
    m37_unbind({fkey_slot::f6, fkey_slot::f7, fkey_slot::f8, fkey_slot::f13});
    m37_bind_f8();
    return 1;
}

// 305: the main beneficiary from the list of main persons.
int m37_pick_main_beneficiary()
{
    if (!app_call(705))
        return 1;
    m37_unbind({fkey_slot::f6, fkey_slot::f7, fkey_slot::f8, fkey_slot::f11, fkey_slot::f13, fkey_slot::f14});
    const int r = main_beneficiary_list(706);
    m37_enable({m37::member_button, m37::receipt_button, m37::todo_button, m37::type_button}, false);
    if (r == 1) {
        set_text(LEI_TYP_s, "");
        set_text(LEI_TYP_BEZ_s, "");
        m37_enable(m37::member_button, true);
        if (!app_call(707))
            return 1;
        set_name_from_person();
        // The family member is still to be picked: number and code "000"
        // stay, the member's names show nothing yet.
        set_field(dd_bempf, bempf::name_s, "");
        set_field(dd_bempf, bempf::vname_s, "");
        md_redisplay();
        if (!app_call(708))
            return 1;  // the person lacks its periods: M37 has been left
        m37_bind_f8();
        app_write_setting(setting::overview_main_person, md_number_text(m37_household()));
        app_write_setting(setting::overview_member, field_text(dd_bempf, bempf::ber_s));
        app_write_setting(setting::overview_service_type, "");
        m37_goto(m37::member_button);
        return 1;
    }
    if (r == -1) {
        md_beep();
        md_wait("Kein Datensatz gefunden!");
    } else {
        // Cancelled: the mask shows no household; the settings keep the
        // one chosen before.
        set_text(NAME_s, "");
        m37_unbind({fkey_slot::f8});
        app_init_record(dd_bempf);
        md_redisplay();
    }
    app_call(304);
    return 1;
}

// 306: the family member from the members of the household.
int m37_pick_family_member()
{
    m37_unbind({fkey_slot::f6, fkey_slot::f7, fkey_slot::f8, fkey_slot::f11, fkey_slot::f13, fkey_slot::f14});
    const int r = household_member_list();
    wolm::__lst_db_reread_row(nullptr);
    m37_unbind({fkey_slot::f13});
    m37_enable({m37::receipt_button, m37::todo_button}, false);
    if (r == -1) {
        md_beep();
        md_wait("Kein Datensatz zur Vorauswahl <" + md_number_text(m37_household()) + "> gefunden!");
        m37_goto(m37::main_button);
    } else if (r == 1) {
        m37_enable(m37::type_button, true);
        // The person of the next receipt.
        set_field(dd_abr, abr::bhe_ber_s, field_text(dd_bempf, bempf::ber_s));
        set_field(dd_abr, abr::b_name_s, field_text(dd_bempf, bempf::name_s));
        set_field(dd_abr, abr::b_vname_s, field_text(dd_bempf, bempf::vname_s));
        md_redisplay();
        app_write_setting(setting::overview_member, field_text(dd_bempf, bempf::ber_s));
        m37_goto(m37::type_button);
    }
    return 1;
}

// 308: the service type from the types of code table 2 under "SYLEA".
int m37_pick_service_type()
{
    const int r = service_type_list();
    wolm::__lst_db_reread_row(nullptr);
    set_text(LEI_TYP_s, "");
    set_text(LEI_TYP_BEZ_s, "");
    if (r == -1) {
        md_wait("Keine Leistungsarten-Datensätze gefunden!"_cp850);
        m37_goto(m37::receipt_button);
    } else if (r == 1) {
        set_text(LEI_TYP_s, field_text(dd_typ2, typ2::typ2_s));
        set_text(LEI_TYP_BEZ_s, field_text(dd_typ2, typ2::bez_s));
        m37_enable({m37::receipt_button, m37::todo_button}, true);
        app_write_setting(setting::overview_service_type, trimmed(text_of(LEI_TYP_s)));
        m37_goto(m37::receipt_button);
    } else {
        md_redisplay();
        m37_goto(nav_request == 1 ? m37::receipt_button : m37::type_button);
    }
    return 1;
}

// 309: the receipt entry for the chosen family member.
int m37_open_receipts()
{
    if (m37_household() == 0) {
        md_wait("<Stammberechtigter> fehlt!");
        m37_goto(m37::main_button);
        return 1;
    }
    if (person(bempf::ber_s).empty()) {
        md_wait("<Familienangehöriger> fehlt!"_cp850);
        m37_goto(m37::member_button);
        return 1;
    }
    placement(4, 0);
    if (wolm::str_obj* title = app_mask_title_var(m15_index))
        set_text(*title, "Blege bearbeiten für: "_cp850 + trimmed(text_of(NAME_s)));
    set_text(MODUS_s, "Erfassen");
    md_open_nested(m15_index);
    // The receipt entry's keys go; the cursor is back on "Beleg", where F8
    // lists the household's receipts.
    m37_unbind({fkey_slot::f6, fkey_slot::f7, fkey_slot::f8, fkey_slot::f9, fkey_slot::f11, fkey_slot::f12, fkey_slot::f13, fkey_slot::f14});
    m37_bind_f8();
    return 1;
}

// 310: the to-do list of the chosen person, for general tasks.
int m37_open_todo()
{
    m37_unbind({fkey_slot::f14});
    set_text(proc_type, "ALLGE");
    set_text(proc_subtype, "");
    proc_year = 0;
    proc_id = 0;
    // The tasks belong to the person chosen here, not to whoever the last
    // opener of the list named.
    char number[24];
    std::snprintf(number, sizeof number, "%010lld", static_cast<long long>(m37_household()));
    set_text(proc_person, number);
    set_text(proc_family, field_text(dd_bempf, bempf::ber_s));
    app_call(601);
    return 1;
}

// 313: the buttons' state from the stored choices, and the cursor on the
// first button still to be used.
int m37_after_build()
{
    m37_enable({m37::member_button, m37::receipt_button, m37::todo_button, m37::type_button}, false);
    if (!trimmed(text_of(LEI_TYP_s)).empty()) {
        m37_enable({m37::member_button, m37::type_button, m37::receipt_button}, true);
        m37_goto(m37::receipt_button);
    } else if (!person(bempf::ber_s).empty()) {
        m37_enable({m37::member_button, m37::type_button}, true);
        m37_goto(m37::type_button);
    } else if (m37_household() != 0) {
        m37_enable(m37::member_button, true);
        m37_goto(m37::member_button);
    }
    return 1;
}

} // namespace

void m37_enable(int field, bool on)
{
    if (current_mask == m37_index)
        md_enable(field, on);
}

void m37_enable(std::initializer_list<int> fields, bool on)
{
    for (int f : fields)
        m37_enable(f, on);
}

void m37_goto(int field) { app_goto_field(m37_index, field); }

void m37_unbind(std::initializer_list<int> keys)
{
    for (int k : keys)
        app_clear_key(k);
}

void m37_bind_f8()
{
    if (m37_household() != 0)
        app_bind_key(fkey_slot::f8, 709, "@lupe.ico, F8-offene Abrechnungen");
}

double m37_household() { return field_number(dd_bempf, bempf::bnr); }

std::string m37_current_field_name()
{
    const wolm::pool_frame frame;
    const wolm::str_obj* name = app_field_variable(app_mask_number(m37_index), current_field);
    return name && name->data ? std::string(name->data, static_cast<std::size_t>(name->len)) : std::string();
}

int m37_register()
{
    app_register_builder(m37_index, &m37_build_mask);
    struct numbered {
        int n;
        routine_fn fn;
    };
    const numbered routines[] = {
        {303, &m37_init},
        {304, &m37_enter_person},
        {305, &m37_pick_main_beneficiary},
        {306, &m37_pick_family_member},
        {307, &m37_enter_action},
        {308, &m37_pick_service_type},
        {309, &m37_open_receipts},
        {310, &m37_open_todo},
        {313, &m37_after_build},
    };
    for (const numbered& r : routines)
        app_register_routine(r.n, r.fn);
    m37_lists_register();
    m37_checks_register();
    return 1;
}

} // namespace qz4
