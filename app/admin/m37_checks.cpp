// The navigator's procedures around the person: the person mask on F7
// (704), the hooks put back (705), the main-person filter (706), the
// receipt entry prepared (707) and the periods the refunds need (708).
#include <string>

#include "app/admin/m37_navigator.h"
#include "app/admin/m37_support.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/events.h"
#include "app/frame/masks_field_names.h"
#include "app/frame/masks_table.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m09_persons.h"
#include "app/frame/nested_mask.h"
#include "app/masterdata/md_persons.h"
#include "app/receipts/receipt_display.h"
#include "app/receipts/receipt_texts.h"
#include "runtime/cp850_text.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// 704 (F7): the person mask for the chosen household or a new one.
int m37_edit_person()
{
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
    const std::string name = m37_current_field_name();
    if (name == "B_37_BER$" && m37_household() == 0) {
        md_wait("<Stammberechtigter> fehlt!");
        m37_goto(m37::main_button);
        return 1;
    }
    if (name == "B_37_STAMM$" || name == "B_37_BER$")
        md_open_nested(m9_index);
    return 1;
}

// 705: the hooks another mask may have left; the tile controls answer on
// their own level again.
int m37_reset_hooks()
{
    return app_clear_mask_hooks();
}

// 707: an empty receipt for the receipt entry; the person and the kind of
// the receipt (year, person number, family code, names, card, billing
// type, service type, image and contract) stay.
int m37_clear_receipt_entry()
{
    app_clear_key(fkey_slot::f6);
    for (int f : {abr::bel_nr,    abr::anz_upos,  abr::lar,       abr::re_dat,     abr::re_nr_s,     abr::re_netto,
                  abr::re_zah_dat, abr::re_zahziel, abr::bhfae_betr, abr::ler,       abr::ler_nam_s,   abr::lei_art_s,
                  abr::bh_stell,  abr::bh_satz,   abr::ezp_su,    abr::pkv_unr_s,  abr::pkv_vnr_s,   abr::pkv_pnr,
                  abr::pv_satz,   abr::pvf_betr,  abr::abr_dat,   abr::kz_s,       abr::waehr_s,     abr::bh_erst,
                  abr::bh_eig,    abr::bh_dif,    abr::pv_erst,   abr::pv_eig,     abr::pv_dif,      abr::su_diff,
                  abr::abr_kj,    abr::nr,        abr::erl_s,     abr::bearb_stat, abr::erf_dat,     abr::erf_sb_s,
                  abr::pv_tarif_s, abr::sperr_s,  abr::bu_land_s, abr::lei_von,    abr::lei_bis,     abr::verord_id,
                  abr::abr_faeh_s}) {
        if (dd_field_desc(dd_abr, f)[0] == 'A')
            set_field(dd_abr, f, "");
        else
            set_field_number(dd_abr, f, 0);
    }
    set_text(LEI_ART_s, "");
    receipt_texts_clear();
    app_init_record(dd_pkvzeit);
    app_init_record(dd_bhsatz);
    md_redisplay();
    return 1;
}

bool switch_on(const wolm::str_obj& v)
{
    const std::string s = text_of(v);
    return s == "X" || s == "J";
}

// The first record at or after the person's key (begin 0) of a period
// file, its variables cleared when there is none.
void first_period(int file, int number_field, int code_field, int begin_field)
{
    app_init_record(file);
    set_field_number(file, number_field, m37_household());
    set_field(file, code_field, field_text(dd_bempf, bempf::ber_s));
    set_field_number(file, begin_field, 0);
    if (!md_start(file))
        app_init_record(file);
}

bool period_of_other_person(int file, int number_field, int code_field)
{
    return field_number(file, number_field) != m37_household() ||
           field_text(file, code_field) != field_text(dd_bempf, bempf::ber_s);
}

// 708: the chosen person needs a PKV period and, with aid entitlement, an
// aid-rate period of its own; without them the hint is shown and M37 left.
int m37_missing_time_records()
{
    first_period(dd_pkvzeit, pkvzeit::bhnr, pkvzeit::ber_s, pkvzeit::von);
    const bool pkv_missing =
        field_number(dd_pkvzeit, pkvzeit::bhnr) != m37_household() ||
        (field_text(dd_pkvzeit, pkvzeit::ber_s) != field_text(dd_bempf, bempf::ber_s) && switch_on(pkv_period_switch));
    if (pkv_missing) {
        md_wait("Bisher kein PKV-Zeitsatz angelegt\r\n"
                "S. Menü: <Stammdaten>,<Anspruchsberechtigte>, <PKV-Unternehmen>, <PKV-Zeitsatz>"_cp850);
        md_leave_or_end();
        return 1;
    }
    if (field_text(dd_bempf, bempf::nur_kv_s) == "X")
        return 1;
    first_period(dd_bhsatz, bhsatz::bnr, bhsatz::bh_ber_s, bhsatz::von);
    // A period of another family member of the household is none of the
    // person's own: the refunds would find no rate.
    if (period_of_other_person(dd_bhsatz, bhsatz::bnr, bhsatz::bh_ber_s)) {
        md_wait("Bisher kein Beihilfe-Zeitsatz angelegt!\r\n"
                "Neuanlage über Menü: <Stammdaten>,<3-Personen>, <Beihilfe-/Erstattungszeitsatz>"_cp850);
        md_leave_or_end();
    }
    return 1;
}

} // namespace

void m37_checks_register()
{
    app_register_routine(704, &m37_edit_person);
    app_register_routine(705, &m37_reset_hooks);
    app_register_routine(706, &md_main_person_filter);
    app_register_routine(707, &m37_clear_receipt_entry);
    app_register_routine(708, &m37_missing_time_records);
}

} // namespace qz4
