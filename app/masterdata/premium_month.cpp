// The months of the premium statement.
#include "app/masterdata/premium_month.h"

#include "app/common/app_toolkit.h"
#include "app/common/money_cents.h"

namespace qz4 {

namespace {

constexpr int amount_width = 12;
constexpr int paid_days = 30;

// Monthly premium / 30 × days in cents, rounded half away from zero,
// exactly.
int64_t share_of(int64_t monthly_cents, int days)
{
    // Doubling lets the half be added in whole numbers: 1001 cents for 15 days give 30030, plus 30
    // is 30060, divided by 60 is 501. For -1001 cents the result is -501.
    const int64_t twice = 2 * monthly_cents * days;
    return (twice + (twice < 0 ? -paid_days : paid_days)) / (2 * paid_days);
}

} // namespace

int premium_month_days(int year, int month)
{
    switch (month) {
    case 2:
        return year % 4 == 0 ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

premium_month premium_month_of(int year, int month, long walk_date, long assignment_end, int64_t monthly_cents)
{
    const long first = year * 10000L + month * 100L + 1;
    // For February 2024 this is 20240201 - 1 + 29 = 20240229.
    const long last = first - 1 + premium_month_days(year, month);
    premium_month m;
    m.from = walk_date > first ? walk_date : first;
    m.to = assignment_end != 0 && assignment_end < last ? assignment_end : last;
    // Plain subtraction counts days only within one month. A walk date after the month or an end
    // before it gives a value of 0 or less, and the month is returned without days or share being
    // worked out.
    const long days = m.to - m.from + 1;
    if (days <= 0)
        return m;
    m.days = static_cast<int>(days);
    // A full month of any length costs the whole premium, while a part counts its real days: 16 to
    // 31 March is 16 days, so 3000 cents become 1600.
    const bool whole_february = month == 2 && m.from == first && m.to == last;
    if (m.days == 31 || whole_february)
        m.days = paid_days;
    m.cents = share_of(monthly_cents, m.days);
    return m;
}

std::string premium_amount(int64_t cents) { return md_money_text(cents, amount_width); }

// The walk date and the end also go in as plain numbers, beside the readable dates.
std::string premium_month_row(int year, int month, const premium_month& m, const premium_month_source& s)
{
    return std::to_string(year) + ";" + std::to_string(month) + ";" + md_number_text(s.person) + ";" + s.family + ";" +
           md_date_text(m.from) + ";" + md_date_text(m.to) + ";" + std::to_string(m.days) + ";" + s.tariff + ";" +
           premium_amount(m.cents) + ";" + std::to_string(s.walk_date) + ";" + std::to_string(m.to) + ";" +
           s.refund_mark + ";" + s.waiting + ";";
}

// The empty cells put "Summe" under the tariff and the total under the amounts of
// premium_month_row.
std::string premium_month_total_row(int count, int64_t total_cents)
{
    return "Anzahl;" + std::to_string(count) + ";;;;;;Summe;" + premium_amount(total_cents);
}

} // namespace qz4
