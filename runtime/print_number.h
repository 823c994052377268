#pragma once
// The text of one PRINT USING value.
//
// Without a picture the value is written as its number text and one blank
// (5 gives " 5 ", 0.5 gives " .5 ", -3 gives "-3 "). With a picture the
// number field of the item is filled: a sign place, the integer places
// right-aligned (every place "%" when the number does not fit), the point,
// the decimals cut to the field's count, a trailing sign, and the literal
// text around the field.
#include <cstdint>

#include "runtime/print_text.h"

namespace wolm {

// The value of PRINT USING: mode 1 the number x, mode 2 the integer v.
struct print_value {
    int32_t mode;
    double x;
    int32_t v;
};

// Appends the text of value for item n of picture (empty: no picture).
void print_number_format(const char* picture, int32_t n, const print_value& value, print_text* out);

} // namespace wolm
