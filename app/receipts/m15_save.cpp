// The check and the save of M15 on leaving the net amount: the receipt
// tested as a whole, then saved through the record question or, with the
// single-positions switch, the positions question; the receipt number, the
// default position, the price basis (138, 575, 587-588, 828-833, 839, 857).
//
// A receipt whose WRITE fails is not saved: the message is shown and the
// form keeps the receipt, with nothing written after it.
//
// Each save is one whole save (app/save/whole_save.h) of the receipt with
// its default position and its billing's sums, under the save locks of the
// billing (when it has one) and the receipt; a receipt another program
// saved since the form took it is not overwritten: the user is asked
// whether to load the stored one, and nothing is written.
//
// Every save computes the receipt's differences from the rates valid on its
// first day of treatment before it writes, "Rechnung speichern" as well as
// the record question (and the grid's save), so that the open-refund lists
// and the billing sums see the same expected refund whichever way the
// receipt was saved.
#include <cstdint>
#include <string>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/common/typed_changes.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/dd_layouts.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/m05_mask.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/m10_periods.h"
#include "app/masterdata/m11_contract.h"
#include "app/common/money_cents.h"
#include "app/prices/fee_schedule_mask.h"
#include "app/prices/price_vars.h"
#include "app/receipts/m15_later.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/m15_support.h"
#include "app/receipts/receipt_rates.h"
#include "app/save/whole_save.h"
#include "runtime/cp850_text.h"
#include "runtime/field_digits.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int receipt_row_event = 93;
constexpr int same_person_key = 6;  // QZ4.NR + BHE.BER$ + RE.DAT

double receipt(int field) { return field_number(dd_abr, field); }

// How a save question ended, for the check that asked it.
enum class save_end {
    record_saved,      // record question: saved
    record_cancelled,  // record question: "Abbrechen"
    write_failed,      // the receipt could not be written: the form keeps it
    positions_done,    // positions question: the grid was run
    invoice_saved,     // positions question: "Rechnung speichern", with its own next steps
    stopped,           // positions question: "Abbrechen" or nothing saved
};

// What the save steps, called by number, tell the check that called them:
// how the last save question ended, and whether the search before a new
// receipt found one of the same amount. Reset when the check begins them.
struct save_outcome {
    save_end last_save = save_end::stopped;
    bool same_amount_found = false;
};
save_outcome outcome;

void redisplay(int field)
{
    if (current_mask == m15_index)
        md_redisplay(field);
}

// Writes the receipt in the variables (insert, or rewrite of the stored
// one); false after the error message.
bool write_receipt()
{
    if (md_rewrite(dd_abr))
        return true;
    md_statement_error(" bei write <abr>!");
    save_failed();
    return false;
}

// Whether the receipt has stored positions.
bool has_positions();

// A receipt saved without positions gets a default position whose unit
// price is the receipt's amount, in a field with one place less before the
// point than the amount's: an amount that unit price cannot hold is said at
// the amount, and false.
bool default_position_holds_amount()
{
    const dd_field_row& price = dd_file(dd_abrp)->fields[abrp::abr_ezp - 1];
    const int width = dd_record_vars(dd_abrp)[abrp::abr_ezp]->len;
    char digits[32];
    if (width < static_cast<int>(sizeof digits) &&
        wolm::num_field_digits_lowest(receipt(abr::re_netto), digits, width, price.decimals) == 1)
        return true;
    int64_t largest = 1;
    for (int place = 0; place < width - price.decimals; ++place)
        largest *= 10;
    md_wait("<Rechnungsnetto> zu groß für eine Einzelposition: höchstens "_cp850 + md_money_text(largest * 100 - 1));
    return false;
}

// The start of a save of the form's receipt: the save locks of its billing
// and of the receipt taken, and the stored receipt compared with the copy
// the form took (a receipt being entered must not be stored yet). false
// when nothing may be written (said); the form then shows the stored
// receipt when the user chose to load it.
bool save_may_begin(whole_save& save)
{
    if (!has_positions() && !default_position_holds_amount()) {
        save.fail();
        return false;
    }
    if (receipt(abr::abr_kj) != 0 && !save.locked(billing_owner(receipt(abr::abr_kj), receipt(abr::nr))))
        return false;
    if (!save.receipt_locked())
        return false;
    // The copy the form took of this receipt; a receipt being entered that
    // the form never took must not be stored yet under its number.
    receipt_copy expected = m15_loaded_copy;
    const bool of_this = expected.known && expected.year == receipt(abr::bel_kj) &&
                         expected.number == receipt(abr::bel_nr);
    if (!of_this && m15_entering())
        expected = {true, receipt(abr::bel_kj), receipt(abr::bel_nr), "", {}};
    bool reload = false;
    if (receipt_held_unchanged(expected, false, &reload))
        return true;
    save.fail();
    const std::string stored = receipt_copy_stored(receipt(abr::bel_kj), receipt(abr::bel_nr)).receipt;
    if (reload && !stored.empty()) {
        md_put_record_text(dd_abr, stored);
        m15_keep_receipt();
        m15_take_loaded_copy();
        set_text(MODUS_s, "Ändern"_cp850);
        md_redisplay();
    }
    return false;
}

// 587: a receipt of the same person and family member with the same
// amount and provider, dated on or after this one.
int m15_find_same_amount();

int m15_find_same_amount()
{
    m15_keep_receipt();
    const double provider = receipt(abr::ler), date = receipt(abr::re_dat);
    const int64_t amount = md_cents_of_field(dd_abr, abr::re_netto);
    const double person = field_number(dd_bempf, bempf::bnr);
    const std::string code = field_text(dd_bempf, bempf::ber_s);
    outcome.same_amount_found = false;
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, person);
    set_field(dd_abr, abr::bhe_ber_s, code);
    set_field_number(dd_abr, abr::re_dat, date);
    for (bool ok = md_start(dd_abr, same_person_key); ok; ok = md_next(dd_abr, same_person_key)) {
        if (receipt(abr::qz4_nr) != person || field_text(dd_abr, abr::bhe_ber_s) != code)
            break;
        if (md_cents_of_field(dd_abr, abr::re_netto) == amount && receipt(abr::ler) == provider)
            outcome.same_amount_found = true;
    }
    m15_restore_receipt();
    return 1;
}

// The receipt in the ABR variables numbered when it is new (the highest
// number of its invoice year + 1; without an invoice date, of the year of
// `undated`) and stamped as entered; the other receipts read on the way
// leave it as it was. Returns its year.
double number_current_receipt(double undated = 0)
{
    const std::string kept = md_record_text(dd_abr);
    double number = receipt(abr::bel_nr), year = receipt(abr::bel_kj);
    if (number == 0) {
        const double dated = receipt(abr::re_dat) != 0 ? receipt(abr::re_dat) : undated;
        year = static_cast<int>(dated) / 10000;
        app_init_record(dd_abr);
        set_field_number(dd_abr, abr::bel_kj, year);
        set_field_number(dd_abr, abr::bel_nr, 9999999999.0);
        md_start(dd_abr);
        if (!md_previous(dd_abr))
            app_init_record(dd_abr);
        number = receipt(abr::bel_kj) == year ? receipt(abr::bel_nr) + 1 : 1;
    }
    md_put_record_text(dd_abr, kept);
    set_field_number(dd_abr, abr::bel_kj, year);
    set_field_number(dd_abr, abr::bel_nr, number);
    md_stamp(dd_abr, abr::erf_dat, abr::erf_sb_s);
    return year;
}

// 828: the receipt of the form numbered and stamped, kept as the form's
// receipt.
int m15_number_receipt()
{
    KJ = number_current_receipt();
    m15_keep_receipt();
    return 1;
}

// 857: the receipt another mask saves (the transport receipt) numbered
// and stamped; the form's own receipt stays as kept. A transport receipt
// being entered has no invoice date yet: it is numbered in the year of its
// trip.
int transport_receipt_number()
{
    number_current_receipt(field_number(dd_abrbf, abrbf::datum));
    return 1;
}

// Position 1 of the receipt with the receipt's amount and the rates last
// looked up.
void write_default_position()
{
    if (!default_position_holds_amount()) {
        save_failed();
        return;
    }
    app_init_record(dd_abrp);
    set_field_number(dd_abrp, abrp::bel_kj, receipt(abr::bel_kj));
    set_field_number(dd_abrp, abrp::bel_nr, receipt(abr::bel_nr));
    set_field_number(dd_abrp, abrp::pos, 1);
    set_field_number(dd_abrp, abrp::abr_kj, receipt(abr::abr_kj));
    set_field_number(dd_abrp, abrp::abr_nr, receipt(abr::nr));
    set_field(dd_abrp, abrp::lei_art_s, field_text(dd_abr, abr::lei_art_s));
    set_field(dd_abrp, abrp::lei_uart_s, "ohne");
    set_field(dd_abrp, abrp::pv_tv_s, "ohne");
    set_field_number(dd_abrp, abrp::lei_dat, receipt(abr::lei_von));
    set_field_number(dd_abrp, abrp::lei_bis, receipt(abr::lei_bis));
    for (int f : {abrp::netto, abrp::brutto, abrp::abr_ezp})
        set_field_number(dd_abrp, f, receipt(abr::re_netto));
    set_field_number(dd_abrp, abrp::men, 1);
    set_field_number(dd_abrp, abrp::faktor, 1);
    set_field_number(dd_abrp, abrp::bh_stel, field_number(dd_bhsatz, bhsatz::bh_stell));
    set_field_number(dd_abrp, abrp::bh_satz, field_number(dd_bhsatz, bhsatz::vh_satz));
    set_field(dd_abrp, abrp::pkv_unr_s, field_text(dd_pkvzeit, pkvzeit::pkv_nr_s));
    set_field_number(dd_abrp, abrp::pv_satz, field_number(dd_pkvzeit, pkvzeit::erst_satz));
    md_stamp(dd_abrp, abrp::erf_date, abrp::erf_sb_s);
    if (!md_write(dd_abrp)) {
        md_statement_error(" bei write <abrp>!");
        save_failed();
    }
}

// Whether the receipt has stored positions.
bool has_positions()
{
    app_init_record(dd_abrp);
    set_field_number(dd_abrp, abrp::bel_kj, receipt(abr::bel_kj));
    set_field_number(dd_abrp, abrp::bel_nr, receipt(abr::bel_nr));
    set_field_number(dd_abrp, abrp::pos, 0);
    return md_start(dd_abrp) && field_number(dd_abrp, abrp::bel_kj) == receipt(abr::bel_kj) &&
           field_number(dd_abrp, abrp::bel_nr) == receipt(abr::bel_nr);
}

// 839
int m15_default_position()
{
    if (!has_positions())
        write_default_position();
    return 1;
}

// 829: the default position of a receipt without stored positions, with
// the receipt's sum of positions; the grid's rows may still belong to
// another receipt, so the file decides.
int m15_default_position_if_no_rows()
{
    if (has_positions())
        return 1;
    write_default_position();
    set_field_number(dd_abr, abr::ezp_su, field_number(dd_abrp, abrp::netto));
    m15_keep_receipt();
    if (!md_rewrite(dd_abr)) {
        md_statement_error(" bei write <abr>!");
        save_failed();
    }
    redisplay(m15::positions_sum);
    return 1;
}

// 830
int m15_transport_reminder()
{
    if (m15_kind() == "KH")
        md_wait("Bitte an die Abrechnung der Befördungs-/Fahrkosten denken!\r\n"
                "Leistungsart = <BF> - Beförderungskosten!"_cp850);
    return 1;
}

// 831: the basis of the positions and the price list by service type and
// kind.
int m15_price_basis()
{
    const std::string type = trimmed(text_of(LEI_TYP_s)), kind = m15_kind();
    struct fixed_basis {
        const char* kind;
        const char* basis;
        const char* list;
        const char* text;
    };
    static const fixed_basis fixed[] = {
        {"RP", "APO", "RP", "Arzneikosten - Bund"},
        {"AB", "GOÄ"_cp850, "GOA", "Gebührenordnung Ärzte - Bund"_cp850},
        {"ZB", "GOZ", "GOZ", "Gebührenordnung Zahnärzte - Bund"_cp850},
        {"ZE", "MLK", "MLK", "Gebührenordnung Zahnärzte - Bund"_cp850},
    };
    if (type == "LEAKV") {
        bool found = false;
        for (const fixed_basis& f : fixed)
            if (kind == f.kind) {
                set_field(dd_abrp, abrp::grundlage_s, f.basis);
                set_text(PREIS_LISTE_s, f.list);
                set_text(BU_LAND_s, f.text);
                set_text(LEI_ART_s, kind);
                found = true;
            }
        if (!found) {
            set_field(dd_abrp, abrp::grundlage_s, kind);
            app_call(906);
        }
    } else if (type == "LEAPV") {
        set_field(dd_abrp, abrp::grundlage_s, kind);
        set_text(PREIS_LISTE_s, "PF");
        app_call(907);
    }
    set_text(PREIS_LISTE_s, (text_of(PREIS_LISTE_s).substr(0, 10) + std::string(10, ' ')).substr(0, 10));
    return 1;
}

// 832
int m15_read_aid_office()
{
    m15_read_partner(receipt(abr::bh_stell));
    return 1;
}

bool aid_billing() { return field_trimmed(dd_abr, abr::abr_typ_s) == "BEIHI"; }

// The price list of the provider's contract (blank when none).
std::string provider_contract()
{
    app_init_record(dd_typ4);
    set_field(dd_typ4, typ4::typ1_s, "VERTV");
    set_field(dd_typ4, typ4::typ2_s, field_text(dd_abr, abr::lei_typ_s));
    set_field(dd_typ4, typ4::typ3_s, field_text(dd_abr, abr::lei_art_s));
    set_field(dd_typ4, typ4::typ4_s, m11_partner_key(receipt(abr::ler)));
    return md_read(dd_typ4) ? field_trimmed(dd_typ4, typ4::bez_s) : "";
}

// 588: the record question.
int m15_save_receipt()
{
    app_call(828);
    const int answer = md_ask("Speichern", "Abrechnungsdatensatz", "&Datensatz speichern;&Abbrechen", "1;2", 1);
    m15_restore_receipt();
    if (answer != 1) {
        md_wait("Speicherung abgebrochen!");
        outcome.last_save = save_end::record_cancelled;
        return 1;
    }
    app_call(831);
    if (aid_billing())
        app_call(832);
    set_field(dd_abr, abr::vertr_s, provider_contract());
    receipt_rates_and_differences();
    whole_save save;
    if (save_may_begin(save) && write_receipt()) {
        app_call(830);
        app_call(839);
        if (receipt(abr::abr_kj) != 0)
            app_call(834);
    }
    if (!save.finish()) {
        outcome.last_save = save_end::write_failed;
        return 1;
    }
    m15_take_loaded_copy();
    md_changes_settled();
    outcome.last_save = save_end::record_saved;
    return 1;
}

// The positions answer: the grid over the receipt's positions.
void edit_positions()
{
    // From here the grid stores the receipt with its rows and asks about
    // them itself.
    md_changes_settled();
    m15_keep_receipt();
    LETZT_BELEG_NR = receipt(abr::bel_nr);
    redisplay(m15::last_number);
    app_clear_event(receipt_row_event);
    m15_unbind({fkey_slot::f7, fkey_slot::f11});
    m15_unbind_receipt_texts();
    set_text(TYP_s, "BH");
    caller_mask_number = 15;
    // The refund mask's opening binds that mask's keys; the entry's own are
    // put back after the grid.
    const std::vector<m15_key_binding> keys = m15_keys_kept();
    app_call(146);
    app_call(831);
    if (aid_billing())
        app_call(832);
    set_field(dd_abr, abr::lei_typ_s, text_of(LEI_TYP_s));
    m15_keep_receipt();
    app_call(833);
    m15_put_keys_back(keys);
    m15_bind_open_billings_key();
    app_bind_key(fkey_slot::f6, m15_image_routine, "@image.ico, F11-Rechnungs-Image");
    m15_bind_receipt_texts();
    m15_restore_receipt();
    if (!md_read(dd_abr))
        md_statement_error(" bei write <abr>!");
    m15_take_loaded_copy();  // the form shows the receipt as the grid stored it
    if (receipt(abr::abr_kj) != 0)
        app_call(834);
}

// 575: the positions question (also F13).
int m15_receipt_action()
{
    std::string title = "Rechnung bearbeiten";
    if (m15_entering()) {
        title = "Neuen Beleg-Datensatz anlegen";
        app_call(828);
        LETZT_BELEG_NR = receipt(abr::bel_nr);
        redisplay(m15::last_number);
    }
    const int answer = md_ask(title, "Was möchtest du tun?"_cp850,
                              "&Einzelpositionen bearbeiten;&Rechnung speichern;&Abbrechen", "1;2;3", 1);
    outcome.last_save = save_end::stopped;
    if (answer == 3) {
        md_back_to_field();
        return 1;
    }
    if (answer == 2) {
        if (receipt(abr::bel_nr) == 0) {
            md_wait("Beleg-Nummer = 0");
            return 1;
        }
        const std::string provider = trimmed(m15_partner_name(receipt(abr::ler)));
        receipt_rates_and_differences();
        m15_keep_receipt();
        set_field(dd_abr, abr::ler_nam_s, provider);
        whole_save save;
        if (save_may_begin(save) && write_receipt())
            app_call(829);
        if (!save.finish()) {
            outcome.last_save = save_end::write_failed;
            md_back_to_field();
            return 1;
        }
        m15_take_loaded_copy();
        md_changes_settled();
        m15_keep_receipt();
        LETZT_BELEG_NR = receipt(abr::bel_nr);
        redisplay(m15::last_number);
        md_wait("Satz wurde geschrieben");
        app_call(830);
        app_call(589);
        m15_bind_image_key();
        app_call(592);
        outcome.last_save = save_end::invoice_saved;
        m15_goto(m15::kind_button);
        return 1;
    }
    if (m15_later_missing(833)) {
        app_call(833);  // says that the grid is not there yet
        md_back_to_field();
        return 1;
    }
    edit_positions();
    outcome.last_save = save_end::positions_done;
    return 1;
}

// Stops the check at a field when the condition holds.
bool missing_at(bool missing, const char* text, int field)
{
    if (!missing)
        return false;
    md_wait(text);
    m15_goto(field);
    return true;
}

// A receipt of the same person, provider and amount from this invoice date
// on: said, and saved only when the user wants it.
bool same_amount_refused()
{
    const std::string text = "Beleg bereits erfasst: ;Betrag = " +
                             md_money_text(md_cents_of_field(dd_abr, abr::re_netto), 12) +
                             ";Lei-Erbringer-Nr = " + md_number_text(receipt(abr::ler)) +
                             ";;Soll der Beleg trotzdem gespeichert werden ?";
    if (md_ask_no_first("Beleg bereits erfasst", text))
        return false;
    md_back_to_field();
    return true;
}

// 138: the whole-receipt check on leaving the amount, then the save.
int m15_check_receipt()
{
    m15_unbind_receipt_texts();
    set_field(dd_abr, abr::waehr_s, "EUR");
    if (missing_at(receipt(abr::verord_id) == 0 && !m15_locked(text_of(C_M5_VERORDN_s)), "<Verordner> fehlt!",
                   m15::prescriber_button))
        return 1;
    if (receipt(abr::re_zah_dat) == 0 && !m15_locked(text_of(C_M5_RE_ZAHL_DAT_s)))
        md_wait("<Rechnungszahldatum> fehlt!");
    if (missing_at(receipt(abr::ler) == 0 && !m15_locked(text_of(C_M5_LER_s)), "<Leistungserbringer> fehlt!",
                   m15::provider_button))
        return 1;
    if (receipt(abr::nr) != 0)
        md_wait("Abrechnung bereits erledigt mit Abrechnungsnummer = <" + md_number_text(receipt(abr::abr_kj)) + "-" +
                md_number_text(receipt(abr::nr)) + ">");
    if (missing_at(field_trimmed(dd_abr, abr::abr_faeh_s).empty(), "<Abrechnungsfähigkeit> fehlt!"_cp850,
                   m15::billability_button))
        return 1;
    if (missing_at(receipt(abr::re_zahziel) == 0, "<Zahlungsziel> fehlt!", m15::payment_target))
        return 1;
    if (m15_changing() && receipt(abr::bel_nr) == 0) {
        md_beep();
        md_wait("Bitte zunächst eine Belegnummer auswählen!"_cp850);
        if (md_back_to_field())
            return 1;
    }
    if (missing_at(trimmed(text_of(C_M5_RE_NR_s)).empty() && m15_kind() != "RP" &&
                       field_trimmed(dd_abr, abr::re_nr_s).empty(),
                   "<Rechnungsnummer> fehlt!", m15::invoice_number))
        return 1;
    set_field_number(dd_abr, abr::qz4_nr, field_number(dd_bempf, bempf::bnr));
    set_field(dd_abr, abr::bhe_ber_s, field_text(dd_bempf, bempf::ber_s));
    set_field(dd_abr, abr::b_name_s, field_text(dd_bempf, bempf::name_s));
    set_field(dd_abr, abr::b_vname_s, field_text(dd_bempf, bempf::vname_s));
    set_field(dd_abr, abr::bu_land_s, field_text(dd_bhsatz, bhsatz::bu_land_s));
    set_field(dd_abr, abr::pkv_vnr_s, field_text(dd_pkvzeit, pkvzeit::ku_nr_s));
    set_field(dd_abr, abr::lei_typ_s, text_of(LEI_TYP_s));
    set_field(dd_abr, abr::abr_typ_s, field_text(dd_bhsatz, bhsatz::abr_typ_s));
    if (!app_call(136))
        return 1;
    m15_unbind({fkey_slot::f6, fkey_slot::f8, fkey_slot::f11, fkey_slot::f14});
    m15_keep_receipt();
    outcome = save_outcome{};
    if (m15_entering()) {
        app_call(587);
        if (outcome.same_amount_found && same_amount_refused())
            return 1;
    }
    m15_restore_receipt();
    if (trimmed(text_of(C_M5_EINZELPOS_s)) == "X") {
        app_call(575);
        if (outcome.last_save != save_end::positions_done)
            return 1;
    } else {
        app_call(588);
        if (outcome.last_save == save_end::write_failed) {
            md_back_to_field();
            return 1;
        }
    }
    app_call(589);
    if (receipt(abr::bel_nr) != 0) {
        m15_bind_image_key();
        m15_bind_open_billings_key();
        m15_bind_diagnoses_key();
    }
    if (m15_kind() == "KH")
        md_wait("Bitte an Abrechnung der Beförderungskosten denken!"_cp850);
    app_call(592);
    m15_goto(m15::kind_button);
    return 1;
}

} // namespace

void m15_save_register()
{
    struct numbered {
        int n;
        routine_fn fn;
    };
    const numbered routines[] = {
        {138, &m15_check_receipt},  {575, &m15_receipt_action},   {587, &m15_find_same_amount},
        {588, &m15_save_receipt},   {828, &m15_number_receipt},   {829, &m15_default_position_if_no_rows},
        {830, &m15_transport_reminder}, {831, &m15_price_basis},  {832, &m15_read_aid_office},
        {839, &m15_default_position}, {857, &transport_receipt_number},
    };
    for (const numbered& r : routines)
        app_register_routine(r.n, r.fn);
}

} // namespace qz4
