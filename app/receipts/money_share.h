#pragma once
// The money rules of receipts and refunds in whole cents.
//
// A share of an amount by a rate in percent, less what was refunded
// already, computed in binary floating point lies a hair beside the exact
// half cent where the exact result has one (23,51 x 50 % - 12,34 is
// -0,585, the product of the doubles -0,58499999...), and ROUND then goes
// the wrong way, because its correction is scaled to the result, not to the
// operands. Here an amount is a count of cents and a rate a count of
// hundredths of a percent (as the fields hold them with two decimals), the
// arithmetic is done in integers and the result is rounded half away from
// zero to the cent: it is the exact decimal result, rounded as the aid
// office rounds.
//
// Operands given as doubles are values of record fields or cells with at
// most two decimals; each is taken as whole hundredths (md_hundredths),
// which is exact for them.
#include <cstdint>
#include <vector>

namespace qz4 {

// rate % of `cents`, less `refunded_cents`, rounded half away from zero to
// the cent. With no refund it is the rate's share of the amount (ROUND).
int64_t cents_share_less(int64_t cents, int64_t rate_hundredths, int64_t refunded_cents);

// The same over field values. Operands beyond 10^9 (a rate beyond 10^5 %),
// which no record field holds, are rounded by ROUND on the doubles instead.
int64_t share_less_cents(double rate, double amount, double refunded);
double share_less(double rate, double amount, double refunded);

// rate % of amount as a two-decimal field stores it: further digits cut
// toward zero.
int64_t percent_cut(int64_t cents, int64_t rate_hundredths);

// The amount of which `cents` is rate %: cents x 100 / rate, rounded half
// away from zero; 0 for rate 0.
int64_t base_of_percent(int64_t cents, int64_t rate_hundredths);

// What remains of an amount after two refunds, in whole cents.
double amount_less(double amount, double first, double second);

// `total` cents split in proportion to `weights` by the largest-remainder
// rule: each share is the exact proportion total x weight / sum of weights
// rounded down, and the cents still missing go one each to the shares with
// the largest remainders (the earlier one first on a tie). The shares add
// up to `total`; each lies within a cent of its exact proportion. All
// shares are 0 when the weights add up to 0.
std::vector<int64_t> largest_remainder_shares(int64_t total, const std::vector<int64_t>& weights);

} // namespace qz4
