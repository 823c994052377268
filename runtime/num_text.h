#pragma once
// The 15-significant-digit number text: how the program shows a number when
// no picture is given (STR$, numbers joined into texts, stored number
// variables of kind 3).
//
// The text never has an exponent form: 1e20 is a 1 and twenty zeros, and
// fractions are written with at most 15 characters after the decimal point.
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

// The significant digits of a non-zero finite number, as a conversion to 15
// significant digits gives them (rounded at the 15th digit).
struct num_digits {
    char digit[15];    // '0'..'9', digit[0] is never '0'
    int32_t exponent;  // position of the decimal point: value = 0.d0d1d2... * 10^exponent
    bool negative;
};

// Splits x into its digits. Precondition: x is finite and not zero.
void num_split_digits(double x, num_digits* out);

// Longest text num_text15 writes, terminating NUL included (sign, 309
// integer digits, point and 15 fraction characters, with room to spare).
constexpr int32_t num_text_size = 400;

// Writes the number text of x into out (at least num_text_size bytes) and
// returns its length. flag 1 puts a blank before non-negative numbers.
// 0 (and a value that is not finite) gives "0" (" 0" with flag 1); a
// negative value below one keeps the form "-.5".
int32_t num_text15(int32_t flag, double x, char* out);

// The number text as a pool temporary; empty_str when the pool is full.
str_obj* __num_str(int32_t flag, double x);

} // namespace wolm
