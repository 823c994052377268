// F8 and F12 of M15: the person number's receipts whose invoice is not
// paid yet (572) or whose aid or PKV refund is still missing (573), from
// the year before last on; a chosen row is shown for changing (827).
#include <string>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/masterdata/md_persons.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/receipts/m15_support.h"
#include "app/receipts/m37_scan.h"
#include "mask/lst_globals.h"
#include "runtime/cp850_text.h"
#include "runtime/num_convert.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int receipt_row_event = 93, list_choice_event = 137;
// The list's rows: receipts, then the sum row in the last cell at most.
constexpr int most_receipt_rows = text_array_medium_last - 1;

// The receipt a list started with, or the one chosen in it; set when a
// list opens.
struct list_choice {
    std::string list_receipt;
    bool row_chosen = false;
};
list_choice choice;

// The name of the receipt's provider (empty when it is missing in PART).
std::string provider_name() { return trimmed(m15_partner_name(field_number(dd_abr, abr::ler))); }

void open_list(household_kind kind, const char* title)
{
    app_clear_event(receipt_row_event);
    m15_unbind_receipt_texts();
    choice = list_choice{md_record_text(dd_abr), false};
    const household_count c = household_scan(
        kind,
        [](int n) { md_set_row(n, household_row(field_trimmed(dd_abr, abr::b_vname_s), provider_name(), true)); },
        most_receipt_rows);
    if (c.found) {
        md_set_row(c.count + 1, household_total_row(c.count, c.sum));
        wolm::win_pos_row = 0;
        wolm::win_pos_col = 0;
        app_bind_event(list_choice_event, 827);
        md_array_list(c.count + 1,
                      title + md_number_text(field_number(dd_bempf, bempf::bnr)) + "-" +
                          field_trimmed(dd_bempf, bempf::name_s),
                      "BelKJ;BelNr;AbrKJ;AbrNr;BBer;Vname;@Re-Betrag;@BH-Erstatt;@PV-Erstatt;@Zahlg-offen;Zahl-Ziel;"
                      "Re-Datum;Lei-Erbringer;L-Art");
        app_clear_event(list_choice_event);
    }
    if (choice.row_chosen) {
        set_text(MODUS_s, "Ändern"_cp850);
        if (current_mask == m15_index)
            md_redisplay(m15::mode);
        if (!app_call(578))
            return;
    }
    md_put_record_text(dd_abr, choice.list_receipt);
    md_read(dd_abr);
    app_bind_event(receipt_row_event, 521);
    m15_bind_receipt_texts();
}

// 572
int m15_list_open_invoices()
{
    open_list(household_kind::open_receipts, "Offene Rechnungen für: "_cp850);
    return 1;
}

// 573
int m15_list_open_refunds()
{
    open_list(household_kind::open_refunds, "Offene Erstattungen für: "_cp850);
    return 1;
}

// 827: Return on a receipt row takes that receipt; the sum row is none.
int m15_take_listed_receipt()
{
    const std::string row = md_row(wolm::list_row);
    const double year = wolm::__num_val(md_cell(row, 1).c_str());
    const double number = wolm::__num_val(md_cell(row, 2).c_str());
    if (year == 0)
        return 1;
    set_field_number(dd_abr, abr::bel_kj, year);
    set_field_number(dd_abr, abr::bel_nr, number);
    if (!md_read(dd_abr))
        return 1;
    choice.list_receipt = md_record_text(dd_abr);
    choice.row_chosen = true;
    wolm::list_command = 2;
    return 1;
}

} // namespace

void m15_lists_register()
{
    app_register_routine(521, &md_main_person_filter);
    app_register_routine(572, &m15_list_open_invoices);
    app_register_routine(573, &m15_list_open_refunds);
    app_register_routine(827, &m15_take_listed_receipt);
}

} // namespace qz4
