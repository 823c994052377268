#pragma once
// Prices as exact decimals: an amount is a whole number of units of
// 10^-decimals (cents for 2 decimals, millionths for 6), read from and
// written to the field digits of the record fields without passing through
// binary floating point, so a cent is never lost or gained by rounding.
//
// Rounding is half away from zero, as the program's ROUND does it, but on
// the exact quotient.
#include <cstdint>
#include <string>

namespace qz4 {

// The units of a field-digits text (right-aligned digits, "-" in the first
// place when negative); blanks count as zeros.
int64_t digits_units(const std::string& digits);

// units as a field-digits text of exactly width places; "" when it does
// not fit (a negative value needs one place more for its "-").
std::string units_digits(int64_t units, int width);

// numerator / denominator rounded half away from zero; 0 for a zero
// denominator.
int64_t round_quotient(__int128 numerator, __int128 denominator);

// The units of a program number with the given decimals: the nearest
// whole number of units, which is the value the user typed for numbers
// typed with at most that many decimals.
int64_t number_units(double x, int decimals);

// VAL of a text as units of the given decimals: leading blanks, an
// optional sign, digits, optionally "." and digits; the text ends at the
// first other character; decimals beyond the given ones are dropped (as
// storing into a field drops them). "" and texts without digits give 0.
int64_t text_units(const std::string& text, int decimals);

// STR$ of units: the shortest decimal text, "." as the point, trailing
// zeros dropped, "0" before the point of values below 1; no leading blank.
std::string units_text(int64_t units, int decimals);

// The unit price of a price period in millionths: the total price (cents)
// divided by the count and then by the factor (millionths), rounded to six
// decimals. A count of 0 counts as 1; a factor of 0 gives 0.
int64_t unit_price_micro(int64_t total_cents, int64_t count, int64_t factor_micro);

// The points of a unit price at a point value of the fee-schedule table
// (cents per point, millionths): unit price / point value x 100, rounded
// to whole points; 0 when either is not above 0.
int64_t points_of_unit_price(int64_t unit_price_micro, int64_t point_value_cent_micro);

// The price of points at a point value in euros per point (millionths),
// rounded to cents.
int64_t cents_of_points(int64_t points, int64_t point_value_euro_micro);

} // namespace qz4
