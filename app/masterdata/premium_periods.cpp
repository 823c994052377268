// The period list of the premium statement.
#include "app/masterdata/premium_periods.h"

#include <cstdint>

#include "app/frame/md_lists.h"
#include "app/common/money_cents.h"
#include "app/masterdata/premium_month.h"
#include "runtime/num_convert.h"

namespace qz4 {

namespace {

// Fields of a month row.
constexpr int year_field = 1, person_field = 3, family_field = 4, tariff_field = 8, amount_field = 9;
// The end is taken from field 11, the yyyymmdd form; field 6 holds the same day as DD.MM.YYYY.
constexpr int walk_field = 10, to_field = 11;

double year_of(const std::string& row) { return wolm::__num_val(md_cell(row, year_field).c_str()); }

// Walk date and end are not compared, so a tariff that goes on under a later contract stays in one
// group when its rows follow each other.
bool same_group(const std::string& a, const std::string& b)
{
    return year_of(a) == year_of(b) && md_cell(a, person_field) == md_cell(b, person_field) &&
           md_cell(a, family_field) == md_cell(b, family_field) && md_cell(a, tariff_field) == md_cell(b, tariff_field);
}

// An amount that cannot be read counts as 0.
int64_t amount_of(const std::string& row) { return md_cents_of_text(md_cell(row, amount_field)).value_or(0); }

} // namespace

std::vector<std::string> premium_period_rows(const std::vector<std::string>& month_rows)
{
    std::vector<std::string> out;
    int64_t member_sum = 0, total = 0;
    for (std::size_t first = 0; first < month_rows.size();) {
        const std::string& head = month_rows[first];
        std::size_t last = first;
        int64_t sum = amount_of(head);
        // Rows are compared with the group's first row; afterwards last is the group's final row,
        // whose end date the period row takes.
        while (last + 1 < month_rows.size() && same_group(head, month_rows[last + 1]))
            sum += amount_of(month_rows[++last]);
        member_sum += sum;
        total += sum;
        // The row after the group: the next month row, or the total row,
        // whose family code is empty.
        const std::string next_family = last + 1 < month_rows.size() ? md_cell(month_rows[last + 1], family_field) : "";
        std::string member;
        // The member's sum runs over neighbouring groups of one family code: with groups of 100,00
        // and 50,00 the first row's last field stays empty and the second shows 150,00.
        if (next_family != md_cell(head, family_field)) {
            if (member_sum != 0)
                member = premium_amount(member_sum);
            member_sum = 0;
        }
        out.push_back(md_cell(head, year_field) + ";" + md_cell(head, person_field) + ";" +
                      md_cell(head, family_field) + ";" + md_cell(head, tariff_field) + ";" +
                      md_cell(head, walk_field) + ";" + md_cell(month_rows[last], to_field) + ";" +
                      premium_amount(sum) + ";" + member);
        first = last + 1;
    }
    // The size is read before this row is added, so it counts the groups only.
    out.push_back("Anz;" + std::to_string(out.size()) + ";;;;Summe = ;" + premium_amount(total));
    return out;
}

} // namespace qz4
