// Routines of M29: the page opened (252, 260, 676), the switches kept
// (254, 255), the notice linked and shown (256, 257), the receipts edited
// (258), the refund date booked (259, 680) and the claim's documents (669).
#include "app/claims/m29_claim.h"
#include "app/claims/m29_mail.h"

#include <string>

#include "app/claims/billing_receipts.h"
#include "app/claims/claim_refund_date.h"
#include "app/claims/m22_billing.h"
#include "app/common/app_toolkit.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/documents/m77_documents.h"
#include "app/documents/m78_todo.h"
#include "app/frame/doc_copy.h"
#include "app/frame/events.h"
#include "app/frame/help_key.h"
#include "app/frame/m100_calendar.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_current.h"
#include "app/frame/md_documents.h"
#include "app/frame/prog_vars.h"
#include "app/frame/settings_keys.h"
#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/common/money_cents.h"
#include "app/prices/fee_schedule_mask.h"
#include "app/receipts/m17_refund_mask.h"
#include "app/receipts/m17_support.h"
#include "app/receipts/money_share.h"
#include "runtime/cp850_text.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int person_year_key = 4;    // ABR: QZ4.NR, ABR.KJ, BEL.KJ, BEL.NR

// The person's aid-rate record (family code "000") with the latest begin.
void latest_aid_rate()
{
    const double person = field_number(dd_abrrec, abrrec::bhnr);
    app_init_record(dd_bhsatz);
    set_field_number(dd_bhsatz, bhsatz::bnr, person);
    set_field(dd_bhsatz, bhsatz::bh_ber_s, "000");
    set_field_number(dd_bhsatz, bhsatz::von, 99999999);
    md_start(dd_bhsatz);
    if (!md_previous(dd_bhsatz) || field_number(dd_bhsatz, bhsatz::bnr) != person ||
        field_text(dd_bhsatz, bhsatz::bh_ber_s) != "000")
        app_init_record(dd_bhsatz);
}

std::string reference_key()
{
    return "BH-Empf-" + last_digits(field_number(dd_bempf, bempf::bnr), 8) + "-" + field_text(dd_bempf, bempf::ber_s) +
           "-ABR-" + md_number_text(ABRREC_KJ) + "-" + last_digits(ABRREC_ID, 6);
}

void bind_documents_key(const char* text) { app_bind_key(fkey_slot::f11, 669, text); }

// 252
int m29_init()
{
    if (!app_call(513))
        return 1;
    set_text(BUT_M29_BH_ANTRAG_s, "Beihilfe-/Kostenerstattungsantrag drucken");
    set_text(BUT_M29_BH_BEARB_s, "Belege bearbeiten");
    set_text(BUT_M29_BH_BESCH_s, "SCAN-Beihilfebescheid andocken");
    set_text(BUT_M29_BESCH_BH_s, "Bescheid");
    set_text(BUT_M29_KALEND_s, "Erstattungsdatum");
    set_text(M29_EXT_FORMULAR_s, app_read_setting(setting::claim_external_form));
    set_text(M29_EINZEL_POS_s, app_read_setting(setting::claim_positions_printed));
    bind_help_key();
    if (field_number(dd_abrrec, abrrec::dat_bh_ant) == 0)
        set_field_number(dd_abrrec, abrrec::dat_bh_ant, static_cast<double>(md_today()));
    latest_aid_rate();
    set_text(TYP_s, field_trimmed(dd_bhsatz, bhsatz::abr_typ_s) == "KOERS" ? "KO" : "BH");
    set_text(REF_KEY_s, reference_key());
    caller_mask_number = 29;
    bind_documents_key("@f8.ico,<F11>-Dokument <Beihilfeabrechnung>");
    claim_todo_key();
    app_bind_key(fkey_slot::f13, 601, "@werkzeug.ico,<F13>-<TODO> verwalten");
    app_bind_key(fkey_slot::f7, 958, "@f7.ico,<F7>-Antragsformular-Angaben bearbeiten"_cp850);
    return 1;
}

// 676
int m29_field_attributes()
{
    if (current_mask == m29_index)
        md_enable(m29::show_notice, !field_trimmed(dd_abrrec, abrrec::bh_besch_s).empty());
    return 1;
}

// 260
int m29_after_build()
{
    if (app_call(676))
        md_goto(m29::print);
    return 1;
}

// 254 and 255: a switch kept as soon as its check box is left.
int m29_set_single_positions()
{
    app_write_setting(setting::claim_positions_printed, trimmed(text_of(M29_EINZEL_POS_s)));
    return 1;
}

int m29_set_external_form()
{
    app_write_setting(setting::claim_external_form, trimmed(text_of(M29_EXT_FORMULAR_s)));
    return 1;
}

void store_billing()
{
    if (!md_rewrite(dd_abrrec))
        md_statement_error(" bei write <abrrec>!");
}

// 256: the scanned notice of the aid office copied into the notices
// folder under a name of the billing and linked to it; the link names
// only a notice that is there.
int m29_link_notice()
{
    std::string refused;
    if (field_number(dd_abrrec, abrrec::id) == 0)
        refused = "Bitte zunächst einen Abrechnungsdatensatz auswählen"_cp850;
    else if (trimmed(text_of(NAME_s)).empty())
        refused = "Bitte zunächst eine Abrechnung auswählen!"_cp850;
    if (md_refused_at(m22_index, !refused.empty(), refused, m22::number_button, true))
        return 1;
    billing_link_document(abrrec::bh_besch_s, "BH-", "", "Beihilfebescheidverknüpfung"_cp850, m29::notice);
    app_call(676);
    return 1;
}

// 257: the linked notice opened with the desktop's program for it.
int m29_show_notice()
{
    billing_show_document(abrrec::bh_besch_s);
    return 1;
}

// 258: the billing's receipts listed for editing, then its totals stored
// and its folder of documents filled. Without a billing there is nothing
// to list.
int m29_edit_receipts()
{
    if (ABRREC_ID == 0) {
        md_beep();
        md_wait("Bitte zunächst eine Abrechnungsnummer auswählen!"_cp850);
        return 1;
    }
    set_text(ABGERECHNET_s, field_trimmed(dd_abrrec, abrrec::erl_s) == "X" ? "Abrechnung bereits erledigt!" : "");
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, field_number(dd_abrrec, abrrec::bhnr));
    set_field_number(dd_abr, abr::abr_kj, field_number(dd_abrrec, abrrec::kj));
    if (!md_start(dd_abr, person_year_key))
        app_init_record(dd_abr);
    set_text(TYP_s, "BH");
    if (!app_call(677) || !app_call(678))
        return 1;
    md_redisplay();
    if (!app_call(679))
        return 1;
    set_text(REF_KEY_s, reference_key());
    bind_documents_key("@f8.ico,<F11>-Dokument <Beihilfeabrechnung> bearbeiten");
    return 1;
}

// 680: the refund date stored with what is still open of the billing's
// invoices. The own shares ("Eigenbehalt") are the receipts' sums and stay
// as they are; booking one office's date leaves the other office's fields
// alone.
int m29_save_refund_date()
{
    if (md_refused(field_number(dd_abrrec, abrrec::dat_bh_ers) > md_today(),
                   "<Erstattungsdatum> größer als Tagesdatum.\r\nSpeicherung daher nicht möglich!"_cp850, 0))
        return 1;
    md_set_field_cents(dd_abrrec, abrrec::su_offen,
                       md_cents_of_field(dd_abrrec, abrrec::su_bel) - md_cents_of_field(dd_abrrec, abrrec::su_bh_erst) -
                           md_cents_of_field(dd_abrrec, abrrec::su_pv_erst));
    store_billing();
    return 1;
}

// 259: the refund date picked in the calendar, or deleted when the
// calendar is left without a pick.
int m29_enter_refund_date()
{
    claim_enter_refund_date(abrrec::dat_bh_ers, m29_index, m29::refund_date);
    return 1;
}

// 669: the documents of the billing in M77.
int m29_documents()
{
    app_clear_key(fkey_slot::f11);
    app_clear_key(fkey_slot::f13);
    set_field_number(dd_vodocr, vodocr::kj, ABRREC_KJ);
    set_field(dd_vodocr, vodocr::typ_s, "ABREC");
    set_field(dd_vodocr, vodocr::utyp_s, field_trimmed(dd_abr, abr::lei_art_s));
    m77_open("Dokumente bearbeiten für: "_cp850 + field_trimmed(dd_bempf, bempf::vname_s) + " " +
             field_trimmed(dd_bempf, bempf::name_s));
    bind_documents_key("@f8.ico,<F11>-Dokument <Beihilfeabrechnung>");
    app_bind_key(fkey_slot::f13, 601, "@werkzeug.ico,<F13>-<TODO> verwalten");
    return 1;
}

} // namespace

void m29_register()
{
    app_register_builder(m29_index, &m29_build_mask);
    app_register_routine(252, &m29_init);
    app_register_routine(254, &m29_set_single_positions);
    app_register_routine(255, &m29_set_external_form);
    app_register_routine(256, &m29_link_notice);
    app_register_routine(257, &m29_show_notice);
    app_register_routine(258, &m29_edit_receipts);
    app_register_routine(259, &m29_enter_refund_date);
    app_register_routine(260, &m29_after_build);
    app_register_routine(669, &m29_documents);
    app_register_routine(676, &m29_field_attributes);
    app_register_routine(680, &m29_save_refund_date);
    m29_receipts_register();
    m29_print_register();
    m29_mail_register();
}

} // namespace qz4
