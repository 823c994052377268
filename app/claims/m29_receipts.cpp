// The receipt list of M29 (677), opening a receipt from it (866) and
// toggling its blocking mark (867), the billing's totals (678) and its
// folder of documents (679).
#include "app/claims/m29_claim.h"

#include <string>
#include <vector>

#include "app/claims/billing_receipts.h"
#include "app/claims/claim_receipt_edit.h"
#include "app/claims/m21_billing.h"
#include "app/claims/m22_billing.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/masks_table.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/common/money_cents.h"
#include "app/receipts/billing_totals.h"
#include "app/receipts/m17_refund_mask.h"
#include "mask/lst_db_browse.h"
#include "mask/lst_globals.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int billing_key = 5;  // ABR: QZ4.NR, ABR.KJ, NR, BEL.NR
constexpr int billing_prefix = 21;  // person (10), year (4), billing number (7)
constexpr int event_row_chosen = 137, event_right_button = 480;
constexpr int list_ends_with_row = 2;

// The list that runs: whether a receipt was opened from it. Reset when the
// list opens.
struct receipt_list_state {
    bool receipt_opened = false;
};
receipt_list_state listed_receipt;

// The chosen row's receipt read again; false (reported) when it cannot be.
bool reread_row()
{
    int kept = 0;
    if (wolm::__lst_db_reread_row(&kept) == 1)
        return true;
    md_wait("Fehler bei readselect <abpr>");
    return false;
}

} // namespace

// 866 and 868: the chosen receipt edited in the refund mask; a receipt that
// cannot be read again is not edited.
int claim_open_listed_receipt(const std::string& title_prefix, int edit_routine, int export_routine)
{
    // The list gives its events back as they were after each event
    // routine: once a receipt was opened, the next Return is the list's
    // own choice, which ends it.
    if (listed_receipt.receipt_opened) {
        wolm::list_command = list_ends_with_row;
        return 1;
    }
    listed_receipt.receipt_opened = true;
    app_clear_event(event_row_chosen);
    if (!reread_row())
        return 1;
    KUEG_KJ = static_cast<double>(static_cast<long long>(field_number(dd_abr, abr::lei_von)) / 10000);
    set_text(*app_mask_title_var(m17_index), title_prefix + md_number_text(field_number(dd_abr, abr::bel_kj)) + "-" +
                                                 md_number_text(field_number(dd_abr, abr::bel_nr)));
    caller_mask_number = 22;
    if (!app_call(edit_routine))
        return 1;
    wolm::__lst_db_refresh_rows(0);
    app_bind_key(fkey_slot::f7, export_routine, "@EXCEL.ICO,F7-Abrechnung als EXCEL-Ausgabe");
    return 1;
}

namespace {

int m29_open_receipt()
{
    return claim_open_listed_receipt("Einzelbeleg/Rechnung bearbeiten für Beleg-ID: "_cp850, 917, 632);
}

} // namespace

// 867 and 869: the blocking mark of the chosen receipt and its positions
// toggled; the cursor moves to the next row.
int claim_toggle_listed_receipt()
{
    if (!reread_row())
        return 1;
    const std::string mark = field_trimmed(dd_abr, abr::sperr_s) == "X" ? "" : "X";
    set_field(dd_abr, abr::sperr_s, mark);
    if (!md_rewrite(dd_abr)) {
        md_statement_error(" bei write <abr>!");
        return 1;
    }
    set_text(blocking_note_value, mark);
    app_call(850);
    wolm::__lst_db_refresh_rows(0);
    wolm::key_push_code(wolm::key_down);
    return 1;
}

int claim_browse_receipts(const std::string& title, const std::string& side_headings,
                          std::initializer_list<wolm::browse_column_group> side_columns, int chosen_routine,
                          int right_routine)
{
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, field_number(dd_abrrec, abrrec::bhnr));
    set_field_number(dd_abr, abr::abr_kj, ABRREC_KJ);
    set_field_number(dd_abr, abr::nr, ABRREC_ID);
    listed_receipt = receipt_list_state{};
    app_bind_event(event_row_chosen, chosen_routine);
    app_bind_event(event_right_button, right_routine);
    std::vector<wolm::browse_column_group> columns = {
        {abr::bel_nr, 0, nullptr, 5},     {abr::sperr_s, -1, nullptr, 4},  {abr::bearb_stat, 0, nullptr, 3},
        {abr::qz4_nr, 0, nullptr, 4},     {abr::b_name_s, -1, nullptr, 9}, {abr::b_vname_s, -1, nullptr, 5},
        {abr::re_dat, -2, nullptr, 10},   {abr::re_zah_dat, -2, nullptr, 0}, {abr::re_netto, 2, nullptr, 8}};
    columns.insert(columns.end(), side_columns);
    columns.push_back({abr::lei_art_s, -1, nullptr, 4});
    columns.push_back({abr::abr_dat, -2, nullptr, 0});
    const int r = md_browse(dd_abr, billing_key, billing_prefix, title,
                            ";BelNr;SPER;BST;Pers;Name;Vname;Bel-Datum;Zahl-Dat;REC-Betrag;" + side_headings +
                                ";L-Art;Abr-Datum",
                            columns);
    app_clear_event(event_row_chosen);
    app_clear_event(event_right_button);
    if (r == -1)
        md_wait("Keinen Datensatz zur Auswahl gefunden!");
    return 1;
}

int m29_list_receipts()
{
    return claim_browse_receipts(trimmed(text_of(NAME_s)) +
                                     ", Beihilfebelege bearbeiten: Return/Mauskl. li. in zu bearb. Zeile! Rechte "
                                     "Maustaste = Ändern Sperrkennzeichen!"_cp850,
                                 "BH-Eig-Beh;BH-f-Betr;BH%;BH-Erst",
                                 {{abr::bh_dif, 2, nullptr, 7},
                                  {abr::bhfae_betr, 2, nullptr, 8},
                                  {abr::bh_satz, 2, nullptr, 5},
                                  {abr::bh_erst, 2, nullptr, 8}},
                                 866, 867);
}

int m29_save_billing()
{
    const double person = field_number(dd_abrrec, abrrec::bhnr);
    if (!billing_receipts_first(person)) {
        app_init_record(dd_abr);
        return 1;
    }
    billing_totals sums;
    for (bool ok = true; ok; ok = billing_receipts_next(person))
        sums.add_receipt();
    // The count and the invoices as well: a receipt the list took out of
    // the billing or one saved since leaves no stale sum behind.
    sums.store();
    if (!md_rewrite(dd_abrrec))
        md_statement_error(" bei write <abrrec>!");
    return 1;
}

namespace {

// 679: the claim's folder made and filled, as for the billing list.
int m29_collect_documents() { return m22_collect_images(); }

} // namespace

void m29_receipts_register()
{
    app_register_routine(677, &m29_list_receipts);
    app_register_routine(678, &m29_save_billing);
    app_register_routine(679, &m29_collect_documents);
    app_register_routine(866, &m29_open_receipt);
    app_register_routine(867, &claim_toggle_listed_receipt);
}

} // namespace qz4
