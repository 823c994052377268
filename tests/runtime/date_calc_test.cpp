// Day numbers, adding and subtracting days, weekday and calendar week.
#include <gtest/gtest.h>

#include <chrono>

#include "runtime/date_calc.h"

namespace wolm {
namespace {

// The first argument is the number of digits in the date's form. With 6 the year is two digits, 0
// to 49 meaning 2000 to 2049 and 50 to 99 meaning 1950 to 1999.
TEST(DateDayNumber, AcceptsExistingDatesOnly)
{
    struct Case {
        int32_t count, day, month, year;
        bool exists;
    };
    // The rule takes every fourth year as a leap year, so 29.2.1900 and 29.2.2100 count as
    // existing although the Gregorian calendar lacks them. Year 1 in six digits is 2001, which has
    // no 29 February, and year 100 doesn't fit two digits.
    const Case cases[] = {
        {8, 29, 2, 2000, true},  {8, 29, 2, 2001, false}, {6, 29, 2, 0, true},
        {8, 29, 2, 1900, true},  {8, 29, 2, 2100, true},  {8, 31, 4, 2020, false},
        {8, 30, 4, 2020, true},  {8, 1, 0, 2020, false},  {8, 1, 13, 2020, false},
        {8, 0, 5, 2020, false},  {8, 31, 12, 1999, true}, {6, 31, 12, 99, true},
        {6, 29, 2, 1, false},    {6, 1, 1, 100, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(__dat_day_number(c.count, c.day, c.month, c.year) != date_invalid, c.exists)
            << c.day << "." << c.month << "." << c.year;
    // Six-digit dates count from 1 January 1950, eight-digit ones 712300 higher.
    EXPECT_EQ(__dat_day_number(6, 1, 1, 50), 1);
    EXPECT_EQ(__dat_day_number(8, 1, 1, 1950), 712301);
    // The same day in both forms differs by exactly this constant, so numbers from the two forms
    // must not be mixed without it.
    EXPECT_EQ(__dat_day_number(8, 1, 1, 2000) - __dat_day_number(6, 1, 1, 0), six_digit_day_offset);
}

TEST(DateAddDiff, AddsDaysAcrossMonthsYearsAndCenturies)
{
    struct Case {
        int32_t date, days, expected;
    };
    // Dates are packed as year, month, day, and leading zeros vanish in the integer: 101 is
    // 000101, the first of January 2000. 366 days from 20240115 give the same day a year later
    // because 29.02.2024 lies between. The empty date 0, a day that doesn't exist and a nine-digit
    // number all give date_invalid.
    const Case cases[] = {
        {991231, 1, 101},            // 31.12.99 + 1 = 01.01.00
        {19991231, 1, 20000101},
        {20000301, -1, 20000229},
        {20010301, -1, 20010228},
        {101, -1, 991231},
        {20240115, 366, 20250115},
        {20240229, 365, 20250228},
        {19000301, 73048, 21000228},  // the whole exact range
        {20000101, 0, 20000101},
        {0, 1, date_invalid},
        {20000230, 1, date_invalid},
        {100000000, 1, date_invalid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(__dat_add_diff(1, c.date, c.days), c.expected) << c.date << " + " << c.days;
}

TEST(DateAddDiff, SixDigitResultsOutsideTheirCenturyTurnToEightDigits)
{
    // Two digits name only 1950-2049; 31.12.49 + 1 day is not 01.01.1950.
    EXPECT_EQ(__dat_add_diff(1, 491231, 1), 20500101);
    // Going back from 01.01.50 leaves the range from below: "49" would be read as 2049, so the
    // result is written as 19491231.
    EXPECT_EQ(__dat_add_diff(1, 500101, -1), 19491231);
    // The neighbouring case stays inside the range, 30.12.2049 to 31.12.2049, and keeps its six
    // digits.
    EXPECT_EQ(__dat_add_diff(1, 491230, 1), 491231);
    // An eight-digit result outside four-digit years would read as another date.
    EXPECT_EQ(__dat_add_diff(1, 99991231, 1), date_invalid);
}

TEST(DateAddDiff, DifferencesCountDaysWhateverTheForms)
{
    struct Case {
        int32_t d1, d2, expected;
    };
    // The second date is subtracted from the first, so an earlier first date gives a negative
    // count. 36525 is 100 times 365 plus the 25 leap days from 1904 to 2000.
    const Case cases[] = {
        {20000301, 20000228, 2},
        {20010301, 20010228, 1},
        {21000301, 21000228, 2},  // the day-number rule's leap year 2100
        {20000228, 20000301, -2},
        {101, 991231, 1},
        {20000101, 991231, 1},     // eight and six digits mixed
        {991231, 20000101, -1},
        {20240101, 240101, 0},
        {20000301, 19000301, 36525},
    };
    for (const Case& c : cases)
        EXPECT_EQ(__dat_add_diff(2, c.d1, c.d2), c.expected) << c.d1 << " - " << c.d2;
    EXPECT_EQ(__dat_add_diff(2, 20000231, 20000101), date_diff_invalid);
    // The first argument selects the operation, 1 adding days and 2 taking the difference; 0 is
    // neither and gives date_diff_invalid even with a good date.
    EXPECT_EQ(__dat_add_diff(0, 20000101, 0), date_diff_invalid);
}

TEST(DateWeekday, CountsFromMonday)
{
    // Monday is 1 and Sunday 7, so Saturday, 1 January 2000, is 6. The empty date and a day that
    // doesn't exist give -1.
    EXPECT_EQ(__dat_weekday(20000101), 6);
    EXPECT_EQ(__dat_weekday(103), 1);  // 03.01.00
    EXPECT_EQ(__dat_weekday(20261214), 1);
    EXPECT_EQ(__dat_weekday(20261220), 7);
    EXPECT_EQ(__dat_weekday(0), -1);
    EXPECT_EQ(__dat_weekday(20010229), -1);
}

TEST(DateWeekOfYear, FollowsIso8601)
{
    struct Case {
        int32_t date, week;
    };
    // Days around New Year can belong to a week of the neighbouring year: 01.01.2005 is a Saturday
    // and lies in week 53 of 2004, while Monday, 29.12.2008, already opens week 1 of 2009.
    const Case cases[] = {
        {20040101, 1},  {20050101, 53}, {20050102, 53}, {20050103, 1},
        {20081229, 1},  {20081228, 52}, {20101231, 52}, {20210101, 53},
        {20210103, 53}, {20210104, 1},  {20201231, 53}, {20151231, 53},
        {20160101, 53}, {20180101, 1},  {20191230, 1},  {20120101, 52},
        {40101, 1},     {50101, 53},  // six digits: 01.01.04 and 01.01.05
        {0, -1},        {100000000, -1}, {20230229, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(__dat_week_of_year(c.date), c.week) << c.date;
}

TEST(DateValidate, AcceptsTheEmptyDateAndExistingDates)
{
    // All zeros stand for "no date" and pass in both lengths, unlike in the calculations above,
    // which reject 0.
    EXPECT_EQ(__dat_validate("000000", 6), 1);
    EXPECT_EQ(__dat_validate("00000000", 8), 1);
    EXPECT_EQ(__dat_validate("000229", 6), 1);
    EXPECT_EQ(__dat_validate("010229", 6), -1);
    EXPECT_EQ(__dat_validate("20000229", 8), 1);
    EXPECT_EQ(__dat_validate("20230431", 8), -1);
    EXPECT_EQ(__dat_validate("20231301", 8), -1);
}

// The calendar of the standard library as the oracle, over every day of the
// range where the day-number rule is exact.
TEST(DateOracle, EveryDayFrom1900To2100AgreesWithTheCalendar)
{
    using namespace std::chrono;
    // Both ends stop just short of the 29 February that the day-number rule adds in 1900 and 2100;
    // one day further, the two calendars would part.
    const sys_days first = year{1900} / March / 1;
    const sys_days last = year{2100} / February / 28;
    // Anchors the comparison: each later day must be this number plus its distance in days.
    const int32_t first_number = __dat_day_number(8, 1, 3, 1900);
    int failures = 0;
    // Stops after five failures, so a broken rule doesn't report tens of thousands of dates.
    for (sys_days day = first; day <= last && failures < 5; day += days{1}) {
        year_month_day ymd{day};
        int32_t y = static_cast<int>(ymd.year());
        int32_t m = static_cast<int>(static_cast<unsigned>(ymd.month()));
        int32_t d = static_cast<int>(static_cast<unsigned>(ymd.day()));
        int32_t date = y * 10000 + m * 100 + d;
        int32_t offset = static_cast<int32_t>((day - first).count());

        // ISO week: the week of the Thursday of the same Monday-based week.
        int32_t iso_weekday = static_cast<int32_t>(weekday{day}.iso_encoding());
        // For Saturday, 01.01.2005, the weekday is 6, so this goes back two days to Thursday,
        // 30.12.2004. That is 364 days after 01.01.2004, and 364 / 7 + 1 gives week 53.
        sys_days thursday = day + days{4 - iso_weekday};
        sys_days jan1 = year_month_day{thursday}.year() / January / 1;
        int32_t iso_week = static_cast<int32_t>((thursday - jan1).count() / 7 + 1);

        bool ok = __dat_day_number(8, d, m, y) == first_number + offset &&
                  __dat_weekday(date) == iso_weekday && __dat_week_of_year(date) == iso_week &&
                  __dat_add_diff(2, date, 19000301) == offset && __dat_add_diff(1, 19000301, offset) == date;
        // Two-digit years can name just these hundred years, so the six-digit forms are checked
        // here alone.
        if (y >= 1950 && y <= 2049) {
            // Dropping the century turns 20050101 into 50101, the integer form without its leading
            // zero.
            int32_t six = date % 1000000;
            ok = ok && __dat_weekday(six) == iso_weekday && __dat_week_of_year(six) == iso_week &&
                 __dat_add_diff(1, 500101, static_cast<int32_t>((day - sys_days{year{1950} / January / 1}).count())) ==
                     six;
        }
        if (!ok) {
            ++failures;
            ADD_FAILURE() << "date " << date;
        }
    }
}

} // namespace
} // namespace wolm
