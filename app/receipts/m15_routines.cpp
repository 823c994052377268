// Routines of M15: opening, clearing the form, choosing and showing a
// receipt, the checks of the dates and of the invoice number, the rates of
// the service period and the next receipt (120-139, 571-593, 827).
#include <string>
#include <utility>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/common/typed_changes.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/help_key.h"
#include "app/frame/m05_mask.h"
#include "app/frame/masks_build.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_text.h"
#include "app/common/money_cents.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/m15_receipt_extras.h"
#include "app/receipts/m15_support.h"
#include "app/receipts/m16_additional_info.h"
#include "app/receipts/receipt_list_columns.h"
#include "app/receipts/receipt_rates.h"
#include "mask/lst_db_browse.h"
#include "mask/mask_options.h"
#include "runtime/cp850_text.h"
#include "runtime/kept_values.h"
#include "runtime/num_convert.h"
#include "win/keybar_refresh.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// The receipt chosen from "Beleg-Nummer" is being shown: its chooser checks
// the provider's contract afterwards, so the showing does not.
bool contract_checked_after_showing = false;

constexpr int receipt_row_event = 93;
constexpr int person_key = 6;          // QZ4.NR + BHE.BER$ + RE.DAT
constexpr int person_key_prefix = 13;  // person number and family code

double receipt(int field) { return field_number(dd_abr, field); }
int year_of(double date) { return static_cast<int>(date) / 10000; }

// 120
int m15_init()
{
    if (!app_call(513) || !app_call(511) || !app_call(571))
        return 1;
    md_line("");
    app_init_record(dd_abrrec);
    set_text(TEST_s, "Test-Beleg");
    set_text(BUT_M15_BELEG_s, "Beleg-Nummer");
    set_text(BUT_M15_LEI_ART_s, "Leistungsart");
    set_text(BUT_M15_VERORDN_s, "Verordner");
    set_text(BUT_M15_LER_s, "Leistungserbringer");
    set_text(BUT_M15_LAR_s, "Leistungsabrechner");
    set_text(BUT_M15_ABR_FAEH_s, "Abrechnungsfähigkeit"_cp850);
    LETZT_BELEG_NR = 0;
    wolm::__fk_refresh_key(3);
    wolm::__fk_refresh_key(4);
    m15_bind_open_receipts_key();
    bind_help_key();
    app_bind_key(fkey_slot::f12, m15_open_refunds_routine, "@lupe.ico,<F12>-offene Erstattungen");
    const struct {
        wolm::str_obj* var;
        setting key;
    } switches[] = {
        {&C_M5_RE_ZAHL_DAT_s, setting::payment_date_lock}, {&C_M5_LER_s, setting::provider_lock},
        {&C_M5_RE_NR_s, setting::invoice_number_lock},     {&C_M5_BEI_RUEK_s, setting::premium_refund_check},
        {&C_M5_VERORDN_s, setting::prescriber_lock},       {&C_M5_LAR_s, setting::billing_agent_lock},
        {&pkv_period_switch, setting::pkv_period},          {&C_M5_ANSPR_ZEIT_s, setting::entitlement_check},
        {&C_M5_EINZELPOS_s, setting::single_positions},
    };
    for (const auto& s : switches)
        set_text(*s.var, app_read_setting(s.key));
    return 1;
}

// 139
int m15_lock_flag()
{
    md_enable(m15::net_amount, false);
    const bool payment_locked = m15_locked(text_of(C_M5_RE_ZAHL_DAT_s));
    md_enable(m15::payment_date, !payment_locked);
    set_text(M15_REC_ZAHL_SPERR_s, payment_locked ? "gesperrt" : "");
    md_enable(m15::provider_button, !m15_locked(text_of(C_M5_LER_s)));
    md_enable(m15::agent_button, !m15_locked(text_of(C_M5_LAR_s)));
    md_enable(m15::invoice_number, trimmed(text_of(C_M5_RE_NR_s)).empty());
    md_enable(m15::prescriber_button, !m15_locked(text_of(C_M5_VERORDN_s)));
    // Until a service kind names it, the date is the invoice's: the caption
    // would otherwise stand as an empty box.
    if (trimmed(text_of(M15_DATUM_s)).empty())
        set_text(M15_DATUM_s, "Rechnungsdatum");
    md_redisplay();
    return 1;
}

// 571
int m15_clear_form()
{
    m15_unbind({fkey_slot::f6});
    m15_enable(m15::agent_button, !m15_locked(text_of(C_M5_LAR_s)));
    receipt_texts_clear();
    set_text(LEI_ART_s, "");
    for (int file : {dd_abr, dd_pkvzeit, dd_part, dd_bhsatz})
        app_init_record(file);
    md_redisplay();
    return 1;
}

// 122: entering the receipt button, the invoice number, the payment
// target, the service period, the billability and the amount.
int m15_bind_f13_positions()
{
    m15_unbind({fkey_slot::f7, fkey_slot::f13});
    if (m15_current_field_name() == "ABR.RE.NETTO")
        m15_bind_positions_key();
    return 1;
}

// 123: the person's receipts in the order of their invoice dates.
int m15_pick_receipt()
{
    m15_unbind({fkey_slot::f6, fkey_slot::f11, fkey_slot::f14});
    m15_unbind_receipt_texts();
    const std::string person = md_record_text(dd_bempf);
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, field_number(dd_bempf, bempf::bnr));
    set_field(dd_abr, abr::bhe_ber_s, field_text(dd_bempf, bempf::ber_s));
    set_field_number(dd_abr, abr::re_dat, 99999999);
    app_bind_event(receipt_row_event, 576);
    // The list starts behind the newest receipt and runs newest first;
    // read upwards from there it would show none.
    std::vector<wolm::browse_column_group> columns = receipt_list_columns();
    columns.insert(columns.begin(), {abr::bel_kj, 0, nullptr, 0});
    int r = 0;
    {
        const wolm::kept_values kept(wolm::mask_options.list_descending);
        wolm::mask_options.list_descending = 0;
        r = md_browse(dd_abr, person_key, person_key_prefix,
                      "Auswahl Belegnummer für "_cp850 + trimmed(text_of(NAME_s)), ";" + receipt_list_header(),
                      std::move(columns));
    }
    app_clear_event(receipt_row_event);
    wolm::__lst_db_reread_row(nullptr);
    m15_bind_receipt_texts();
    md_put_record_text(dd_bempf, person);
    md_read(dd_bempf);
    md_line("");
    md_enable(m15::net_amount, false);
    if (md_refused(r == -1, "Keinen Datensatz in <abr> gefunden!", 0))
        return 1;
    if (r == 1) {
        set_text(MODUS_s, "Ändern"_cp850);
        m15_keep_receipt();
        m15_take_loaded_copy();
        m15_bind_open_receipts_key();
        // The provider's contract is checked once, after the receipt is
        // shown and for its own service type, not by the showing as well.
        contract_checked_after_showing = true;
        const bool shown = app_call(578);
        contract_checked_after_showing = false;
        if (!shown)
            return 1;
        set_text(LEI_TYP_s, field_text(dd_abr, abr::lei_typ_s));
        if (!app_call(579))
            return 1;
        md_redisplay();
        return 1;
    }
    if (!app_call(571))
        return 1;
    set_text(MODUS_s, "Erfassen");
    set_field_number(dd_abr, abr::qz4_nr, field_number(dd_bempf, bempf::bnr));
    set_field(dd_abr, abr::bhe_ber_s, field_text(dd_bempf, bempf::ber_s));
    m15_unbind({fkey_slot::f13});
    md_line("");
    md_redisplay();
    m15_goto(m15::kind_button);
    return 1;
}

// The name of the receipt's service kind (TYP3 "SYLEA"), blank when none.
std::string kind_text(const std::string& service_type)
{
    set_field(dd_typ3, typ3::typ1_s, "SYLEA");
    set_field(dd_typ3, typ3::typ2_s, service_type);
    set_field(dd_typ3, typ3::typ3_s, field_text(dd_abr, abr::lei_art_s));
    if (!md_read(dd_typ3))
        app_init_record(dd_typ3);
    return field_text(dd_typ3, typ3::bez_s);
}

std::string status_text(double status)
{
    switch (static_cast<int>(status)) {
    case 1: return "Status = offen";
    case 2: return "Status = Beih-erledigt";
    case 3: return "Status = PKV-erledigt";
    case 9: return "Status = Gesamt-erledigt";
    default: return "Status " + md_number_text(status);
    }
}

// 578: the receipt in the ABR variables on the form.
int m15_show_receipt()
{
    set_field_number(dd_abrrec, abrrec::kj, receipt(abr::abr_kj));
    set_field_number(dd_abrrec, abrrec::id, receipt(abr::nr));
    if (!md_read(dd_abrrec))
        app_init_record(dd_abrrec);
    const std::string digits = "0000000000" + md_number_text(receipt(abr::bel_nr));
    set_text(M16_BELEG_s, digits.substr(digits.size() - 10));
    if (receipt(abr::lei_von) == 0)
        set_field_number(dd_abr, abr::lei_von, receipt(abr::re_dat));
    if (receipt(abr::lei_bis) == 0)
        set_field_number(dd_abr, abr::lei_bis, receipt(abr::re_dat));
    const std::string kind = m15_kind();
    if (kind == "RP") {
        m15_enable(m15::service_from, false);
        m15_enable(m15::service_to, true);
    } else if (kind == "BF") {
        m15_enable({m15::invoice_date, m15::payment_target, m15::payment_date, m15::service_to}, false);
        set_field_number(dd_abr, abr::re_zahziel, 0);
    } else {
        m15_enable({m15::invoice_date, m15::payment_target, m15::payment_date, m15::service_from, m15::service_to},
                   true);
    }
    set_text(VERORDNER_s, m15_partner_name(receipt(abr::verord_id)));
    if (!contract_checked_after_showing && !trimmed(text_of(C_M5_EINZELPOS_s)).empty() && !app_call(579))
        return 1;
    set_text(LEI_ART_s, kind_text(field_text(dd_abr, abr::lei_typ_s)));
    set_field(dd_typ2, typ2::typ1_s, "LETYP");
    set_field(dd_typ2, typ2::typ2_s, field_text(dd_abr, abr::lei_art_s));
    if (!md_read(dd_typ2))
        app_init_record(dd_typ2);
    set_text(LAR_s, m15_partner_name(receipt(abr::lar)));
    if (app_switch_on(setting::entitlement_check, text_of(C_M5_ANSPR_ZEIT_s)) && !app_call(585))
        return 1;
    m15_bind_image_key();
    if (!m15_changing())
        LETZT_BELEG_NR = receipt(abr::bel_nr);
    m15_enable(m15::net_amount, true);
    set_text(BEARB_STATUS_s, status_text(receipt(abr::bearb_stat)));
    if (m15_changing() && kind == "BF") {
        if (!app_call(581))
            return 1;
        m15_enable(m15::service_from, false);
        m15_enable(m15::service_to, true);
    }
    const std::string code = field_trimmed(dd_abr, abr::abr_faeh_s);
    if (code == "A")
        set_text(ABR_FAEH_s, "Beihilfe + PKV");
    else if (code == "B")
        set_text(ABR_FAEH_s, "nur Beihilfe/Kostenerstattung");
    else if (code == "C")
        set_text(ABR_FAEH_s, "nur Beihilfe. Lei-Erbringer rechnet mit PKV direkt ab");
    else if (code == "P")
        set_text(ABR_FAEH_s, "nur PKV");
    if (receipt(abr::bel_nr) != 0) {
        m15_bind_diagnoses_key();
        m15_bind_extras_key();
    }
    md_line("");
    m15_keep_receipt();
    md_redisplay();
    return 1;
}

// 577: the texts of a receipt just read.
int m15_receipt_texts()
{
    set_text(LEI_ART_s, kind_text(text_of(LEI_TYP_s)));
    if (current_mask == m15_index)
        md_redisplay(m15::kind_text);
    set_field(dd_abr, abr::ler_nam_s, m15_partner_name(receipt(abr::ler)));
    read_pkv_insurer(field_text(dd_abr, abr::pkv_unr_s));
    return 1;
}

// 126
int m15_unbind_f7()
{
    m15_unbind({fkey_slot::f7});
    return 1;
}

// 127: the invoice (or prescription) date.
int m15_check_invoice_date()
{
    set_text(M15_DATUM_s, trimmed(text_of(M15_DATUM_s)));
    const std::string caption = text_of(M15_DATUM_s);
    const double date = receipt(abr::re_dat);
    if (date == 0) {
        md_wait("Bitte <" + caption + "> erfassen!");
        if (md_back_to_field())
            return 1;
    }
    if (date > md_today()) {
        md_wait("<" + caption + "> größer als Tagesdatum!"_cp850);
        if (md_back_to_field())
            return 1;
    }
    const int year = year_of(date), this_year = static_cast<int>(md_today() / 10000);
    if (year > this_year + 3 || year < this_year - 3) {
        md_beep();
        md_wait("<" + caption + "> <" + md_date_text(static_cast<long>(date)) +
                "> weicht um mehr als <3> Jahre vom aktuellem Datum ab!");
    }
    const std::string digits = md_number_text(date);
    set_text(year_text, digits.substr(0, 4) + " ");
    if (!app_call(510))
        return 1;
    const std::string kind = m15_kind();
    if (kind == "RP") {
        for (int f : {abr::lei_von, abr::lei_bis, abr::re_zah_dat})
            set_field_number(dd_abr, f, date);
        m15_enable({m15::service_from, m15::service_to}, false);
        md_redisplay(m15::payment_date);
        md_redisplay(m15::invoice_number);
        set_text(M15_DATUM_s, "Verordnungsdatum");
    } else if (kind == "BF") {
        m15_enable({m15::service_from, m15::service_to}, false);
    } else {
        m15_enable({m15::service_from, m15::service_to}, true);
        m15_enable(m15::agent_button, !m15_locked(text_of(C_M5_LAR_s)));
        set_text(M15_DATUM_s, "Rechnungsdatum");
    }
    m15_unbind_receipt_texts();
    m15_keep_receipt();
    KJ = wolm::__num_val(digits.substr(0, 4).c_str());
    if (m15_entering()) {
        LETZT_BELEG_NR = 0;
        app_init_record(dd_abr);
        set_field_number(dd_abr, abr::bel_kj, KJ);
        set_field_number(dd_abr, abr::bel_nr, 9999999999.0);
        md_start(dd_abr);
        if (md_previous(dd_abr) && receipt(abr::bel_kj) == KJ)
            LETZT_BELEG_NR = receipt(abr::bel_nr);
    }
    m15_restore_receipt();
    md_redisplay();
    return 1;
}

// 130
int m15_check_invoice_number()
{
    m15_unbind({fkey_slot::f7});
    const std::string kind = m15_kind();
    md_refused(kind != "RP" && kind != "SO" && kind != "BF" && field_trimmed(dd_abr, abr::re_nr_s).empty(),
               "<Rechnungsnummer> fehlt!", 0);
    return 1;
}

// 132: entering the payment date of a new receipt whose invoice number and
// provider are known: the same invoice of the provider for this person
// number is refused.
int m15_check_duplicate_invoice()
{
    const std::string number = field_trimmed(dd_abr, abr::re_nr_s);
    if (!m15_entering() || number.empty() || receipt(abr::ler) == 0)
        return 1;
    if (!app_call(122))
        return 1;
    const std::string kept = md_record_text(dd_abr);
    const double provider = receipt(abr::ler), person = receipt(abr::qz4_nr);
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::ler, provider);
    set_field_number(dd_abr, abr::qz4_nr, person);
    set_field(dd_abr, abr::re_nr_s, number);
    const bool found = md_start(dd_abr, 7) && receipt(abr::ler) == provider && receipt(abr::qz4_nr) == person &&
                       field_trimmed(dd_abr, abr::re_nr_s) == number;
    md_put_record_text(dd_abr, kept);
    if (found) {
        md_wait("Rechnung <" + number + "> wurde bereits erfasst!");
        set_field_number(dd_abr, abr::ler, 0);
        for (int f : {abr::ler_nam_s, abr::lei_art_s, abr::b_name_s, abr::re_nr_s})
            set_field(dd_abr, f, "");
        set_field_number(dd_abr, abr::re_dat, 0);
        set_field_number(dd_abr, abr::verord_id, 0);
        set_text(LEI_ART_s, "");
        set_text(VERORDNER_s, "");
        md_redisplay();
        m15_goto(m15::kind_button);
        return 1;
    }
    md_redisplay();
    return 1;
}

// 133: payment date warnings.
int m15_check_payment_date()
{
    const double paid = receipt(abr::re_zah_dat);
    if (paid != 0) {
        if (paid < receipt(abr::re_dat))
            md_wait("<Zahldatum> ist kleiner als <" + trimmed(text_of(M15_DATUM_s)) + ">!");
        if (paid > md_today())
            md_wait("<Zahldatum> ist glößer als aktuelles Datum!"_cp850);
    }
    return 1;
}

// 135
int m15_check_service_from()
{
    if (receipt(abr::lei_von) == 0) {
        md_wait("Bitte <Leist. vom> eintragen!");
        if (md_back_to_field())
            return 1;
    }
    if (m15_kind() == "RP") {
        set_field_number(dd_abr, abr::lei_bis, receipt(abr::lei_von));
        md_redisplay(m15::service_to);
        m15_enable(m15::service_to, false);
    } else {
        m15_enable(m15::service_to, true);
    }
    return 1;
}

// 136: the end of the service period, then its rates.
int m15_check_service_period()
{
    if (receipt(abr::lei_bis) < receipt(abr::lei_von)) {
        md_wait("<Leist. bis> darf nicht kleiner sein als <Leist.von>!");
        if (md_back_to_field())
            return 1;
    }
    if (receipt(abr::lei_bis) == 0) {
        md_wait("Bitte <Leist. vom> eintragen!");
        if (md_back_to_field())
            return 1;
    }
    if (receipt(abr::lei_bis) > receipt(abr::re_dat))
        md_wait("<Bis-Datum> größer als <Belegdatum>!"_cp850);
    app_call(585);
    return 1;
}

// The person of the receipt from BEMPF: family code, names, number and
// health-card number.
void person_into_receipt()
{
    set_field(dd_abr, abr::bhe_ber_s, field_text(dd_bempf, bempf::ber_s));
    set_field(dd_abr, abr::b_name_s, field_text(dd_bempf, bempf::name_s));
    set_field(dd_abr, abr::b_vname_s, field_text(dd_bempf, bempf::vname_s));
    set_field_number(dd_abr, abr::qz4_nr, field_number(dd_bempf, bempf::bnr));
    set_field(dd_abr, abr::egk_s, field_text(dd_bempf, bempf::eg_kvnr_s));
}

// The check text of the aid rate by the aid type of the BHSATZ record;
// other types leave it.
void aid_check_text(bool valid)
{
    const std::string billing_type = field_trimmed(dd_bhsatz, bhsatz::abr_typ_s);
    if (billing_type == "BEIHI")
        set_text(M15_BEIZ_PRUEF_OK_s, valid ? "Beih-Zeitsatz = ok" : "Beih-Zeitsatzfehler");
    else if (billing_type == "KOERS")
        set_text(M15_BEIZ_PRUEF_OK_s, valid ? "KOERS-Zeitsatz = ok" : "KOERS-Zeitsatzfehler");
}

void redisplay_rates()
{
    if (current_mask == m15_index)
        for (int f : {m15::aid_check, m15::pkv_check, m15::aid_eligible, m15::aid_rate, m15::aid_refund,
                      m15::pkv_eligible, m15::pkv_rate, m15::pkv_refund})
            md_redisplay(f);
}

// A side's eligible amount starts as the invoice amount until its refund
// is booked; from then on it is the amount the refund was worked out from
// and stays.
void eligible_from_invoice(int eligible, int refund)
{
    if (md_cents_of_field(dd_abr, refund) == 0)
        set_field_number(dd_abr, eligible, receipt(abr::re_netto));
}

// 585: the aid rate and the PKV contract valid on the first day of the
// service period. A person without a PKV contract on that day has none:
// a cleared contract counts as a fault of the PKV rate, like one that has
// ended.
int m15_load_rates()
{
    if (receipt_take_valid_rates()) {
        set_text(M15_PKVZ_PRUEF_OK_s, "PKV-Zeitsatz = ok");
        eligible_from_invoice(abr::pvf_betr, abr::pv_erst);
    } else {
        set_text(M15_PKVZ_PRUEF_OK_s, "PKV-Zeitsatzfehler");
    }
    person_into_receipt();
    eligible_from_invoice(abr::bhfae_betr, abr::bh_erst);
    aid_check_text(true);
    if (receipt(abr::bh_satz) == 0) {
        set_field_number(dd_abr, abr::bhfae_betr, 0);
        aid_check_text(false);
    }
    redisplay_rates();
    return 1;
}

// 858: the person and the aid rate of a receipt saved by the transport
// costs: the aid-rate period and the PKV contract of its first service day
// are read, the person copied in, and the aid type, aid rate and eligible
// amount taken from the period when it covers the service days (its end
// day is part of the period, as of every validity period of the program),
// else rate, recorded aid refund and eligible amount are 0.
int m15_receipt_rates()
{
    STICH_DAT = receipt(abr::lei_von);
    app_call(836);
    STICH_DAT = receipt(abr::lei_von);
    app_call(837);
    person_into_receipt();
    const double begin = field_number(dd_bhsatz, bhsatz::von), end = field_number(dd_bhsatz, bhsatz::bis);
    const bool valid = begin != 0 && begin <= receipt(abr::lei_von) && (end == 0 || receipt(abr::lei_bis) <= end);
    if (valid) {
        set_field(dd_abr, abr::abr_typ_s, field_text(dd_bhsatz, bhsatz::abr_typ_s));
        set_field_number(dd_abr, abr::bh_satz, field_number(dd_bhsatz, bhsatz::vh_satz));
        set_field_number(dd_abr, abr::bhfae_betr, receipt(abr::re_netto));
    } else {
        for (int f : {abr::bh_satz, abr::bh_erst, abr::bhfae_betr})
            set_field_number(dd_abr, f, 0);
    }
    aid_check_text(valid);
    redisplay_rates();
    return 1;
}

// 592: the form ready for the next receipt of the person.
int m15_next_receipt()
{
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, field_number(dd_bempf, bempf::bnr));
    set_field(dd_abr, abr::bhe_ber_s, field_text(dd_bempf, bempf::ber_s));
    set_field_number(dd_abr, abr::re_dat, 0);
    for (wolm::str_obj* v : {&ABR_FAEH_s, &M15_BEIZ_PRUEF_OK_s, &M15_PKVZ_PRUEF_OK_s, &LAR_s, &M15_REC_ZAHL_SPERR_s,
                             &VERORDNER_s, &LEI_ART_s, &BEARB_STATUS_s})
        set_text(*v, "");
    set_text(MODUS_s, "Erfassen");
    md_redisplay();
    return 1;
}

// 576: the row hook of the receipt list: the provider of the row.
int m15_receipt_row_provider()
{
    m15_read_partner(receipt(abr::ler));
    return 1;
}

} // namespace

int m15_register()
{
    app_register_builder(m15_index, &m15_build_mask);
    struct numbered {
        int n;
        routine_fn fn;
    };
    const numbered routines[] = {
        {120, &m15_init},           {122, &m15_bind_f13_positions},   {123, &m15_pick_receipt},
        {126, &m15_unbind_f7},      {127, &m15_check_invoice_date},   {130, &m15_check_invoice_number},
        {132, &m15_check_duplicate_invoice}, {133, &m15_check_payment_date}, {135, &m15_check_service_from},
        {136, &m15_check_service_period},    {139, &m15_lock_flag},          {571, &m15_clear_form},
        {576, &m15_receipt_row_provider},    {577, &m15_receipt_texts},      {578, &m15_show_receipt},
        {585, &m15_load_rates},              {858, &m15_receipt_rates},              {592, &m15_next_receipt},
        // Other masks ask for the receipt's texts under a number of their own.
        {876, &m15_receipt_texts},
    };
    for (const numbered& r : routines)
        app_register_routine(r.n, r.fn);
    m15_picks_register();
    m15_save_register();
    // A receipt typed and not yet saved is asked about when the mask is left:
    // "Ja" checks and saves it as leaving the net amount does.
    md_ask_before_leaving(m15_index, 138);
    m15_partners_register();
    m15_lists_register();
    m15_extras_register();
    return 1;
}

} // namespace qz4
