// The navigator's counters (702, 703) and its lists of open receipts and
// open refunds (311, 312) and of the household's unpaid receipts (709, F8).
#include <string>

#include "app/admin/m37_navigator.h"
#include "app/admin/m37_support.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/receipts/m37_scan.h"
#include "runtime/cp850_text.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr const char* columns =
    "BelKJ;BelNr;AbrKJ;AbrNr;BBer;Vname;@Re-Betrag;@BH-Erstatt;@PV-Erstatt;@Zahlg-offen;Zahl-Ziel;Re-Datum;"
    "Lei-Erbringer";

void placement(int row, int column)
{
    wolm::win_pos_row = row;
    wolm::win_pos_col = column;
}

// The event bindings a cancelled F8 list used to leave behind.
void clear_row_hooks()
{
    app_clear_event(93);
    app_clear_event(2);
}

// The name of the receipt's provider (empty when it is missing in PART).
std::string provider_name()
{
    set_field_number(dd_part, part::id, field_number(dd_abr, abr::ler));
    if (!md_read(dd_part))
        app_init_record(dd_part);
    return field_trimmed(dd_part, part::name_s);
}

std::string list_title(const char* lead, double household)
{
    return lead + md_number_text(household) + "-" + field_trimmed(dd_bempf, bempf::name_s);
}

// The closing row after `count` rows; the rows in use.
int close_rows(const household_count& c)
{
    md_set_list_row(c.count + 1, household_total_row(c.count, c.sum));
    shared_list_count = c.count + 1;
    return c.count + 1;
}

// 311 and 312: the household's open receipts or open refunds.
void list_household(household_kind kind)
{
    const double household = m37_household();
    const household_count c = household_scan(kind, [](int n) {
        md_set_list_row(n, household_row(field_trimmed(dd_abr, abr::b_vname_s), provider_name(), true));
    });
    const bool receipts = kind == household_kind::open_receipts;
    if (!c.found) {
        md_wait(receipts ? "Keine offenen Belege vorhanden!" : "Keine offenen Erstattungen gefunden!");
        return;
    }
    const int rows = close_rows(c);
    placement(0, 0);
    md_list_rows(rows, list_title(receipts ? "Offene Rechnungen für: "_cp850 : "Offene Erstattungen für: "_cp850,
                                  household),
                 std::string(columns) + ";L-Art");
}

// 702
int m37_count_open_receipts()
{
    const household_count c = household_scan(household_kind::open_receipts);
    M37_B_ANZ = c.count;
    M37_B_SU = c.sum;
    return 1;
}

// 703
int m37_count_open_refunds()
{
    clear_row_hooks();
    placement(4, 13);
    const household_count c = household_scan(household_kind::open_refunds);
    M37_E_ANZ = c.count;
    M37_E_SU = c.sum;
    return 1;
}

int m37_list_open_receipts()
{
    list_household(household_kind::open_receipts);
    return 1;
}

int m37_list_open_refunds()
{
    clear_row_hooks();
    placement(0, 0);
    list_household(household_kind::open_refunds);
    return 1;
}

// 709 (F8): the household's unpaid receipts, one of which Return opens in
// the receipt entry. Without a choice the receipt and the person current
// before the list are put back, and the list leaves no event bound.
int m37_list_household_receipts()
{
    if (m37_household() == 0) {
        md_beep();
        md_wait("Bitte zunächst eine Anspruchsträger auswählen!"_cp850);
        m37_goto(m37::main_button);
        return 1;
    }
    kept_record receipt(dd_abr), person(dd_bempf);
    clear_row_hooks();
    placement(4, 13);
    if (!md_read(dd_bempf))
        app_init_record(dd_bempf);
    const double household = m37_household();
    const household_count c = household_scan(household_kind::open_receipts, [](int n) {
        set_field_number(dd_bempf, bempf::bnr, field_number(dd_abr, abr::qz4_nr));
        set_field(dd_bempf, bempf::ber_s, field_text(dd_abr, abr::bhe_ber_s));
        if (!md_read(dd_bempf))
            app_init_record(dd_bempf);
        md_set_list_row(n, household_row(field_trimmed(dd_bempf, bempf::vname_s), provider_name(), false));
    });
    if (c.found) {
        const int rows = close_rows(c);
        placement(0, 0);
        app_bind_event(137, 874);
        md_list_rows(rows, list_title("Offene Rechnungen für: "_cp850, household), columns);
        app_clear_event(137);
        clear_row_hooks();
        if (household_choice.m37_row_chosen == 1) {
            app_call(875);  // the receipt in the receipt entry
            receipt.keep_as_is();
            person.keep_as_is();
            return 1;
        }
    }
    return 1;
}

} // namespace

void m37_lists_register()
{
    app_register_routine(311, &m37_list_open_receipts);
    app_register_routine(312, &m37_list_open_refunds);
    app_register_routine(702, &m37_count_open_receipts);
    app_register_routine(703, &m37_count_open_refunds);
    app_register_routine(709, &m37_list_household_receipts);
}

} // namespace qz4
