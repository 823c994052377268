// Closing (208, 639-643), reopening (203, 637) and deleting (209, 644) the
// billing chosen on M22.
//
// Each of them is one whole save (app/save/whole_save.h) under the save
// locks of the billing and of each receipt it writes: a receipt or the
// billing record that cannot be written takes every change of it back.
#include <cstdint>
#include <string>

#include "app/claims/billing_run.h"
#include "app/claims/m22_billing.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "app/common/money_cents.h"
#include "app/receipts/billing_totals.h"
#include "app/save/whole_save.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int billing_key = 5;  // ABR: QZ4.NR, ABR.KJ, NR, BEL.NR

// The program variables of a billing's close: cancelled by the user or a
// check, the missing entries counted, the close written. Reset when the
// close begins.
struct close_state {
    int close_cancelled = 0;
    int close_error_count = 0;
    bool close_written = false;
};
close_state closing;

// The walk over the receipts of the billing: the first one (true when the
// billing has one) and the next ones.
bool first_receipt()
{
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, field_number(dd_abrrec, abrrec::bhnr));
    set_field_number(dd_abr, abr::abr_kj, ABRREC_KJ);
    set_field_number(dd_abr, abr::nr, ABRREC_ID);
    set_field_number(dd_abr, abr::bel_nr, 0);
    return md_start(dd_abr, billing_key);
}

bool of_billing()
{
    return field_number(dd_abr, abr::qz4_nr) == field_number(dd_abrrec, abrrec::bhnr) &&
           field_number(dd_abr, abr::abr_kj) == ABRREC_KJ && field_number(dd_abr, abr::nr) == ABRREC_ID;
}

bool next_receipt() { return md_next(dd_abr, billing_key); }

bool billing_locked(whole_save& save) { return save.locked(billing_owner(ABRREC_KJ, ABRREC_ID)); }

bool read_billing()
{
    app_init_record(dd_abrrec);
    set_field_number(dd_abrrec, abrrec::kj, ABRREC_KJ);
    set_field_number(dd_abrrec, abrrec::id, ABRREC_ID);
    if (md_read(dd_abrrec))
        return true;
    md_statement_error(" bei read <abrrec>!");
    return false;
}

// The entitled person of the billing ("000").
void read_person()
{
    app_init_record(dd_bempf);
    set_field_number(dd_bempf, bempf::bnr, field_number(dd_abrrec, abrrec::bhnr));
    set_field(dd_bempf, bempf::ber_s, "000");
    if (!md_read(dd_bempf))
        app_init_record(dd_bempf);
}

bool aid_claimed() { return field_trimmed(dd_bempf, bempf::nur_kv_s).empty(); }

void ask_or_cancel(const std::string& title, const std::string& text)
{
    if (md_ask(title, text) != 1)
        closing.close_cancelled = 1;
}

// 639
int m22_check_payment_dates()
{
    int missing = 0;
    for (bool ok = first_receipt(); ok && of_billing(); ok = next_receipt())
        if (field_number(dd_abr, abr::re_zah_dat) == 0)
            ++missing;
    if (missing > 0) {
        md_wait("<Rechnungs-Zahldatum> fehlt bei <" + std::to_string(missing) + "> Belegen!");
        closing.close_cancelled = 1;
    }
    return 1;
}

// 640
int m22_confirm_close()
{
    ask_or_cancel("Abrechnung abschließen"_cp850,
                  "Kennzeichen werden auf <*>, Bearbeitungsstatus auf <9> gesetzt.\r\n"
                  "Bearbeitung der Sätze nach Abschluss nicht mehr möglich!\r\n"
                  "Soll die Abrechnung abgeschlossen werden?"_cp850);
    return 1;
}

// 641
int m22_confirm_zero_aid()
{
    if (field_number(dd_abrrec, abrrec::su_bh_erst) == 0 && aid_claimed())
        ask_or_cancel("Abrechnung abschließen"_cp850,
                      "Beihilfe-Erstattungsbetrag = <0>.\r\nSoll die Abrechnung dennoch abgeschlossen werden?");
    return 1;
}

// 642
int m22_confirm_zero_pkv()
{
    if (field_number(dd_abrrec, abrrec::su_pv_erst) == 0)
        ask_or_cancel("Abrechnung abschließen"_cp850,
                      "PKV-Erstattungsbetrag = <0>.\r\nSoll die Abrechnung dennoch abgeschlossen werden?");
    return 1;
}

// 643: the receipts finished and the billing record closed with fresh
// totals. The billing record is read first: when it cannot be read,
// nothing is written.
int m22_write_close()
{
    closing.close_written = false;
    whole_save save;
    if (!billing_locked(save) || !read_billing())
        return 1;
    const std::string billing = md_record_text(dd_abrrec);
    billing_totals sums;
    for (bool ok = first_receipt(); ok && of_billing(); ok = next_receipt()) {
        sums.add_receipt();
        md_line("Schreiben Satz Nummer = " + std::to_string(sums.count));
        if (!save.receipt_locked())
            return 1;
        set_field(dd_abr, abr::kz_s, "*");
        if (field_text(dd_abr, abr::sperr_s) != "X")
            set_field(dd_abr, abr::erl_s, "X");
        set_field_number(dd_abr, abr::bearb_stat, 9);
        md_stamp(dd_abr, abr::erf_dat, abr::erf_sb_s);
        if (!md_write(dd_abr)) {
            save_statement_failed(" bei write <abr>!");
            return 1;
        }
    }
    md_put_record_text(dd_abrrec, billing);
    sums.store();
    set_field(dd_abrrec, abrrec::erl_s, "X");
    md_stamp(dd_abrrec, abrrec::erf_dat, abrrec::erf_sb_s);
    if (!md_rewrite(dd_abrrec))
        save_statement_failed(" bei write <abrrec>!");
    closing.close_written = save.finish();
    return 1;
}

// 208: the button "Abrechnung abschließen".
int m22_close_billing()
{
    closing = close_state{};
    read_person();
    if (field_text(dd_abrrec, abrrec::erl_s) == "X") {
        md_beep();
        md_wait("Abrechnung ist bereits abgeschlossen!");
    }
    closing.close_error_count = 0;
    auto missing = [](bool is_missing, const std::string& text, bool beep) {
        if (!is_missing)
            return;
        if (beep)
            md_beep();
        md_wait(text);
        ++closing.close_error_count;
    };
    missing(field_number(dd_abrrec, abrrec::dat_bh_ers) == 0 && aid_claimed(),
            "Beihilfe-Erstattungsdatum noch nicht gebucht!", true);
    missing(field_number(dd_abrrec, abrrec::dat_pv_ers) == 0, "PKV-Erstattungsdatum noch nicht gebucht!", true);
    missing(field_trimmed(dd_abrrec, abrrec::bh_besch_s).empty(), "Beihilfebescheid noch nicht angedockt.", false);
    missing(field_trimmed(dd_abrrec, abrrec::pv_besch_s).empty(), "PKV-Bescheid noch nicht angedockt.", false);
    if (closing.close_error_count > 0)
        ask_or_cancel("Fehlermelungen", "Es wurden <" + std::to_string(closing.close_error_count) +
                                            "> Fehler festgestellt!\r\nSoll die Abrechnung dennoch abgeschlossen werden?");
    closing.close_error_count = 0;
    app_call(639);
    app_call(640);
    app_call(641);
    app_call(642);
    if (closing.close_cancelled == 1) {
        md_wait("Abschluss abgebrochen!");
        return 1;
    }
    app_call(643);
    if (current_mask == m22_index)
        md_redisplay(m22::closed);
    if (closing.close_written)
        md_wait("Abrechnung erfolgreich abgeschlossen!");
    return 1;
}

// 637: the receipts of a reopened billing are billed again.
int m22_correct_receipts()
{
    whole_save save;
    if (!billing_locked(save))
        return 1;
    for (bool ok = first_receipt(); ok && of_billing(); ok = next_receipt()) {
        md_line("ABR-Korrektur läuft für BNR = "_cp850 + md_number_text(field_number(dd_abr, abr::bel_nr)));
        if (!save.receipt_locked())
            return 1;
        set_field(dd_abr, abr::erl_s, "");
        set_field_number(dd_abr, abr::bearb_stat, 1);
        set_field(dd_abr, abr::kz_s, "*");
        if (!md_write(dd_abr)) {
            save_statement_failed(" bei write <abr>!");
            return 1;
        }
    }
    save.finish();
    return 1;
}

// 203: the check box "Abrechnung abgeschlossen". Ticking it closes the
// billing (with the close's checks and questions), unticking reopens it;
// afterwards the box shows the stored state.
int m22_save_billing()
{
    if (ABRREC_ID == 0) {
        md_wait("Keine Abrechnungsnummer ausgewählt!"_cp850);
        return 1;
    }
    const bool ticked = field_trimmed(dd_abrrec, abrrec::erl_s) == "X";
    if (!read_billing())
        return 1;
    if (ticked) {
        app_call(208);
    } else {
        // The billing reopened with its receipts, as one save.
        whole_save save;
        if (billing_locked(save)) {
            set_field(dd_abrrec, abrrec::erl_s, " ");
            md_stamp(dd_abrrec, abrrec::erf_dat, abrrec::erf_sb_s);
            if (!md_rewrite(dd_abrrec))
                save_statement_failed(" bei write <abrrec>!");
            else
                app_call(637);
        }
        save.finish();
    }
    read_billing();
    if (current_mask == m22_index)
        md_redisplay();
    return 1;
}

// 644: the receipts of a deleted billing are open again, with their
// positions and transport records: status, mark, billing year, number and
// date cleared, so that a later billing takes them.
int m22_reset_receipts()
{
    whole_save save;
    if (!billing_locked(save))
        return 1;
    int count = 0;
    while (first_receipt() && of_billing()) {
        md_line("ABR-Rückschreibung läuft für Satznummer "_cp850 + std::to_string(count++));
        if (!save.receipt_locked())
            return 1;
        set_field_number(dd_abr, abr::bearb_stat, 0);
        set_field(dd_abr, abr::kz_s, "");
        set_field_number(dd_abr, abr::abr_kj, 0);
        set_field_number(dd_abr, abr::nr, 0);
        set_field_number(dd_abr, abr::abr_dat, 0);
        if (!md_write(dd_abr)) {
            save_statement_failed(" bei write <abr>!");
            return 1;  // it would be found again
        }
        billing_mark_positions(0, 0);
        billing_mark_transport(0, 0);
        if (save.failed())
            return 1;
    }
    save.finish();
    return 1;
}

// 209: the button "Abrechnung löschen".
int m22_delete_billing()
{
    set_field_number(dd_abrrec, abrrec::kj, ABRREC_KJ);
    set_field_number(dd_abrrec, abrrec::id, ABRREC_ID);
    bool ok = first_receipt();
    if (!ok)
        return 1;
    int marked = 0, count = 0;
    for (; ok && of_billing(); ok = next_receipt()) {
        md_line("ABRP-Zählung läuft für Satznummer "_cp850 + std::to_string(count++));
        if (field_number(dd_abr, abr::bearb_stat) == 9 || field_text(dd_abr, abr::kz_s) == "*")
            ++marked;
    }
    if (marked > 0) {
        md_beep();
        md_wait("Es sind <" + std::to_string(marked) +
                "> ABR-Sätze mit Status <9>  oder Kennzeichen = <*> zu dieser Abrechnung vorhanden.\r\n"
                "Löschung daher nicht möglich!"_cp850);
        return 1;
    }
    if (md_ask("Löschen"_cp850, "Soll der Datensatz gelöscht werden ?"_cp850) != 1) {
        md_beep();
        md_wait("Löschvorgang abgebrochen!"_cp850);
        return 1;
    }
    // The receipts opened again and the billing deleted, as one save.
    whole_save save;
    if (!billing_locked(save) || !read_billing())
        return 1;
    if (!first_receipt() || !of_billing())
        return save.finish(), 1;
    app_call(644);
    if (save.failed() || !read_billing())
        return 1;
    if (!md_delete(dd_abrrec)) {
        save_statement_failed(" bei delete <abrrec>!");
        return 1;
    }
    if (save.finish())
        md_wait("Abrechnungsnummer <" + md_number_text(ABRREC_ID) + "> erfolgreich gelöscht!"_cp850);
    return 1;
}

} // namespace

void billing_close_register()
{
    app_register_routine(203, &m22_save_billing);
    app_register_routine(208, &m22_close_billing);
    app_register_routine(209, &m22_delete_billing);
    app_register_routine(637, &m22_correct_receipts);
    app_register_routine(639, &m22_check_payment_dates);
    app_register_routine(640, &m22_confirm_close);
    app_register_routine(641, &m22_confirm_zero_aid);
    app_register_routine(642, &m22_confirm_zero_pkv);
    app_register_routine(643, &m22_write_close);
    app_register_routine(644, &m22_reset_receipts);
}

} // namespace qz4
