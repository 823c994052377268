#pragma once
// Dates as text: DD.MM.YY and DD.MM.YYYY forms, the entry order of masks,
// and today's date and the clock time of the local clock.
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

// The order in which masks take and show dates: 1 day, month, year (the
// only order the application uses; it sets it at start-up). Stored dates
// are always year first.
extern int32_t date_mode;

// DD.MM.YY (8 characters) gives yymmdd, DD.MM.YYYY (10) gives yyyymmdd:
// the day is read from characters 1-2, the month from 4-5, the year from 7
// on, each as an integer; the separators are not checked. An empty text
// gives 0, any other length -1.
int32_t __dat_text_to_int(const str_obj* text);

// A pool temporary: an eight-digit date as DD.MM.YYYY, a six-digit one as
// DD.MM.YY. 0 gives "00.00.00" with flag 1, empty_str with flag 0 and
// "00.00.0000" with any other flag. Negative values and values of
// 100000000 and more give empty_str (as does a full pool).
str_obj* __dat_int_to_text(int32_t date, int32_t flag);

// Turns a digit buffer between the stored year-first order and the
// day-first entry order, in place. Six digits: the first and last pairs
// change places (either direction). Eight digits: direction 1 turns
// yyyymmdd into ddmmyyyy, any other ddmmyyyy into yyyymmdd. Result 1.
int32_t __dat_convert_order(char* digits, int32_t digit_count, int32_t direction);

// The local date and time the runtime works with.
struct local_now {
    int32_t year;  // four digits
    int32_t month;
    int32_t day;
    int32_t hour;
    int32_t minute;
    int32_t second;
};

// Fixes "now" to *fixed (tests and demonstrations); null returns to the
// system clock's local time.
void dat_set_now(const local_now* fixed);
// The current local date and time (the fixed one when set).
local_now dat_now();

// Today as DD.MM.YY (flag 1) or DD.MM.YYYY into buf (11 bytes). Result 1.
int32_t __dat_today_text(char* buf, int32_t flag);

// The runtime's clock-time string (8 characters), rewritten with the
// current local time as HH:MM:SS. The object lives for the whole run.
str_obj* __dat_time_text();

} // namespace wolm
