// The premium statement's walk over the household, its contracts and
// their tariff assignments.
#include "app/masterdata/premium_statement.h"

#include <string>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/masks_current.h"
#include "app/frame/masks_table.h"
#include "app/frame/md_lists.h"
#include "app/frame/startup_text.h"
#include "app/common/money_cents.h"
#include "app/masterdata/premium_month.h"
#include "app/masterdata/premium_periods.h"
#include "runtime/cp850_text.h"
#include "runtime/key_wait.h"

namespace qz4 {

using namespace wolm::literals;

// The record keys of BEMPF, PKVZEIT and PVTARBER are built from this number and the loops stop by
// comparing with it, so it must stay the same while a statement runs.
double BNR_VON = 0;
wolm::str_obj BH_BER_VON_s, NACH_MONATEN_s, NACH_TARIFZEIT_s, NUR_RUECK_s;
premium_lists premium_result;

namespace {

constexpr int m35_year_field = 6, m35_person_field = 2;

// Copied out of the PKVZEIT record, so that the walk does not depend on what the record variables
// hold later.
struct contract {
    std::string family;
    long begin = 0;
    std::string insurer;
};

// Copied from PVTARBER in the same way; end is yyyymmdd with 0 for an open assignment.
struct assignment {
    double person = 0;
    std::string family, tariff, waiting;
    long end = 0;
    int64_t monthly_cents = 0;
};

// How a walk goes on.
enum class walk_state { going, ended, stopped };

// The state is passed up from the tariff to the member loop. With ended the rows so far are kept
// and still get their total row; with stopped the statement returns without a total row and
// without a period list.
struct walk {
    premium_variant variant;
    int year;
    long year_begin;
    walk_state state = walk_state::going;
};

// The statement lets the windows update now and then; a key typed
// meanwhile is dropped.
void let_windows_update()
{
    const wolm::pool_frame frame;
    wolm::__key_inkey();
}

bool set_on(const wolm::str_obj& option) { return trimmed(text_of(option)) == "X"; }

long date_field(int file, int field) { return static_cast<long>(field_number(file, field)); }

// Seeks the person's first BEMPF record and reads on until another person's record or the end of
// the file. The codes are collected before the first contract is read.
std::vector<std::string> household_members()
{
    std::vector<std::string> members;
    app_init_record(dd_bempf);
    set_field_number(dd_bempf, bempf::bnr, BNR_VON);
    for (bool ok = md_start(dd_bempf); ok && field_number(dd_bempf, bempf::bnr) == BNR_VON; ok = md_next(dd_bempf))
        members.push_back(field_text(dd_bempf, bempf::ber_s));
    return members;
}

void contract_key(const std::string& family, long begin)
{
    app_init_record(dd_pkvzeit);
    set_field_number(dd_pkvzeit, pkvzeit::bhnr, BNR_VON);
    set_field(dd_pkvzeit, pkvzeit::ber_s, family);
    set_field_number(dd_pkvzeit, pkvzeit::von, static_cast<double>(begin));
}

// A seek can land on the next member's or another person's record, so every positioned PKVZEIT
// record has to pass this test before its fields are used.
bool members_contract(const std::string& family)
{
    return field_number(dd_pkvzeit, pkvzeit::bhnr) == BNR_VON && field_text(dd_pkvzeit, pkvzeit::ber_s) == family;
}

// The member's contracts the walk takes: the latest begun on or before
// the year's first day, or the first when all begin later, then every
// later one. `none_at_all` tells that PKVZEIT holds no record before or
// after the search key.
std::vector<contract> member_contracts(const std::string& family, long year_begin, bool& none_at_all)
{
    none_at_all = false;
    contract_key(family, year_begin);
    // Example for 2024 with contracts from 20220701 and 20240401: this seek finds 20240401, the
    // step back below finds 20220701, and the walk takes both. Without the earlier contract,
    // 20240401 stays the first one.
    const bool at_or_after = md_start(dd_pkvzeit);
    const bool own_after = at_or_after && members_contract(family);
    long first = own_after ? date_field(dd_pkvzeit, pkvzeit::von) : 0;
    bool found = own_after;
    // A contract that begins exactly on the year's first day is already the right one, so the step
    // back is left out.
    if (!(own_after && first == year_begin)) {
        // The record found by the first seek has replaced the key fields, so the key is built
        // again before the file is positioned for the step back.
        contract_key(family, year_begin);
        md_start(dd_pkvzeit);
        const bool before = md_previous(dd_pkvzeit);
        // A member without a contract of his own, but with other records around the key, gives an
        // empty list and no flag; the walk then goes on with the next member.
        none_at_all = !at_or_after && !before;
        if (before && members_contract(family)) {
            first = date_field(dd_pkvzeit, pkvzeit::von);
            found = true;
        }
    }
    std::vector<contract> out;
    if (!found)
        return out;
    // The record variables may now hold a neighbour's record, so the key is set once more from the
    // chosen begin.
    contract_key(family, first);
    for (bool ok = md_start(dd_pkvzeit); ok && members_contract(family); ok = md_next(dd_pkvzeit))
        out.push_back({family, date_field(dd_pkvzeit, pkvzeit::von), field_text(dd_pkvzeit, pkvzeit::pkv_nr_s)});
    return out;
}

// Compares the same four fields that contract_assignments puts into its key; the first record that
// differs in one of them ends the contract's run.
bool contracts_assignment(const contract& c)
{
    return field_number(dd_pvtarber, pvtarber::bhnr) == BNR_VON && field_text(dd_pvtarber, pvtarber::ber_s) == c.family &&
           date_field(dd_pvtarber, pvtarber::von) == c.begin && field_text(dd_pvtarber, pvtarber::pkv_nr_s) == c.insurer;
}

// The contract's assignments in the order of PVTARBER key 3; `found` is
// false when no record lies at or after the contract's key.
std::vector<assignment> contract_assignments(const contract& c, bool& found)
{
    app_init_record(dd_pvtarber);
    set_field_number(dd_pvtarber, pvtarber::bhnr, BNR_VON);
    set_field(dd_pvtarber, pvtarber::ber_s, c.family);
    set_field_number(dd_pvtarber, pvtarber::von, static_cast<double>(c.begin));
    set_field(dd_pvtarber, pvtarber::pkv_nr_s, c.insurer);
    // This is true even when the record found belongs to another contract. The list is then empty
    // and the walk goes on without a message; only a failed seek ends it.
    found = md_start(dd_pvtarber, 3);
    std::vector<assignment> out;
    for (bool ok = found; ok && contracts_assignment(c); ok = md_next(dd_pvtarber, 3))
        out.push_back({field_number(dd_pvtarber, pvtarber::bhnr), field_text(dd_pvtarber, pvtarber::ber_s),
                       field_text(dd_pvtarber, pvtarber::tarif_s), field_text(dd_pvtarber, pvtarber::anwar_tv_s),
                       date_field(dd_pvtarber, pvtarber::bis), md_cents_of_field(dd_pvtarber, pvtarber::mo_beit)});
    return out;
}

// Keeps count, total and list in step. Rows are numbered from 1, and the cell after the last one
// stays free for the total row.
void add_month_row(const std::string& row, int64_t cents)
{
    ++premium_result.month_rows;
    premium_result.total_cents += cents;
    md_set_row(premium_result.month_rows, row);
}

// One assignment's twelve months.
void tariff_step(walk& w, const contract& c, long walk_date, const assignment& a)
{
    app_init_record(dd_pvtarif);
    set_field(dd_pvtarif, pvtarif::pv_untern_s, c.insurer);
    set_field(dd_pvtarif, pvtarif::tarif_s, a.tariff);
    // A tariff that cannot be read is reported but not dropped: the record is reset and its months
    // are still counted, unless only tariffs with a refund mark are wanted.
    if (!md_read(dd_pvtarif)) {
        md_wait("Fehler b. <read pvtarif>");
        app_init_record(dd_pvtarif);
    }
    if (set_on(NUR_RUECK_s) && field_trimmed(dd_pvtarif, pvtarif::rueck_rel_s).empty())
        return;
    const premium_month_source source{a.person, a.family, a.tariff, walk_date,
                                      field_text(dd_pvtarif, pvtarif::rueck_rel_s), a.waiting};
    for (int m = 1; m <= 12; ++m) {
        // Example: a contract begun on 20240416 with an open assignment at 300,00 a month gives no
        // days for January to March, then 15 days and 150,00 for April.
        const premium_month month = premium_month_of(w.year, m, walk_date, a.end, a.monthly_cents);
        if (month.days == 0)
            continue;
        // Tested only when a further paid month is due, so a list that is exactly full brings no
        // message. The last cell is left to the total row.
        if (premium_result.month_rows == premium_month_rows_max) {
            md_wait("Mehr als " + std::to_string(premium_month_rows_max) +
                    " Monatszeilen: die Liste endet hier, weitere Beiträge fehlen in der Summe!"_cp850);
            w.state = walk_state::ended;
            return;
        }
        add_month_row(premium_month_row(w.year, m, month, source), month.cents);
    }
}

void contract_step(walk& w, const contract& c)
{
    let_windows_update();
    // For 2024 a contract begun on 20220701 is walked from 20240101, one begun on 20240401 from
    // that day.
    const long walk_date = c.begin > w.year_begin ? c.begin : w.year_begin;
    // Only this variant insists on the insurer number, and it gives up the whole statement; the
    // others go on and search with the blank number.
    if (w.variant == premium_variant::export_a && trimmed(c.insurer).empty()) {
        md_wait("<PKV-Unternehmensnummer> fehlt in Datei <pkvzeit>!");
        w.state = walk_state::stopped;
        return;
    }
    bool found = false;
    const std::vector<assignment> assignments = contract_assignments(c, found);
    let_windows_update();
    if (!found) {
        // The mask says it too: its lists would stay empty without a word.
        if (w.variant == premium_variant::export_a || w.variant == premium_variant::mask)
            md_wait("Kein passender Tarifsatz in Datei <pvtarber> gefunden!");
        w.state = walk_state::ended;
        return;
    }
    for (const assignment& a : assignments) {
        tariff_step(w, c, walk_date, a);
        if (w.state != walk_state::going)
            return;
    }
}

void member_step(walk& w, const std::string& family)
{
    let_windows_update();
    bool none_at_all = false;
    const std::vector<contract> contracts = member_contracts(family, w.year_begin, none_at_all);
    // With no PKVZEIT record on either side of the key the walk ends here for the remaining
    // members too.
    if (none_at_all) {
        if (w.variant == premium_variant::export_a || w.variant == premium_variant::mask)
            md_wait("Kein passender Zeitsatz in Datei <pkvzeit> gefunden!");
        w.state = walk_state::ended;
        return;
    }
    for (const contract& c : contracts) {
        contract_step(w, c);
        if (w.state != walk_state::going)
            return;
    }
}

// Reads the month rows back from their list, so it has to run after the walk. The total row is
// left out because premium_period_rows would take it for a month.
void build_period_list()
{
    std::vector<std::string> months;
    for (int r = 1; r <= premium_result.month_rows; ++r) {
        let_windows_update();
        months.push_back(md_row(r));
    }
    const std::vector<std::string> periods = premium_period_rows(months);
    for (std::size_t i = 0; i < periods.size(); ++i)
        md_set_list_row(static_cast<int>(i + 1), periods[i]);
    premium_result.period_rows = static_cast<int>(periods.size());
}

void show_lists()
{
    // The month count lacks the total row, hence the + 1; the period count already includes it.
    if (set_on(NACH_MONATEN_s))
        md_array_list(premium_result.month_rows + 1, "Ergebnis",
                      "KJ;Monat;BNR;BER;Tag-von;Tag-bis;Ber-Tage;Tarif;@Mo-Beit;von;bis;Rük"_cp850);
    if (set_on(NACH_TARIFZEIT_s))
        md_list_rows(premium_result.period_rows, "Ergebnis", "KJ;BNR;BER;Tarif;von;bis;@Beitrag;@Summe");
}

// The checks before the walk; false when the statement does not run.
bool may_run(premium_variant variant)
{
    if (md_required({{variant == premium_variant::mask && KJ == 0,
                      "Bitte ein gültiges Kalenderjahr eintragen!"_cp850, m35_year_field, true}}))
        return false;
    // The message is the same for all variants, but the mask and block B also move to a field
    // where the person can be entered, while block A only reports.
    if (BNR_VON == 0) {
        md_beep();
        md_wait("Bitte einen Beihilfeempfänger auswählen!"_cp850);
        if (variant == premium_variant::mask)
            md_goto(m35_person_field);
        else if (variant == premium_variant::export_b)
            app_goto_field(app_mask_index_of(21), 1);
        return false;
    }
    return true;
}

} // namespace

void premium_statement(premium_variant variant)
{
    // Cleared before the checks, so a refused run leaves counts of 0 and the export finds no
    // period rows of the year before to print.
    premium_result = {};
    if (!may_run(variant))
        return;
    // The year's first day as yyyymmdd: 2024 gives 2024 * 10000 + 101 = 20240101.
    walk w{variant, static_cast<int>(KJ), static_cast<long>(KJ) * 10000 + 101};
    const std::vector<std::string> members = household_members();
    if (members.empty()) {
        app_init_record(dd_bempf);
        set_field_number(dd_bempf, bempf::bnr, BNR_VON);
        if (md_start(dd_bempf)) {
            md_wait("Kein weiterer Beitragsdatensatz zum gewählten Beihilfeempfänger vorhanden!"_cp850);
            return;
        }
    }
    for (const std::string& family : members) {
        member_step(w, family);
        // Leaving here skips the total row and the period list; a pending navigation request goes
        // back to the caller, which tests it too.
        if (w.state == walk_state::stopped || nav_request == 1)
            return;
        if (w.state == walk_state::ended)
            break;
    }
    // Also reached when the walk ended early, so the total covers the rows that were taken.
    md_set_row(premium_result.month_rows + 1, premium_month_total_row(premium_result.month_rows, premium_result.total_cents));
    if (set_on(NACH_TARIFZEIT_s))
        build_period_list();
    // The period list is built for each variant that asks for it, but only a call from mask 35
    // puts lists on the screen.
    if (variant == premium_variant::mask && caller_mask_number == 35)
        show_lists();
}

} // namespace qz4
