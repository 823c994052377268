// Shares of amounts in whole cents, exact to the decimal half cent.
#include "app/receipts/money_share.h"

#include <cmath>

#include "app/masterdata/md_money.h"
#include "runtime/num_round.h"

namespace qz4 {

namespace {

// Bounds within which rate x amount x 100 fits an int64_t with room to
// spare: 10^7 hundredths of a percent x 10^11 cents = 10^18.
constexpr double largest_amount = 1e9;
constexpr double largest_rate = 1e5;

} // namespace

int64_t quotient_rounded(int64_t numerator, int64_t denominator)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const int64_t whole = numerator / denominator, rest = numerator % denominator;
    if (2 * (rest < 0 ? -rest : rest) >= denominator)
        return numerator < 0 ? whole - 1 : whole + 1;
    return whole;
}

int64_t share_less_cents(double rate, double amount, double refunded)
{
    if (!(std::fabs(rate) < largest_rate && std::fabs(amount) < largest_amount &&
          std::fabs(refunded) < largest_amount))
        return md_hundredths(wolm::__num_round(-2, rate * amount / 100 - refunded));
    // rate/100 x amount in ten-thousandths of a cent, less the refund in
    // the same unit.
    const int64_t exact = md_hundredths(rate) * md_hundredths(amount) - md_hundredths(refunded) * 10000;
    return quotient_rounded(exact, 10000);
}

double share_less(double rate, double amount, double refunded)
{
    return md_of_hundredths(share_less_cents(rate, amount, refunded));
}

double amount_less(double amount, double first, double second)
{
    return md_of_hundredths(md_hundredths(amount) - md_hundredths(first) - md_hundredths(second));
}

} // namespace qz4
