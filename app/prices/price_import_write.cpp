/*
 * Fills the PREIS or PREISZ record variables from imported values and writes the record. Both
 * functions start from an initialised record and set the four key parts from the same
 * position_key. The period takes its date and writer stamp from the PREIS record variables, so
 * write_imported_position has to run first for the same position. A failed write is reported and
 * returned as a count, leaving the caller to go on.
 */
#include "app/prices/price_import_write.h"

#include "app/common/app_toolkit.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_table.h"
#include "app/prices/price_mask_support.h"

namespace qz4 {

int write_imported_position(const position_key& key, const std::string& text, const std::string& writer)
{
    app_init_record(dd_preis);
    set_field(dd_preis, preis::lei_typ_s, key.type);
    set_field(dd_preis, preis::typ_s, key.kind);
    set_field(dd_preis, preis::vertrag_s, key.list);
    set_field(dd_preis, preis::pos_s, key.number);
    set_field(dd_preis, preis::bez_s, text);
    set_field(dd_preis, preis::abr_faeh_s, "A");
    set_field_date(dd_preis, preis::erf_dat, static_cast<int32_t>(md_today()));
    set_field(dd_preis, preis::erf_sb_s, writer);
    if (write_with_reread(dd_preis))
        return 0;
    md_write_error(" bei write <preis>!");
    return 1;
}

int write_imported_period(const position_key& key, const imported_period& p)
{
    app_init_record(dd_preisz);
    set_field(dd_preisz, preisz::lei_typ_s, key.type);
    set_field(dd_preisz, preisz::typ_s, key.kind);
    set_field(dd_preisz, preisz::vertrag_s, key.list);
    set_field(dd_preisz, preisz::pos_s, key.number);
    set_field_date(dd_preisz, preisz::g_ab, p.from);
    // The key, including the from-date, must be complete before this read. The values below are
    // set after it, because a stored record would otherwise overwrite them.
    md_read(dd_preisz);
    set_field_date(dd_preisz, preisz::g_bis, 0);
    set_field(dd_preisz, preisz::g_s, "A");
    // set_field_units does not rescale, so each member must already be in the implied decimals of
    // its field.
    set_field_units(dd_preisz, preisz::anzahl, p.count);
    set_field_units(dd_preisz, preisz::faktor, p.factor);
    set_field_units(dd_preisz, preisz::pu, p.points);
    set_field_units(dd_preisz, preisz::puw, p.point_value);
    set_field_units(dd_preisz, preisz::ezp, p.unit_price);
    set_field_units(dd_preisz, preisz::ges_preis, p.total);
    set_field(dd_preisz, preisz::erf_dat, field_text(dd_preis, preis::erf_dat));
    set_field(dd_preisz, preisz::erf_sb_s, field_text(dd_preis, preis::erf_sb_s));
    int failures = 0;
    if (!md_write(dd_preisz)) {
        md_write_error(" bei write <preisz>!");
        failures = 1;
    }
    // This follows the write so that the new period is already stored when the position's periods
    // are walked. It runs after a failed write too.
    walk_position_periods(key, false);
    return failures;
}

} // namespace qz4
