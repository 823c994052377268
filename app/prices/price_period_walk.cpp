// The walk over a position's price periods (price_periods.h), and routine
// 697: writes the price period of M31 and closes the earlier periods of the
// position (gaps are closed, a to-date typed for an older period is
// replaced). Every period of the position is stamped with today and the
// user on every save.
#include <cstdint>
#include <optional>
#include <string>

#include "app/common/app_toolkit.h"
#include "app/common/last_status.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/contract_mask.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_periods.h"
#include "app/prices/price_vars.h"
#include "db/db_statement.h"

namespace qz4 {

namespace {

constexpr int position_fields[] = {preisz::lei_typ_s, preisz::typ_s, preisz::vertrag_s, preisz::pos_s};

// The newest period of a position is found by starting past its last
// possible from-date and reading back.
constexpr int32_t past_every_date = 99999999;

void set_position_key(const position_key& p)
{
    const std::string* values[] = {&p.type, &p.kind, &p.list, &p.number};
    for (int i = 0; i < 4; ++i)
        set_field(dd_preisz, position_fields[i], *values[i]);
}

bool of_position(const std::string (&key)[4])
{
    if (!md_ok())
        return false;
    for (int i = 0; i < 4; ++i)
        if (field_text(dd_preisz, position_fields[i]) != key[i])
            return false;
    return true;
}

// Starts the position's periods in the order; key := the position as the
// PREISZ fields hold it. true when the record variables are on one of them.
bool start_periods(const position_key& position, period_order order, std::string (&key)[4])
{
    app_init_record(dd_preisz);
    set_position_key(position);
    for (int i = 0; i < 4; ++i)
        key[i] = field_text(dd_preisz, position_fields[i]);
    if (order == period_order::newest_first)
        set_field_date(dd_preisz, preisz::g_ab, past_every_date);
    md_start(dd_preisz);
    if (order == period_order::newest_first)
        md_previous(dd_preisz);
    return of_position(key);
}

} // namespace

position_key price_position_key()
{
    return {field_text(dd_preis, preis::lei_typ_s), field_text(dd_preis, preis::typ_s),
            field_text(dd_preis, preis::vertrag_s), field_text(dd_preis, preis::pos_s)};
}

void set_period_position(const position_key& position)
{
    set_field(dd_preisz, preisz::lei_typ_s, position.type);
    set_field(dd_preisz, preisz::typ_s, position.kind);
    set_field(dd_preisz, preisz::vertrag_s, position.list);
    set_field(dd_preisz, preisz::pos_s, position.number);
}

bool first_position_period(const position_key& position, period_order order)
{
    std::string key[4];
    return start_periods(position, order, key);
}

void each_position_period(const position_key& position, period_order order, const std::function<void()>& step)
{
    std::string key[4];
    start_periods(position, order, key);
    while (of_position(key)) {
        step();
        if (order == period_order::newest_first)
            md_previous(dd_preisz);
        else
            md_next(dd_preisz);
    }
}

void walk_position_periods(const position_key& position, bool every_period)
{
    std::optional<int32_t> next_from;  // of the period read before, one newer
    each_position_period(position, period_order::newest_first, [&] {
        const int32_t from = field_date(dd_preisz, preisz::g_ab);
        const std::string state = field_text(dd_preisz, preisz::g_s);
        const int32_t to = field_date(dd_preisz, preisz::g_bis);
        if (from < next_from.value_or(from)) {
            set_field(dd_preisz, preisz::g_s, "G");
            set_field_date(dd_preisz, preisz::g_bis, static_cast<int32_t>(md_add_days(*next_from, -1)));
        } else {
            set_field(dd_preisz, preisz::g_s, "A");
        }
        if (every_period || field_text(dd_preisz, preisz::g_s) != state || field_date(dd_preisz, preisz::g_bis) != to) {
            md_stamp(dd_preisz, preisz::erf_dat, preisz::erf_sb_s);
            if (!md_write(dd_preisz))
                md_statement_error("bei write <preisz>!");
        }
        next_from = from;
    });
}

int m31_write_price_period()
{
    const position_key position = price_position_key();
    set_field(dd_preisz, preisz::g_s, "A");
    set_period_position(position);
    set_field_date(dd_preisz, preisz::g_ab, static_cast<int32_t>(G_AB2));
    set_field_date(dd_preisz, preisz::g_bis, static_cast<int32_t>(G_BIS2));
    set_field(dd_preisz, preisz::erf_dat, field_text(dd_preis, preis::erf_dat));
    set_field(dd_preisz, preisz::erf_sb_s, field_text(dd_preis, preis::erf_sb_s));
    const kept_record saved(dd_preisz);
    md_read(dd_preisz);
    saved.put_back();
    md_write(dd_preisz);
    const bool written = md_status_code() == 0;
    if (!written)
        md_statement_error(" bei read <preisz>!");
    walk_position_periods(position, true);
    saved.put_back();
    md_redisplay();
    return written ? 1 : 0;  // the save says it stored the period only when it did
}

} // namespace qz4
