#pragma once
// The money rules of receipts and refunds in whole cents.
//
// A share of an amount by a rate in percent, less what was refunded
// already, computed in binary floating point lies a hair beside the exact
// half cent where the exact result has one (23,51 x 50 % - 12,34 is
// -0,585, the product of the doubles -0,58499999...), and ROUND then goes
// the wrong way, because its correction is scaled to the result, not to the
// operands. Here the operands are taken as whole hundredths, the arithmetic
// is done in integers and the result is rounded half away from zero to the
// cent: it is the exact decimal result, rounded as the aid office rounds.
//
// Operands are values of record fields or cells with at most two decimals
// (amounts, rates in percent); each is taken as whole hundredths
// (md_hundredths), which is exact for them.
#include <cstdint>

namespace qz4 {

// numerator / denominator rounded half away from zero; denominator not 0.
int64_t quotient_rounded(int64_t numerator, int64_t denominator);

// rate % of amount, less `refunded`, rounded half away from zero to the
// cent. Operands beyond 10^9 (a rate beyond 10^5 %), which no record field
// holds, are rounded by ROUND on the doubles instead.
int64_t share_less_cents(double rate, double amount, double refunded);
double share_less(double rate, double amount, double refunded);

// What remains of an amount after two refunds, in whole cents.
double amount_less(double amount, double first, double second);

} // namespace qz4
