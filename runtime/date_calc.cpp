/*
 * Does date arithmetic by turning dates into consecutive day numbers, calculating there and
 * turning the result back. Both date forms are first brought to the eight-digit numbering by
 * full_day_number_of, which also rejects dates that do not exist, so sums, differences, weekdays
 * and weeks need no separate code for six digits. Whether a date exists is decided by the round
 * trip in __dat_day_number, without a table of month lengths. No state is kept between calls.
 */
#include "runtime/date_calc.h"

#include "runtime/date_read_int.h"

namespace wolm {

namespace {

struct ymd {
    int64_t year;  // four digits
    int64_t month;
    int64_t day;
};

int64_t four_digit_year(int64_t two_digit_year)
{
    return two_digit_year < 50 ? 2000 + two_digit_year : 1900 + two_digit_year;
}

// trunc(Y' * 365.25) + trunc(M' * 30.6001) + D in exact integer arithmetic.
int64_t full_day_number(int64_t day, int64_t month, int64_t year)
{
    // The year is counted from March, with January and February as months 14 and 15 of the year
    // before, so the leap day falls at the end. 1 January 1950 gives 711872 + 428 + 1 = 712301.
    int64_t y = year;
    int64_t m = month + 1;
    if (month == 1 || month == 2) {
        y = year - 1;
        m = month + 13;
    }
    return (y * 1461) / 4 + (m * 306001) / 10000 + day;
}

// The date of a day number of the eight-digit numbering.
ymd date_of_full(int64_t n)
{
    // year' = trunc((N - 122.1) / 365.25), m' = trunc(R / 30.6001), exactly.
    int64_t year_x = (20 * n - 2442) / 7305;
    int64_t rest = n - (year_x * 1461) / 4;
    int64_t month_x = (rest * 10000) / 306001;
    ymd d;
    d.day = rest - (month_x * 306001) / 10000;
    // month_x is the month plus one, with 14 and 15 for January and February, which belong to the
    // following calendar year.
    d.month = month_x > 13 ? month_x - 13 : month_x - 1;
    d.year = d.month < 3 ? year_x + 1 : year_x;
    return d;
}

bool is_date_value(int32_t date)
{
    return date > 0 && date < 100000000;
}

bool is_eight_digit(int32_t date)
{
    return date > 999999;
}

// The full day number of a date_int, or -1 when it is no existing date.
int64_t full_day_number_of(int32_t date)
{
    if (!is_date_value(date))
        return -1;
    int32_t count = is_eight_digit(date) ? 8 : 6;
    int32_t n = __dat_day_number(count, date % 100, date / 100 % 100, date / 10000);
    if (n == date_invalid)
        return -1;
    // Six-digit numbers are shifted back up, so that both forms can be subtracted from each other.
    return count == 6 ? static_cast<int64_t>(n) + six_digit_day_offset : n;
}

int32_t weekday_of_full(int64_t n)
{
    // The 5 aligns the remainder with Monday = 1: day 712301 gives 712306 % 7 = 0, a Sunday.
    int32_t w = static_cast<int32_t>((n + 5) % 7);
    return w == 0 ? 7 : w;
}

// Weeks counted from the Monday after 1 January of year: day n lies in
// week 0 when it comes before the first Monday of a year that starts on a
// Friday to Sunday.
int32_t week_counted_in(int64_t year, int64_t n)
{
    int64_t jan1 = full_day_number(1, 1, year);
    int32_t w = weekday_of_full(jan1);
    // When 1 January falls on Monday to Thursday, its days up to the next Monday are already week
    // 1; otherwise they are week 0. The counter runs one ahead of the week returned.
    int32_t counter = w >= 5 ? 1 : 2;
    int64_t monday = jan1 + (8 - w);
    while (n >= monday) {
        ++counter;
        monday += 7;
    }
    return counter - 1;
}

int32_t text_length_up_to(const char* text, int32_t n)
{
    int32_t len = 0;
    while (len < n && text[len] != 0)
        ++len;
    return len;
}

} // namespace

int32_t __dat_day_number(int32_t digit_count, int32_t day, int32_t month, int32_t year)
{
    int64_t full_year = year;
    if (digit_count == 6) {
        if (year < 0 || year > 99)
            return date_invalid;
        full_year = four_digit_year(year);
    }
    int64_t n = full_day_number(day, month, full_year);
    // A date that does not exist comes back as another one: 31 April has the same number as 1 May,
    // so the comparison fails.
    ymd back = date_of_full(n);
    if (back.day != day || back.month != month || back.year != full_year)
        return date_invalid;
    if (digit_count == 6)
        n -= six_digit_day_offset;
    if (n < -2147483647 || n > 2147483647)
        return date_invalid;
    return static_cast<int32_t>(n);
}

int32_t __dat_add_diff(int32_t mode, int32_t d1, int32_t n)
{
    int64_t n1 = full_day_number_of(d1);
    if (mode != 1) {
        int64_t n2 = full_day_number_of(n);
        if (n1 < 0 || n2 < 0)
            return date_diff_invalid;
        return static_cast<int32_t>(n1 - n2);
    }
    if (n1 < 0)
        return date_invalid;
    ymd r = date_of_full(n1 + n);
    // A six-digit date keeps its form while two digits can name the year: 991231 plus 1 day gives
    // 101, that is 1 January 2000. 500101 minus 1 day gives 19491231.
    if (!is_eight_digit(d1) && r.year >= 1950 && r.year <= 2049)
        return static_cast<int32_t>((r.year % 100) * 10000 + r.month * 100 + r.day);
    // Outside 1000-9999 the value would read as another date or none.
    if (r.year < 1000 || r.year > 9999)
        return date_invalid;
    return static_cast<int32_t>(r.year * 10000 + r.month * 100 + r.day);
}

int32_t __dat_weekday(int32_t date)
{
    int64_t n = full_day_number_of(date);
    return n < 0 ? date_invalid : weekday_of_full(n);
}

int32_t __dat_week_of_year(int32_t date)
{
    int64_t n = full_day_number_of(date);
    if (n < 0)
        return date_invalid;
    int64_t year = is_eight_digit(date) ? date / 10000 : four_digit_year(date / 10000);
    int32_t week = week_counted_in(year, n);
    // The last days of December belong to week 1 when the next 1 January is a Thursday or earlier:
    // 31 December 2024 counts as 53 and becomes 1.
    if (week == 53 && weekday_of_full(full_day_number(1, 1, year + 1)) <= 4)
        week = 1;
    // Days before the first week take the last week of the year before: 1 January 2021 is
    // recounted as 31 December 2020, week 53.
    if (week == 0)
        week = week_counted_in(year - 1, full_day_number(31, 12, year - 1));
    return week;
}

int32_t __dat_validate(const char* digits, int32_t digit_count)
{
    int32_t len = text_length_up_to(digits, digit_count);
    // Tested before the length, so an empty or blank text passes as the empty date even when it is
    // shorter than digit_count.
    if (dat_read_int(digits, len) == 0)
        return 1;
    if (len < digit_count)
        return -1;
    int32_t year_len = digit_count == 8 ? 4 : 2;
    int32_t year = dat_read_int(digits, year_len);
    int32_t month = dat_read_int(digits + year_len, 2);
    int32_t day = dat_read_int(digits + year_len + 2, 2);
    return __dat_day_number(digit_count, day, month, year) == date_invalid ? -1 : 1;
}

} // namespace wolm
