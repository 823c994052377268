// Shares of amounts in whole cents, exact to the decimal half cent.
#include "app/receipts/money_share.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "app/common/money_cents.h"
#include "app/prices/price_decimal.h"
#include "runtime/num_round.h"

namespace qz4 {

namespace {

// Bounds within which a field value converts to whole hundredths exactly.
constexpr double largest_amount = 1e9;
constexpr double largest_rate = 1e5;

constexpr int64_t hundredths_per_whole = 100 * 100;  // percent and its two decimals

// numerator / denominator rounded toward minus infinity (denominator > 0).
__int128 floor_quotient(__int128 numerator, __int128 denominator)
{
    __int128 q = numerator / denominator;
    if (numerator % denominator != 0 && numerator < 0)
        --q;
    return q;
}

} // namespace

int64_t cents_share_less(int64_t cents, int64_t rate_hundredths, int64_t refunded_cents)
{
    // rate/100 x amount in ten-thousandths of a cent, less the refund in
    // the same unit.
    const __int128 exact = static_cast<__int128>(cents) * rate_hundredths -
                           static_cast<__int128>(refunded_cents) * hundredths_per_whole;
    return round_quotient(exact, hundredths_per_whole);
}

int64_t share_less_cents(double rate, double amount, double refunded)
{
    if (!(std::fabs(rate) < largest_rate && std::fabs(amount) < largest_amount &&
          std::fabs(refunded) < largest_amount))
        return md_hundredths(wolm::__num_round(-2, rate * amount / 100 - refunded));
    return cents_share_less(md_hundredths(amount), md_hundredths(rate), md_hundredths(refunded));
}

double share_less(double rate, double amount, double refunded)
{
    return md_of_hundredths(share_less_cents(rate, amount, refunded));
}

int64_t percent_cut(int64_t cents, int64_t rate_hundredths)
{
    return static_cast<int64_t>(static_cast<__int128>(cents) * rate_hundredths / hundredths_per_whole);
}

int64_t base_of_percent(int64_t cents, int64_t rate_hundredths)
{
    return round_quotient(static_cast<__int128>(cents) * hundredths_per_whole, rate_hundredths);
}

double amount_less(double amount, double first, double second)
{
    return md_of_hundredths(md_hundredths(amount) - md_hundredths(first) - md_hundredths(second));
}

std::vector<int64_t> largest_remainder_shares(int64_t total, const std::vector<int64_t>& weights)
{
    std::vector<int64_t> shares(weights.size(), 0);
    __int128 sum = std::accumulate(weights.begin(), weights.end(), static_cast<__int128>(0));
    if (sum == 0)
        return shares;
    // With a negative sum the proportions are the same over the negated
    // weights and sum.
    const int sign = sum < 0 ? -1 : 1;
    sum *= sign;
    std::vector<__int128> remainders(weights.size());
    int64_t handed_out = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        const __int128 exact = static_cast<__int128>(total) * weights[i] * sign;
        const __int128 q = floor_quotient(exact, sum);
        shares[i] = static_cast<int64_t>(q);
        remainders[i] = exact - q * sum;
        handed_out += shares[i];
    }
    std::vector<size_t> order(weights.size());
    std::iota(order.begin(), order.end(), 0);
    // Largest remainder first; among equal remainders the earlier share.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return remainders[a] != remainders[b] ? remainders[a] > remainders[b] : a < b;
    });
    // The floors fall short of the total by less than one cent per share.
    for (int64_t missing = total - handed_out, k = 0; missing > 0; --missing, ++k)
        ++shares[order[static_cast<size_t>(k)]];
    return shares;
}

} // namespace qz4
