#pragma once
// Numbers read from text and integers written into buffers.
#include <cstdint>

namespace wolm {

// VAL: the number at the start of a plain text. The text counts only up to
// its first letter (A-Z, a-z); then leading blanks, an optional sign, digits
// and one "." with fraction digits are read, and anything else ends the
// number. No number gives 0: "1e5" gives 1, "12abc" 12, " -3.5" -3.5,
// "1,5" 1. The decimal point is always "." whatever the system's locale.
double __num_val(const char* text);

// The value of the first n characters of digits, the last d of them being
// decimals ("12345", 5, 2 gives 123.45), into *out. A leading "-" (field
// digits of a negative value) or leading blanks are honoured. n is at most
// 126 (longer texts are cut to 126 characters); d is cut to n. Result 1.
int32_t __num_digits_to_double(const char* digits, int32_t n, int32_t d, double* out);

// v in decimal, "-" first when negative, NUL-terminated into buf (at least
// 12 bytes). Result 0. The two are the same function under two names.
int32_t __num_itoa(int32_t v, char* buf);
int32_t __num_itoa2(int32_t v, char* buf);

// Exactly n characters into buf (at least n + 1 bytes): the last n digits of
// |v| zero-padded on the left, the first replaced by "-" when v is negative
// (5, 2 gives "05"; 123, 2 gives "23"; -5, 3 gives "-05"). n <= 0 gives an
// empty text. Result 0. The two are the same function under two names.
int32_t __num_itoa_width(int32_t v, char* buf, int32_t n);
int32_t __num_itoa_width2(int32_t v, char* buf, int32_t n);

} // namespace wolm
