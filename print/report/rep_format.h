#pragma once
// Formatting the values of print fields: control codes of template lines,
// numbers as digit texts of a fixed width, and pictures.
#include <string>
#include <string_view>

#include "print/report/rep_layout.h"

namespace wolm {

// Replaces the control codes 1..31 of a template line by their umlauts
// and line-drawing characters (10 stays a line feed, 26 stays 26).
void __rep_control_codes(std::string& line);

// x as n digits with d implied decimals ("-" first when negative). A value
// whose digits do not fit fills the field with "*": a number is never
// printed as another number.
std::string rep_number_digits(double x, int n, int d);

// A record field's digit text brought to n characters: a shorter one is
// right-aligned with zeros (a leading "-" moving to the front); of a
// longer one the leading zeros are dropped, and when a non-zero digit
// would be lost the field is filled with "*".
std::string rep_fit_digits(std::string_view value, int n);

// The value of a digit text: with d 0 as a decimal number, else as digits
// with d implied decimals.
double rep_text_value(std::string_view text, int d);

// The value formatted by the field's picture (type 'A', 'N' or 'D'); a
// date's digits are turned into the display order first. blank: status 3,
// the result is blanks.
std::string rep_picture(std::string value, const rep_field& f, bool blank);

} // namespace wolm
