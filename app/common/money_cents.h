#pragma once
// Amounts in whole cents, so that sums are exact:
// taken from and put into numeric record fields with two decimals, and the
// list text "1.234,56" written and read back without the process locale.
#include <cstdint>
#include <optional>
#include <string>

namespace qz4 {

// x as whole hundredths (12,34 -> 1234; a rate of 33,33 % -> 3333), half
// away from zero: exact for the values of fields with at most two decimals
// (0,29 x 100 is 28,999999999999996 in binary). |x| below 10^13.
int64_t md_hundredths(double x);

// The double nearest to hundredths / 100.
double md_of_hundredths(int64_t hundredths);

// The field's value in cents (rounded half away from zero).
int64_t md_cents_of_field(int file, int field);
void md_set_field_cents(int file, int field, int64_t cents);

// "1.234,56": decimal comma, "." between thousands, right-aligned in
// `width` characters (no padding when the text is longer).
std::string md_money_text(int64_t cents, int width = 0);

// The cents of such a text: blanks around it and the "." removed, "," the
// decimal mark, at most two decimals; nothing for any other text.
std::optional<int64_t> md_cents_of_text(const std::string& text);

} // namespace qz4
