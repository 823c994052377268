#pragma once
// Completing a date typed with fewer than all its digits.
//
// The year is completed from today's date, so that a receipt typed as
// 15.03.21 is dated 2021, not 1921:
//   day and month only       -> the current year
//   one year digit           -> that year of the current decade
//   two year digits          -> the year of the hundred years that end ten
//                               years after today (in 2026: 00-36 are
//                               2000-2036, 37-99 are 1937-1999)
#include "runtime/date_text.h"

namespace wolm {

// The four-digit year of a typed two-digit year.
int msk_entry_year(int two_digits, const local_now& today);

// Completes an eight-digit date value in entry order (order as date_mode:
// 1 day-month-year, 2 month-day-year, 3 year first) that was typed with
// `typed` digits and then right-aligned. Values that are not eight digits,
// all zero, or not right-aligned (not starting with "00") stay as they are.
// 1 when the value was completed, 0 otherwise.
int msk_complete_date(char* value, int typed, int order, const local_now& today);

// A date held in a number variable (0 = none) is edited and shown through
// its digits; for 0 they become blanks, as the text of an empty date is,
// so that the empty date is no date "00000000" of year 0. Other types and
// values: nothing.
void msk_blank_empty_date(char type, double value, char* digits, int width);

} // namespace wolm
