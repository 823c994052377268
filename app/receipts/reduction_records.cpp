// The stored reductions of a receipt (file KUEG): sums, the cap of the aid
// side and the next sequence number.
#include <string>

#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/common/app_toolkit.h"
#include "app/common/money_cents.h"
#include "app/receipts/m18_reductions.h"

namespace qz4 {

namespace {

void position_at(double year, double receipt, const std::string& side, int position, int number)
{
    app_init_record(dd_kueg);
    set_field_number(dd_kueg, kueg::kj, year);
    set_field_number(dd_kueg, kueg::bnr, receipt);
    set_field(dd_kueg, kueg::typ_s, side);
    set_field_number(dd_kueg, kueg::pos, position);
    set_field_number(dd_kueg, kueg::lfd, number);
}

bool same_side(double year, double receipt, const std::string& side)
{
    return field_number(dd_kueg, kueg::kj) == year && field_number(dd_kueg, kueg::bnr) == receipt &&
           field_trimmed(dd_kueg, kueg::typ_s) == trimmed(side);
}

} // namespace

reduction_totals stored_reductions(double year, double receipt, const std::string& side, int position)
{
    reduction_totals t;
    const kept_record kept(dd_kueg);
    position_at(year, receipt, side, position, 0);
    for (bool ok = md_start(dd_kueg); ok && same_side(year, receipt, side); ok = md_next(dd_kueg)) {
        if (position != 0 && field_number(dd_kueg, kueg::pos) != position)
            break;
        ++t.count;
        t.sum += md_cents_of_field(dd_kueg, kueg::su);
    }
    return t;
}

int64_t capped_reduction(int64_t own_share, int64_t others, int64_t amount)
{
    return own_share < others + amount ? own_share - others : amount;
}

int next_reduction_number(double year, double receipt, const std::string& side, int position)
{
    const kept_record kept(dd_kueg);
    position_at(year, receipt, side, position, 99);
    // The record before the key with sequence 99: after a START that found
    // a later record, or the file's last one when nothing follows.
    md_start(dd_kueg);
    const bool found = md_previous(dd_kueg);
    int number = 1;
    if (found && same_side(year, receipt, side) && field_number(dd_kueg, kueg::pos) == position)
        number = static_cast<int>(field_number(dd_kueg, kueg::lfd)) + 1;
    return number;
}

} // namespace qz4
