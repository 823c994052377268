// The open-receipt list of M21 (195), the own share of a receipt (629) and
// the blocking note set from the list (630, 850).
#include <cmath>
#include <string>
#include <vector>

#include "app/claims/m21_billing.h"
#include "app/common/app_toolkit.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/masks_current.h"
#include "app/frame/md_lists.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/common/money_cents.h"
#include "app/masterdata/premium_statement.h"
#include "app/receipts/m15_receipt_entry.h"
#include "app/save/whole_save.h"
#include "mask/lst_array_list.h"
#include "mask/lst_globals.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/num_convert.h"
#include "runtime/str_obj.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// Lists a person's open receipts with totals and lets a right click toggle the blocking note of a
// row. The list walks ABR along key 4, calls 629 for each row's own share and binds event 480 to
// 630 while it is shown. 630 finds the receipt again from the row's cells and row_years, stores
// the note and calls 850 for the positions. The routines share the ABR variables, M21_EIGENANTEIL
// and blocking_note_value, so the receipt must be loaded in ABR before 629 or 850 runs.
constexpr int open_key = 4;      // ABR: QZ4.NR, ABR.KJ, BEL.KJ, BEL.NR
constexpr int contract_key = 2;  // PKVZEIT: BHNR, BER$, PKV.NR$, VON
constexpr int rule_key = 2;      // ZEIT: TYP$, UTYP$, KEY1$, UUTYP$, G.AB

// The receipt year of each listed row (element 0 unused).
std::vector<double> row_years;

std::string amount(int file, int field) { return md_money_text(md_cents_of_field(file, field), 12); }
std::string amount(int64_t cents) { return md_money_text(cents, 12); }

// The record a search on `key` reached, or the one before it, when it
// belongs to the same entity (`same`) and begins on or before `day`.
template <class Same>
bool latest_not_after(int file, int key, int date_field, double day, Same same)
{
    // The search lands on the first record at or after the key, so a hit counts only if it does
    // not begin later than the day. For 20240315 with records from 20230101 and 20240701 it
    // reaches 20240701, which is rejected here.
    if (md_start(file, key) && same() && field_number(file, date_field) <= day)
        return true;
    // In that example the step back gives 20230101. It can also cross into another person's
    // records, so both conditions are tested again.
    return md_previous(file, key) && same() && field_number(file, date_field) <= day;
}

} // namespace

double m21_row_receipt_year(int row)
{
    // Rows count from 1 and element 0 is filler; a row outside the list gives 0 instead of reading
    // past the vector.
    return row >= 1 && row < static_cast<int>(row_years.size()) ? row_years[static_cast<std::size_t>(row)] : 0;
}

int m21_own_share_year()
{
    const double begin = field_number(dd_abr, abr::lei_von);
    // Integer division cuts off month and day: 20240315 becomes 2024, then 20240000, and adding
    // 101 gives 20240101.
    const double day = begin != 0 ? begin : static_cast<double>(static_cast<long>(field_number(dd_abr, abr::re_dat)) / 10000 * 10000 + 101);
    const double person = field_number(dd_abr, abr::qz4_nr);
    const std::string family = field_text(dd_abr, abr::bhe_ber_s);
    const std::string insurer_wanted = field_text(dd_abr, abr::pkv_unr_s);

    app_init_record(dd_pkvzeit);
    set_field_number(dd_pkvzeit, pkvzeit::bhnr, person);
    set_field(dd_pkvzeit, pkvzeit::ber_s, family);
    set_field(dd_pkvzeit, pkvzeit::pkv_nr_s, insurer_wanted);
    set_field_number(dd_pkvzeit, pkvzeit::von, day);
    set_text(TEST_s, "1-");
    const bool contract = latest_not_after(dd_pkvzeit, contract_key, pkvzeit::von, day, [&] {
        set_text(TEST_s, "2-");
        return field_number(dd_pkvzeit, pkvzeit::bhnr) == person && field_text(dd_pkvzeit, pkvzeit::ber_s) == family &&
               field_text(dd_pkvzeit, pkvzeit::pkv_nr_s) == insurer_wanted;
    });
    // Without a contract the record is emptied, so the insurer taken from it below is blank and
    // the rule is searched under that blank value.
    if (!contract)
        app_init_record(dd_pkvzeit);
    set_text(TEST_s, "3-");
    const std::string insurer = field_text(dd_pkvzeit, pkvzeit::pkv_nr_s);

    // The rule's person text is the chosen person's number and family code
    // as the own-share mask stores them; the person record in the
    // variables stays as it is.
    const std::string person_kept = md_record_text(dd_bempf);
    // The values pass through the record fields so that number and family code get the form and
    // width those fields give them, which the comparison with the stored rule depends on.
    set_field_number(dd_bempf, bempf::bnr, BNR_VON);
    set_field(dd_bempf, bempf::ber_s, text_of(BH_BER_VON_s));
    const std::string person_text = field_text(dd_bempf, bempf::bnr) + field_text(dd_bempf, bempf::ber_s);
    md_put_record_text(dd_bempf, person_kept);
    app_init_record(dd_zeit);
    set_field(dd_zeit, zeit::typ_s, "SYPKV");
    set_field(dd_zeit, zeit::utyp_s, "EIGAN");
    set_field(dd_zeit, zeit::key1_s, insurer);
    set_field(dd_zeit, zeit::uutyp_s, person_text);
    set_field_number(dd_zeit, zeit::g_ab, day);
    const bool rule = latest_not_after(dd_zeit, rule_key, zeit::g_ab, day, [&] {
        // The person text is compared only over its own length, so padding behind it in the longer
        // field does not matter.
        return trimmed(field_text(dd_zeit, zeit::typ_s)) == "SYPKV" &&
               trimmed(field_text(dd_zeit, zeit::utyp_s)) == "EIGAN" && field_text(dd_zeit, zeit::key1_s) == insurer &&
               field_text(dd_zeit, zeit::uutyp_s).substr(0, person_text.size()) == person_text;
    });
    // An emptied record makes the share 0; otherwise a rule rejected by the search would supply
    // the amount.
    if (!rule)
        app_init_record(dd_zeit);
    M21_EIGENANTEIL = static_cast<double>(md_cents_of_field(dd_zeit, zeit::wert1)) / 100.0;
    return 1;
}

namespace {

// 195: the open receipts of the chosen person.
int m21_list_open_receipts()
{
    if (md_required({{BNR_VON == 0, "Bitte zunächst eine Anspruchsträger auswählen!"_cp850, m21::pick, true}}))
        return 1;
    app_init_record(dd_bempf);
    set_field_number(dd_bempf, bempf::bnr, BNR_VON);
    set_field(dd_bempf, bempf::ber_s, text_of(BH_BER_VON_s));
    if (!md_read(dd_bempf))
        app_init_record(dd_bempf);
    app_init_record(dd_abr);
    // Only the person is filled in and the rest of the key stays initial, so the search begins at
    // the front of this person's receipts.
    set_field_number(dd_abr, abr::qz4_nr, BNR_VON);
    bool ok = md_start(dd_abr, open_key);
    if (!ok)
        return 1;
    app_init_record(dd_part);
    set_field_number(dd_part, part::id, field_number(dd_abr, abr::bh_stell));
    if (!md_read(dd_part))
        app_init_record(dd_part);
    const std::string office = field_trimmed(dd_part, part::name_s);

    int count = 0;
    int64_t invoices = 0, open = 0, aid = 0;
    // The one element put in here keeps index and row number equal: the year of row 1 is stored at
    // index 1.
    row_years.assign(1, 0);
    std::string member_read;  // the family code whose person the BEMPF variables hold
    bool member_known = false;
    for (; ok && field_number(dd_abr, abr::qz4_nr) == BNR_VON; ok = md_next(dd_abr, open_key)) {
        const std::string member = field_text(dd_abr, abr::bhe_ber_s);
        // Consecutive receipts of one member share a single read. The flag forces the first read
        // even if the family code is empty and so equals the initial member_read.
        if (!member_known || member != member_read) {
            app_init_record(dd_bempf);
            set_field_number(dd_bempf, bempf::bnr, field_number(dd_abr, abr::qz4_nr));
            set_field(dd_bempf, bempf::ber_s, member);
            if (!md_read(dd_bempf))
                app_init_record(dd_bempf);
            member_read = member;
            member_known = true;
        }
        // Key 4 sorts the person's receipts by billing year, the unbilled
        // (year 0) first: behind the first billed one no receipt is open.
        if (field_number(dd_abr, abr::abr_kj) > 0)
            break;
        // The key vouches only for the billing year, so receipts with a processing state, a
        // billing number or the deletion text as name are filtered out here and enter neither the
        // rows nor the totals.
        if (field_number(dd_abr, abr::bearb_stat) != 0 || field_trimmed(dd_abr, abr::b_name_s) == "gelöscht"_cp850 ||
            field_number(dd_abr, abr::abr_kj) != 0 || field_number(dd_abr, abr::nr) != 0)
            continue;
        ++count;
        const int64_t invoice = md_cents_of_field(dd_abr, abr::re_netto);
        invoices += invoice;
        // A payment date settles the whole invoice: 120.00 with a date adds 120.00 to the invoices
        // and 0 to the open amount.
        const int64_t unpaid = field_number(dd_abr, abr::re_zah_dat) == 0 ? invoice : 0;
        open += unpaid;
        aid += md_cents_of_field(dd_abr, abr::bh_erst);
        // 629 works on the receipt now in ABR and leaves its result in M21_EIGENANTEIL, which the
        // last cell reads, so it must run before the row is put together.
        app_call(629);
        // 630 relies on this column order: cell 4 is the receipt number, cell 5 the person and
        // cell 13 the note. A moved column has to be moved there too.
        const std::string row =
            field_text(dd_abr, abr::kz_s) + ";" + md_number_text(field_number(dd_abr, abr::nr)) + ";" +
            md_number_text(field_number(dd_abr, abr::bearb_stat)) + ";" +
            md_number_text(field_number(dd_abr, abr::bel_nr)) + ";" + md_number_text(field_number(dd_abr, abr::qz4_nr)) +
            ";" + field_text(dd_abr, abr::bhe_ber_s) + ";" + field_trimmed(dd_bempf, bempf::vname_s) + ";" +
            amount(dd_abr, abr::re_netto) + ";" + amount(dd_abr, abr::bh_erst) + ";" +
            field_trimmed(dd_abr, abr::ler_nam_s) + ";" + amount(unpaid) + ";" +
            md_date_text(static_cast<long>(field_number(dd_abr, abr::re_dat))) + ";" + field_text(dd_abr, abr::sperr_s) +
            ";" + office + ";" + amount(std::llround(M21_EIGENANTEIL * 100));
        md_set_row(count, row);
        row_years.push_back(field_number(dd_abr, abr::bel_kj));
    }
    // The fifth cell stays empty in the total row, which is how 630 recognises it and ignores a
    // click on it.
    md_set_row(count + 1, ";;Anzahl;" + std::to_string(count) + ";;;Summe;" + amount(invoices) + ";" + amount(aid) +
                              ";;" + amount(open) + ";;;");
    row_years.push_back(0);
    // Bound only around the list and cleared when it returns, because 630 depends on the rows and
    // years of this list.
    app_bind_event(480, 630);
    wolm::win_pos_row = 5;
    wolm::win_pos_col = 0;
    md_array_list(count + 1,
                  "Offene Rechnungen für: "_cp850 + field_trimmed(dd_bempf, bempf::name_s) +
                      ", Sperrvermerk bearbeiten = <Mausklick re.>",
                  "KZ;AbrNr;BearSt;Beleg-Nr;Ansp.Tr;BH-Ber;Vname;@Re-Betrag;@Beih-Sum;Leistungserbringer;@Re-offen;"
                  "Re-Datum;Sper;Beihilfestelle;Eigenanteil");
    app_clear_event(480);
    return 1;
}

// 850: the blocking note of every position of the receipt in the ABR
// variables.
int abr_positions_set_blocking_note()
{
    const double bel_kj = field_number(dd_abr, abr::bel_kj), bel_nr = field_number(dd_abr, abr::bel_nr);
    app_init_record(dd_abrp);
    set_field_number(dd_abrp, abrp::bel_kj, bel_kj);
    set_field_number(dd_abrp, abrp::bel_nr, bel_nr);
    // No position number is set, so the search starts at the receipt's first position; the walk
    // ends at the first record of another receipt.
    for (bool ok = md_start(dd_abrp); ok; ok = md_next(dd_abrp)) {
        if (field_number(dd_abrp, abrp::bel_kj) != bel_kj || field_number(dd_abrp, abrp::bel_nr) != bel_nr)
            break;
        set_field(dd_abrp, abrp::sperr_s, text_of(blocking_note_value));
        // A failed rewrite does not stop the loop. It is reported and flagged for the surrounding
        // save, whose outcome 630 takes from finish().
        if (!md_rewrite(dd_abrp)) {
            md_statement_error(" bei write <abrp>!");
            save_failed();
        }
    }
    return 1;
}

// 630: the right mouse button on a row of the open-receipt list.
int m21_set_blocking_note()
{
    const int row = wolm::list_row;
    std::string text = md_row(row);
    if (trimmed(md_cell(text, 5)).empty())
        return 1;  // the total row
    std::vector<std::string> cells;
    for (int n = 1; n <= 15; ++n)
        cells.push_back(md_cell(text, n));
    // The vector counts from 0, so index 12 is column 13. Removing the note needs no confirmation,
    // while setting it does.
    if (cells[12] == "X") {
        set_text(blocking_note_value, "");
        cells[12] = "";
    } else {
        if (md_ask("Sperrvermerk setzen",
                   "Sperrvermerk wird gesetzt und PKV-Abrechnung unterbleibt!\r\nSoll der Sperrvermerk gesetzt werden?") != 1) {
            md_wait("Setzen Sperrvermerk abgebrochen!");
            return 1;
        }
        set_text(blocking_note_value, "X");
        cells[12] = "X";
    }
    app_init_record(dd_abr);
    // The year is not among the shown columns, and the receipt number alone is not the full key.
    set_field_number(dd_abr, abr::bel_kj, m21_row_receipt_year(row));
    set_field_number(dd_abr, abr::bel_nr, wolm::__num_val(trimmed(cells[3]).c_str()));
    if (!md_read(dd_abr)) {
        md_wait("Fehler");
        return 1;
    }
    // The receipt's note and its positions' are one whole save.
    whole_save save;
    // The lock comes before the field is changed, so a refusal leaves the stored receipt and the
    // shown row as they were.
    if (!save.receipt_locked())
        return 1;
    set_field(dd_abr, abr::sperr_s, text_of(blocking_note_value));
    if (!md_write(dd_abr)) {
        md_statement_error(" bei write <abr>!");
        // Marked as failed instead of returning, so that finish() below ends the save on this path
        // too.
        save.fail();
    } else {
        // 850 takes the receipt's key from ABR and the note from blocking_note_value, both of
        // which are set by now.
        app_call(850);
    }
    // The row is redrawn only after the save has succeeded, so the list does not show a note that
    // was not stored.
    if (!save.finish())
        return 1;
    text.clear();
    for (std::size_t n = 0; n < cells.size(); ++n)
        text += (n ? ";" : "") + cells[n];
    md_set_row(row, text);
    const wolm::pool_frame frame;
    // The list is put back on the changed row before the key-down is queued, so that the key acts
    // from there.
    wolm::__lst_array_set_position(0, row, wolm::__str_temp(""));
    wolm::key_push_priority_code(wolm::key_down);
    return 1;
}

} // namespace

void m21_open_receipts_register()
{
    // 629 and 850 are reached by app_call and 630 through the event binding, so all three need
    // their numbers registered before the list is opened.
    app_register_routine(195, &m21_list_open_receipts);
    app_register_routine(629, &m21_own_share_year);
    app_register_routine(630, &m21_set_blocking_note);
    app_register_routine(850, &abr_positions_set_blocking_note);
}

} // namespace qz4
