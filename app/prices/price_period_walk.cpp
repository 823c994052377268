// Routine 697: writes the price period of M31 and closes the earlier
// periods of the position. The walk goes from the newest period backwards:
// the newest stays "A" with its own to-date, every earlier one becomes "G"
// and ends the day before the next newer one starts (gaps are closed, a
// to-date typed for an older period is replaced). Every period of the
// position is stamped with today and the user on every save.
#include "app/app_dispatch.h"
#include "app/data_dictionary.h"
#include "app/dd_field_numbers.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/contract_mask.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_vars.h"
#include "app/record_fields.h"
#include "db/db_statement.h"
#include "runtime/status_pair.h"

namespace qz4 {

namespace {

constexpr int position_fields[][2] = {
    {preisz::lei_typ_s, preis::lei_typ_s},
    {preisz::typ_s, preis::typ_s},
    {preisz::vertrag_s, preis::vertrag_s},
    {preisz::pos_s, preis::pos_s},
};

void set_position_key()
{
    for (const auto& f : position_fields)
        set_field(dd_preisz, f[0], field_text(dd_preis, f[1]));
}

bool of_position()
{
    if (wolm::status_pair.code != 0)
        return false;
    for (const auto& f : position_fields)
        if (field_text(dd_preisz, f[0]) != field_text(dd_preis, f[1]))
            return false;
    return true;
}

} // namespace

int m31_write_price_period()
{
    set_field(dd_preisz, preisz::g_s, "A");
    set_position_key();
    set_field_date(dd_preisz, preisz::g_ab, static_cast<int32_t>(G_AB2));
    set_field_date(dd_preisz, preisz::g_bis, static_cast<int32_t>(G_BIS2));
    set_field(dd_preisz, preisz::erf_dat, field_text(dd_preis, preis::erf_dat));
    set_field(dd_preisz, preisz::erf_sb_s, field_text(dd_preis, preis::erf_sb_s));
    const std::string saved = record_text(dd_preisz);
    wolm::__db_read(1, dd_preisz, 0);
    set_record_text(dd_preisz, saved);
    wolm::__db_write(1, dd_preisz);
    if (wolm::status_pair.code != 0)
        code_message("Fehler " + status_comma() + " bei read <preisz>!");

    app_init_record(dd_preisz);
    set_position_key();
    set_field_date(dd_preisz, preisz::g_ab, 99999999);
    wolm::__db_start(1, dd_preisz, 0);
    wolm::__db_read_previous(1, dd_preisz, 0);
    if (of_position()) {
        int32_t next_from = field_date(dd_preisz, preisz::g_ab);
        while (of_position()) {
            const int32_t from = field_date(dd_preisz, preisz::g_ab);
            if (from < next_from) {
                set_field(dd_preisz, preisz::g_s, "G");
                set_field_date(dd_preisz, preisz::g_bis, day_before(next_from));
            } else {
                set_field(dd_preisz, preisz::g_s, "A");
            }
            stamp_record(dd_preisz, preisz::erf_dat, preisz::erf_sb_s);
            wolm::__db_write(1, dd_preisz);
            if (wolm::status_pair.code != 0)
                code_message("Fehler " + status_comma() + "bei write <preisz>!");
            next_from = from;
            wolm::__db_read_previous(1, dd_preisz, 0);
        }
    }
    set_record_text(dd_preisz, saved);
    redisplay(-1);
    return 1;
}

} // namespace qz4
