// The rows of the receipt's tariff contributions.
#include "app/receipts/receipt_tariff_rows.h"

#include "app/frame/md_lists.h"
#include "app/common/money_cents.h"

namespace qz4 {

namespace {

constexpr int amount_width = 10, total_width = 12;
constexpr int64_t hundredths_of_cents = 10000;  // rate in 1/100 % × amount in cents

std::string amount(int64_t cents, int width = amount_width) { return md_money_text(cents, width); }

} // namespace

void tariff_add_receipt(tariff_year_sums& sums, const std::string& billing_type, int64_t amount_cents,
                        int64_t aid_refund, int64_t pkv_rate_hundredths)
{
    if (billing_type == "KOERS") {
        sums.benefit += amount_cents - aid_refund;
    } else if (billing_type == "BEIHI") {
        const int64_t twice = 2 * pkv_rate_hundredths * amount_cents;
        // Half away from zero: with both sides doubled, half a divisor can be added as a whole
        // number, carrying the sign of the product. A rate of 30.00 % (3000) on 3335 cents gives
        // 20010000, plus 10000 is 20020000, over 20000 is 1001 cents, where the exact value is
        // 1000.5.
        sums.benefit += (twice + (twice < 0 ? -hundredths_of_cents : hundredths_of_cents)) / (2 * hundredths_of_cents);
    } else {
        // Leaves before the invoice total is raised, so an uncounted receipt changes neither sum.
        return;
    }
    sums.invoice += amount_cents;
}

std::string tariff_row(const tariff_row_values& v)
{
    return v.marker + v.tariff + ";" + v.statutory_kind + ";" + amount(v.monthly) + ";" + amount(v.waiting) + ";" +
           amount(v.year.invoice) + ";" + amount(v.year.benefit) + ";" + v.designation;
}

std::string tariff_sum_row(int64_t monthly, int64_t waiting, const tariff_year_sums& year)
{
    return "Summe;;" + amount(monthly) + ";" + amount(waiting) + ";" + amount(year.invoice, total_width) + ";" +
           amount(year.benefit);
}

std::string tariff_row_cell(const std::string& row, int n)
{
    // The size test comes first to keep both indexes in range; a shorter row passes unchanged.
    const bool marked = row.size() >= 2 && row[0] == '\\' && row[1] >= '0' && row[1] <= '9';
    return md_cell(marked ? row.substr(2) : row, n);
}

} // namespace qz4
