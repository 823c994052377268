#pragma once
// field_digits: the text form of a numeric record field, and the in-memory
// form of every numeric record-field variable.
//
// Exactly `width` characters, all decimal digits, holding the value times
// 10^decimals as an integer, right-aligned and zero-filled; the decimal
// point is implied. A negative value has "-" in place of the first
// character: "-0001234" with 2 decimals stands for -12.34.
//
// The integer is the scaled value's integer part, the digits after the
// point dropped, except where rounding at the (width + 1)-th significant
// digit (the 15th for widths of 15 and more below 10^14) carries into the
// integer part: 0.29 with 2 decimals is 28.999999999999996 scaled and is
// stored as 29.
//
// A stored amount must never silently become another amount. When the
// integer part needs more places than the width (a negative value needs one
// more, for its "-"), or the value is not a number, the store reports
// "Zahl zu groß für Feldbreite <width>: <value>" as an error message and
// leaves the destination exactly as it was.
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

// Writes the field_digits text of x (width w, d decimals) and a NUL after it
// into dest, which holds at least w + 1 bytes. 1 on success; 0 after the
// overflow message, dest unchanged.
int __num_to_field_digits(double x, char* dest, int32_t w, int32_t d);

// __num_to_field_digits into the variable's buffer (grown first should it be
// smaller than w), then __str_pool_reset. The variable's len is not changed:
// numeric variables always hold exactly their width. 1, or 0 after the
// overflow message with the variable unchanged.
int __num_store_field(str_obj* var, int32_t w, int32_t d, double x);

// The digit writer without the overflow check, for number formatting, which
// shows a number too wide for its picture by its rightmost places: when the
// integer part has more than w digits only its lowest w digits are written
// (and the first replaced by "-" when negative). Returns 1 when the value
// fitted, 0 when places were lost (nothing is reported). dest holds w + 1.
int num_field_digits_lowest(double x, char* dest, int32_t w, int32_t d);

// The value of a field_digits text t with d decimals. Texts below 10
// characters are read as an integer (leading blanks skipped, an optional
// "-") and divided by 10^d; longer texts are read as the decimal number
// with the point put before their last d characters.
double __num_field_to_double(const char* t, int32_t d);

} // namespace wolm
