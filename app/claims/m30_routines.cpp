// Routines of M30: the page opened (261, 268, 684), the notice of the
// insurer linked and shown (263, 264), the receipts edited (265, 685, 686,
// 868, 869), the refund date booked (267) and the claim's documents (681).
#include "app/claims/m30_claim.h"

#include <string>

#include "app/claims/claim_refund_date.h"
#include "app/claims/m22_billing.h"
#include "app/claims/m29_claim.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/documents/m77_documents.h"
#include "app/documents/m78_todo.h"
#include "app/frame/events.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/fee_schedule_mask.h"
#include "app/receipts/m17_refund_mask.h"
#include "app/receipts/m17_support.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int insurer_key = 4;  // PART: TYP$, EXT.ID$

std::string reference_key()
{
    return "PKV-Empf-" + last_digits(field_number(dd_bempf, bempf::bnr), 8) + "-" + field_text(dd_bempf, bempf::ber_s) +
           "-ABR-" + md_number_text(ABRREC_KJ) + "-" + last_digits(ABRREC_ID, 6);
}

void bind_documents_key(const char* text) { app_bind_key(fkey_slot::f11, 681, text); }
void bind_todo_key() { app_bind_key(fkey_slot::f13, 601, "@werkzeug.ico,<F13>-<TODO> verwalten"); }

// 261
int m30_init()
{
    if (!app_call(513))
        return 1;
    set_text(BUT_M30_PV_ANTRAG_s, "PKV-Kostenerstattungsantrag drucken");
    set_text(BUT_M30_PKV_BESCH_s, "SCAN-PKV-Bescheid andocken");
    set_text(BUT_M30_DOK_PKV_s, "Bescheid");
    set_text(BUT_M30_PV_BEARB_s, "Belege bearbeiten");
    set_text(BUT_M30_PV_SPER_s, "Sperrvermerke bearbeiten");
    set_text(BUT_M30_KALEND_s, "Erstattungsdatum");
    set_text(TYP_s, "PV");
    if (field_number(dd_abrrec, abrrec::dat_pv_ant) == 0)
        set_field_number(dd_abrrec, abrrec::dat_pv_ant, static_cast<double>(md_today()));
    set_text(REF_KEY_s, reference_key());
    bind_documents_key("@f8.ico,<F11>-Dokument <PKV-Abrechnung>");
    claim_todo_key();
    bind_todo_key();
    return 1;
}

// 684
int m30_field_states()
{
    if (current_mask == m30_index)
        md_enable(m30::show_notice, !field_trimmed(dd_abrrec, abrrec::pv_besch_s).empty());
    return 1;
}

// 268
int m30_after_build()
{
    if (app_call(684))
        md_goto(m30::print);
    return 1;
}

// 263: the scanned notice of the insurer copied into the notices folder
// under a name of the billing and linked to it; the link names only a
// notice that is there.
int m30_link_notice()
{
    if (md_refused_at(m22_index, field_number(dd_abrrec, abrrec::id) == 0,
                      "Bitte zunächst einen Abrechnungsdatensatz auswählen"_cp850, m22::number_button, true))
        return 1;
    m30_read_insurer();
    billing_link_document_named(abrrec::pv_besch_s, billing_document_name("PKVB-", field_text(dd_part, part::name_s)),
                                "", "PV-Bescheidverknüpfung"_cp850, m30::notice);
    app_call(684);
    return 1;
}

// 264: the linked notice opened with the desktop's program for it.
int m30_show_notice()
{
    billing_show_document(abrrec::pv_besch_s);
    return 1;
}

// 685: the billing's receipts with their PKV amounts.
int m30_list_receipts()
{
    return claim_browse_receipts(trimmed(text_of(NAME_s)) +
                                     ", PKV-belege bearbeiten: Return/Mauskl. li. in zu bearb. Zeile! Rechte "
                                     "Maustaste = Ändern Sperrkennzeichen!"_cp850,
                                 "PV-Eig-Beh;PV%;PV-Erst",
                                 {{abr::pv_dif, 2, nullptr, 7}, {abr::pv_satz, 2, nullptr, 5},
                                  {abr::pv_erst, 2, nullptr, 8}},
                                 868, 869);
}

// 868: the chosen receipt edited on the PKV side of the refund mask.
int m30_open_receipt()
{
    return claim_open_listed_receipt("Einzelbeleg/Rechnung bearbeiten für Bele-ID: "_cp850, 918, 919);
}

// 265: the billing's receipts listed for editing, then its totals stored
// and its folder of documents filled.
int m30_edit_receipts()
{
    set_text(ABGERECHNET_s, field_trimmed(dd_abrrec, abrrec::erl_s) == "X" ? "Abrechnung bereits erledigt!" : "");
    if (!app_call(685) || !app_call(686))
        return 1;
    md_redisplay();
    if (!app_call(635))
        return 1;
    set_text(REF_KEY_s, reference_key());
    caller_mask_number = 30;
    bind_documents_key("@f8.ico,<F11>-Dokument <PKV-Abrechnung> speichern");
    return 1;
}

// 267: the PKV refund date picked in the calendar, or deleted after the
// question when the calendar is left without a pick.
int m30_enter_refund_date()
{
    claim_enter_refund_date(abrrec::dat_pv_ers, m30_index, m30::refund_date);
    return 1;
}

// 681: the documents of the billing in M77.
int m30_documents()
{
    app_clear_key(fkey_slot::f11);
    app_clear_key(fkey_slot::f13);
    m77_open("Dokumente bearbeiten für: "_cp850 + field_trimmed(dd_bempf, bempf::vname_s) + " " +
             field_trimmed(dd_bempf, bempf::name_s));
    bind_documents_key("@f8.ico,<F11>-Dokument <PKV-Abrechnung>");
    bind_todo_key();
    return 1;
}

} // namespace

void m30_read_insurer()
{
    app_init_record(dd_part);
    set_field(dd_part, part::typ_s, "PKV  ");
    set_field(dd_part, part::ext_id_s, field_text(dd_abrrec, abrrec::pkv_unr_s));
    if (!md_read(dd_part, insurer_key))
        app_init_record(dd_part);
}

void m30_register()
{
    app_register_builder(m30_index, &m30_build_mask);
    app_register_routine(261, &m30_init);
    app_register_routine(263, &m30_link_notice);
    app_register_routine(264, &m30_show_notice);
    app_register_routine(265, &m30_edit_receipts);
    app_register_routine(267, &m30_enter_refund_date);
    app_register_routine(268, &m30_after_build);
    app_register_routine(681, &m30_documents);
    app_register_routine(684, &m30_field_states);
    app_register_routine(685, &m30_list_receipts);
    app_register_routine(686, &m29_save_billing);
    app_register_routine(868, &m30_open_receipt);
    app_register_routine(869, &claim_toggle_listed_receipt);
    m30_print_register();
    m30_positions_register();
}

} // namespace qz4
