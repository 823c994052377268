#pragma once
// ROUND: decimal rounding of program numbers, half away from zero.
//
// Amounts are rounded with n = -2. Before the half test a correction of half
// a unit in the 16th significant digit is added, so that values whose binary
// form lies just below a decimal half (1.005, 2.675) round as written.
#include <cstdint>

namespace wolm {

// x rounded: n < 0 to -n decimals, n = 0 to an integer, n > 0 to a multiple
// of 10^n. n is clamped to -15..15. Never fails.
double __num_round(int32_t n, double x);

} // namespace wolm
