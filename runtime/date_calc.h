#pragma once
// Date arithmetic on integer dates.
//
// A date_int is a date as an integer: eight digits yyyymmdd (1000000 up to
// 99999999) or six digits yymmdd (1 up to 999999, leading zeros implied:
// 50101 is 05-01-01); 0 means no date. The form follows from the value
// alone. Two-digit years 50-99 are 1950-1999 and 0-49 are 2000-2049.
//
// Day numbers: trunc(Y' * 365.25) + trunc(M' * 30.6001) + D with Y' = Y - 1,
// M' = M + 13 for January and February, else Y' = Y, M' = M + 1. Every
// fourth year counts as a leap year, so dates are exact from 1 March 1900
// to 28 February 2100. Six-digit dates are numbered from 1 January 1950
// (day 1), that is 712300 below the eight-digit numbering.
#include <cstdint>

namespace wolm {

constexpr int32_t date_invalid = -1;
constexpr int32_t date_diff_invalid = -999999;
// Difference between the eight-digit and the six-digit day numbering.
constexpr int32_t six_digit_day_offset = 712300;

// The day number of day.month.year, where year has two digits (digit count
// 6, pivot 50) or four (digit count 8); -1 when the date does not exist
// (31 April, 29 February of a common year, month 0 or 13, day 0).
int32_t __dat_day_number(int32_t digit_count, int32_t day, int32_t month, int32_t year);

// mode 1: d1 plus n days (n may be negative) in the form of d1; -1 when d1
// is invalid. A six-digit d1 whose result leaves 1950-2049 gives the result
// in eight digits, since two digits cannot name it.
// Any other mode: the days from n (read as a date_int) to d1, -999999 when
// either date is invalid. Six- and eight-digit dates may be mixed.
int32_t __dat_add_diff(int32_t mode, int32_t d1, int32_t n);

// 1 Monday .. 7 Sunday; -1 when invalid.
int32_t __dat_weekday(int32_t date);

// The ISO 8601 calendar week 1..53; -1 for 0, negative values and values of
// 100000000 and more.
int32_t __dat_week_of_year(int32_t date);

// 1 when the year-first digit text (yymmdd or yyyymmdd, digit_count 6 or 8)
// is the empty date (value 0) or a date that exists; -1 otherwise.
int32_t __dat_validate(const char* digits, int32_t digit_count);

} // namespace wolm
