#pragma once
// The refund arithmetic in whole cents: an amount is a count of cents, a
// rate a count of hundredths of a percent (as the rate fields hold it with
// two decimals), so a product of amount and rate is exact and its cents
// come out by one rounding rule.
#include <cstdint>
#include <vector>

namespace qz4 {

// rate % of amount, rounded half away from zero to the cent (ROUND).
int64_t percent_rounded(int64_t cents, int64_t rate_hundredths);

// rate % of amount as a two-decimal field stores it: further digits cut
// toward zero.
int64_t percent_cut(int64_t cents, int64_t rate_hundredths);

// The amount of which `cents` is rate %: cents x 100 / rate, rounded half
// away from zero; 0 for rate 0.
int64_t base_of_percent(int64_t cents, int64_t rate_hundredths);

// `total` cents split in proportion to `weights` by the largest-remainder
// rule: each share is the exact proportion total x weight / sum of weights
// rounded down, and the cents still missing go one each to the shares with
// the largest remainders (the earlier one first on a tie). The shares add
// up to `total`; each lies within a cent of its exact proportion. All
// shares are 0 when the weights add up to 0.
std::vector<int64_t> largest_remainder_shares(int64_t total, const std::vector<int64_t>& weights);

} // namespace qz4
