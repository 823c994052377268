#pragma once
// The rows of the receipt's tariff contributions (M28): per tariff of the
// person's PKV contract the monthly and waiting contributions and, for the
// receipt's calendar year, the invoice total and the expected PKV benefit
// of the receipts booked on the tariff.
#include <cstdint>
#include <string>

namespace qz4 {

// The invoice total and benefit of a tariff in one year, in cents.
struct tariff_year_sums {
    int64_t invoice = 0, benefit = 0;
};

// One receipt counted: billing type "KOERS" adds its amount less the aid
// office's refund to the benefit, "BEIHI" its PKV rate (in hundredths of
// a percent) of the amount, rounded to cents half away from zero; both add
// the amount to the invoice total. Other billing types add nothing.
void tariff_add_receipt(tariff_year_sums& sums, const std::string& billing_type, int64_t amount, int64_t aid_refund,
                        int64_t pkv_rate_hundredths);

// A tariff's row: marker ("\3" for the receipt's own service kind, else
// empty) and tariff, statutory kind, monthly and waiting contribution,
// year invoice total and benefit (10 wide), designation.
struct tariff_row_values {
    std::string marker, tariff, statutory_kind, designation;
    int64_t monthly = 0, waiting = 0;
    tariff_year_sums year;
};
std::string tariff_row(const tariff_row_values& v);

// The sum row: "Summe;;" and the four column sums, the invoice totals 12
// wide.
std::string tariff_sum_row(int64_t monthly, int64_t waiting, const tariff_year_sums& year);

// Cell n (from 1) of a row, the colour marker of its first cell taken off.
std::string tariff_row_cell(const std::string& row, int n);

} // namespace qz4
