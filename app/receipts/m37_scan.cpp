// The household scan and the rows of the navigator's lists.
#include "app/receipts/m37_scan.h"

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/app_toolkit.h"
#include "app/frame/prog_vars.h"
#include "runtime/num_format.h"
#include "runtime/str_obj.h"

namespace qz4 {

// Walks one household's receipts in key order and turns receipts into list text. household_scan
// positions ABR, filters the records through household_receipt_counts and adds up count and sum;
// its callback sees the current receipt in the ABR variables. household_row reads those same
// variables, so it must run while the wanted receipt is loaded, for instance inside the callback.
household_list_choice household_choice;

namespace {

constexpr int household_key = 6;  // QZ4.NR + BHE.BER$ + RE.DAT

double receipt(int field) { return field_number(dd_abr, field); }

// Copies the text out, so that it outlives the pool frame its source may belong to; a null pointer
// or null data gives an empty string.
std::string text_of(const wolm::str_obj* t)
{
    return t && t->data ? std::string(t->data, static_cast<std::size_t>(t->len)) : std::string();
}

std::string date_text(double date) { return md_date_shown(static_cast<long>(date)); }

} // namespace

bool household_receipt_counts(household_kind kind, double invoice_date, double paid_date, double aid_refund,
                              double pkv_refund, int reference_year)
{
    // The division drops month and day: 20211231 gives 2021, which fails against reference year
    // 2022, while 20220101 passes.
    if (static_cast<long>(invoice_date) / 10000 < reference_year)
        return false;
    if (kind == household_kind::open_receipts)
        return paid_date == 0;
    // Zero stands for not recorded, so one missing refund is enough, and a receipt whose refund
    // really is 0 keeps counting.
    return aid_refund == 0 || pkv_refund == 0;
}

int household_reference_year() { return static_cast<int>(md_today() / 10000) - 2; }

household_count household_scan(household_kind kind, const std::function<void(int)>& counted, int most)
{
    household_count result;
    const double household = field_number(dd_bempf, bempf::bnr);
    app_init_record(dd_abr);
    set_field_number(dd_abr, abr::qz4_nr, household);
    set_field(dd_abr, abr::bhe_ber_s, "");
    set_field_number(dd_abr, abr::re_dat, 0);
    household_choice = household_list_choice{};
    if (!md_start(dd_abr, household_key))
        return result;
    result.found = true;
    const int reference_year = household_reference_year();
    const double first_counted_date = static_cast<double>(reference_year) * 10000 + 101;
    KJ = reference_year;
    while (receipt(abr::qz4_nr) == household) {
        // Key 6 sorts each family member's receipts by invoice date: an
        // older receipt is followed by the member's older ones, so the scan
        // goes on at the member's first receipt of the reference year.
        if (receipt(abr::re_dat) < first_counted_date) {
            // Only the date changes and the family code stays, so START skips the member's older
            // receipts, for example to 20220101. If the member has none from then on, it lands on
            // a later key and the loop condition tests the person again.
            set_field_number(dd_abr, abr::re_dat, first_counted_date);
            if (!md_start(dd_abr, household_key))
                break;
            continue;
        }
        if (household_receipt_counts(kind, receipt(abr::re_dat), receipt(abr::re_zah_dat), receipt(abr::bh_erst),
                                     receipt(abr::pv_erst), reference_year)) {
            ++result.count;
            result.sum += receipt(abr::re_netto);
            if (counted)
                counted(result.count);
            // The count is at least 1 here, so the default most of 0 never matches and the scan
            // runs to its end.
            if (result.count == most)
                break;
        }
        if (!md_next(dd_abr, household_key))
            break;
    }
    return result;
}

std::string household_amount(double x, int width)
{
    const wolm::pool_frame frame;
    return text_of(wolm::__num_format(x, width, 2, wolm::__str_temp(","), wolm::__str_temp("."), 0, 1));
}

std::string household_row(const std::string& first_name, const std::string& provider, bool with_kind)
{
    const double open = receipt(abr::re_netto) - receipt(abr::bh_erst) - receipt(abr::pv_erst);
    std::string row = md_number_text(receipt(abr::bel_kj)) + ";" + md_number_text(receipt(abr::bel_nr)) + ";" +
                      md_number_text(receipt(abr::abr_kj)) + ";" + md_number_text(receipt(abr::nr)) + ";" +
                      field_text(dd_abr, abr::bhe_ber_s) + ";" + first_name + ";" +
                      household_amount(receipt(abr::re_netto)) + ";" + household_amount(receipt(abr::bh_erst)) + ";" +
                      household_amount(receipt(abr::pv_erst)) + ";" + household_amount(open) + ";" +
                      date_text(receipt(abr::re_zahziel)) + ";" + date_text(receipt(abr::re_dat)) + ";" + provider;
    // Appended last, so the thirteen columns before it keep their places either way.
    if (with_kind)
        row += ";" + field_text(dd_abr, abr::lei_art_s);
    return row;
}

std::string household_total_row(int count, double sum)
{
    // The sum lands in column 7, where household_row puts the invoice amount.
    return ";;Anzahl;" + std::to_string(count) + ";;Summe;" + household_amount(sum, 12) + ";";
}

} // namespace qz4
