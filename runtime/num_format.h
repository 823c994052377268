#pragma once
// Numbers formatted for masks and lists: a fixed width, a decimal
// character, a thousands separator and leading blanks, and the number
// texts stored into text variables.
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

// x formatted in exactly w characters with d decimals (a pool temporary;
// empty_str when w < 1 or the pool is full): the integer part, the decimal
// character (first byte of decimal_char, "." when empty) and d decimals,
// right-aligned. thousands_sep (first byte, none when empty) goes between
// groups of three integer digits. A negative value gets "-" in the first
// place when minus_first is set, otherwise right before its first digit.
// blank_mode 0 keeps leading zeros, non-zero turns them into blanks (the
// last integer digit stays), -1 also drops the leading blanks (the result
// is then shorter than w). A number whose digits, separators and sign need
// more places than the integer part has shows "%" in every integer place,
// like PRINT USING, instead of losing digits.
str_obj* __num_format(double x, int32_t w, int32_t d, const str_obj* decimal_char, const str_obj* thousands_sep,
                      int32_t minus_first, int32_t blank_mode);

// Cleans a number typed with separators for __num_val: mode 1 removes
// every "." and turns every "," into "." (German input); any other mode
// removes every ",". A pool temporary; empty_str when the pool is full.
str_obj* __num_strip_separators(int32_t mode, const str_obj* s);

// Stores x into the text variable v as text and puts the pool index back
// where it was on entry. kind 2: x with d decimals, the given decimal
// character and leading blanks; when that text (without its leading
// blanks) is longer than v's current text, v receives it, otherwise v
// receives x right-aligned in exactly the length of v's current text.
// kind 3: v receives the number text (__num_str(0, x)). Other kinds store
// nothing. Result 1.
int __num_to_field_text(int32_t kind, str_obj* v, double x, int32_t d, const char* decimal_char);

} // namespace wolm
