#pragma once
// One month of a tariff assignment in the premium statement: the days of
// the month the assignment is paid for, the thirty-day rule, the amount,
// and the rows of the statement's month list as its lists and the export
// show them.
#include <cstdint>
#include <string>

namespace qz4 {

// The days of a month (February 29 in every year divisible by 4).
int premium_month_days(int year, int month);

// What an assignment pays for month `month` of `year`.
struct premium_month {
    long from = 0, to = 0;  // the days paid for, yyyymmdd
    int days = 0;           // after the thirty-day rule; 0: nothing paid
    int64_t cents = 0;
};

// The month paid from `walk_date` (the later of 1 January and the
// contract's begin) to the assignment's end (`assignment_end`, 0 = open),
// at `monthly_cents` per month: the days are counted from the later of the
// month's first day and the walk date to the earlier of its last day and
// the end. A month of 31 days counts 30, and so does a whole February;
// every other count stays, so a later begin never costs more than an
// earlier one. The amount is the monthly premium / 30 × days, rounded to
// cents half away from zero.
premium_month premium_month_of(int year, int month, long walk_date, long assignment_end, int64_t monthly_cents);

// The fields of a month row besides the month itself.
struct premium_month_source {
    double person = 0;        // PVTARBER.BHNR
    std::string family;       // PVTARBER.BER$ as stored
    std::string tariff;       // PVTARBER.TARIF$ as stored (15 characters)
    long walk_date = 0;
    std::string refund_mark;  // PVTARIF.RUECK.REL$
    std::string waiting;      // PVTARBER.ANWAR.TV$
};

// The month row, 14 fields separated by ";" (the last one empty): year,
// month, person, family code, from and to as DD.MM.YYYY, days, tariff,
// amount (12 wide), walk date and to as yyyymmdd, refund mark, waiting
// mark.
std::string premium_month_row(int year, int month, const premium_month& m, const premium_month_source& s);

// The row after the last month row: "Anzahl;" + count + ";;;;;;Summe;" +
// the total 12 wide.
std::string premium_month_total_row(int count, int64_t total_cents);

// An amount as the lists show it: 12 wide, "," and "." ("    1.440,00").
std::string premium_amount(int64_t cents);

} // namespace qz4
