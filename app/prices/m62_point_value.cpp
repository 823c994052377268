// M62, routine 391: a new point value for the chosen schedule. Every
// position of the schedule's list whose newest price period has points
// gets a period from G_AB at the point value M62_PUW (euros per point; the
// period stores cents per point): the unit price is points x point value,
// rounded to six decimals, the total that rounded to cents; the other
// fields come from the newest period. A period already dated G_AB is
// replaced. The position's earlier periods are then closed the day
// before the next one starts. Positions of the other schedule, and of any
// other list, are not touched.
#include <cstdint>
#include <string>
#include <vector>

#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/common/messages.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_table.h"
#include "app/prices/fee_schedule.h"
#include "app/prices/fee_schedule_mask.h"
#include "app/prices/import_file.h"
#include "app/prices/price_decimal.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_periods.h"
#include "db/db_statement.h"
#include "runtime/cp850_text.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

constexpr int euro_decimals = 7;  // M62_PUW: euros per point, 7 decimals

bool missing(const char* text, int field)
{
    md_wait(text);
    app_goto_field(m62_index, field);
    return true;
}

void set_list_key(const fee_schedule& s)
{
    app_init_record(dd_preisz);
    set_field(dd_preisz, preisz::lei_typ_s, fee_schedule_type);
    set_field(dd_preisz, preisz::typ_s, s.kind);
    set_field(dd_preisz, preisz::vertrag_s, s.list);
}

// The type, kind and list of the period in the record variables.
std::string list_of_record()
{
    return field_text(dd_preisz, preisz::lei_typ_s) + field_text(dd_preisz, preisz::typ_s) +
           field_text(dd_preisz, preisz::vertrag_s);
}

// The newest period of every position of the list, as record texts, in
// key order (a position's periods follow each other, oldest first).
std::vector<std::string> newest_periods(const fee_schedule& s)
{
    set_list_key(s);
    const std::string wanted = list_of_record();
    std::vector<std::string> newest;
    std::string last_position;
    md_start(dd_preisz);
    while (md_status_code() == 0 && list_of_record() == wanted) {
        const std::string record = record_text(dd_preisz);
        const std::string position = field_text(dd_preisz, preisz::pos_s);
        if (!newest.empty() && position == last_position)
            newest.back() = record;
        else
            newest.push_back(record);
        last_position = position;
        md_next(dd_preisz);
    }
    return newest;
}

} // namespace

int m62_update_point_value()
{
    const fee_schedule* schedule = fee_schedule_of_table(text_of(TYP_s));
    if ((!schedule && missing("<Typ> fehlt!", m62::table_button)) ||
        (G_AB == 0 && missing("<Kalenderjahr> fehlt!", m62::date)) ||
        (M62_PUW == 0 && missing("<Punktwert> fehlt!", m62::point_value)))
        return 1;
    const int32_t from = static_cast<int32_t>(G_AB);
    const int64_t euro_units = number_units(M62_PUW, euro_decimals);
    const std::vector<std::string> periods = newest_periods(*schedule);
    int n = 0;
    for (const std::string& period : periods) {
        ++n;
        show_import_progress("Satz Nummer = ", n, n == static_cast<int>(periods.size()));
        set_record_text(dd_preisz, period);
        const int64_t points = field_units(dd_preisz, preisz::pu);
        if (points <= 0)
            continue;
        const position_key key{field_text(dd_preisz, preisz::lei_typ_s), field_text(dd_preisz, preisz::typ_s),
                               field_text(dd_preisz, preisz::vertrag_s), field_text(dd_preisz, preisz::pos_s)};
        set_field_date(dd_preisz, preisz::g_ab, from);
        set_field_date(dd_preisz, preisz::g_bis, 0);
        set_field(dd_preisz, preisz::g_s, "A");
        set_field_units(dd_preisz, preisz::puw, euro_units * 10);  // euros, 7 decimals -> cents, 6 decimals
        const int64_t unit_price = round_quotient(static_cast<__int128>(points) * euro_units, 10);
        set_field_units(dd_preisz, preisz::ezp, unit_price);
        set_field_units(dd_preisz, preisz::ges_preis, round_quotient(unit_price, 10000));
        if (!write_with_reread(dd_preisz))
            md_statement_error(" bei write <preisz>!");
        walk_position_periods(key, false);
    }
    app_refuse_input();
    return 1;
}

} // namespace qz4
