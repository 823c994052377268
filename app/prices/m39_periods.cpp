// M39: the lists over the list's periods at the term's from-date (PREISZ
// key 2: type, kind, list, from-date, position): the service-kind group of
// each period (routines 338, 721, 722) and its points (342, 724, 725).
#include <algorithm>

#include "app/common/app_toolkit.h"
#include "app/common/messages.h"
#include "app/common/statement_error.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_field_numbers.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/events.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/code_table.h"
#include "app/prices/point_value_mask.h"
#include "app/prices/price_decimal.h"
#include "app/prices/price_mask_support.h"
#include "app/prices/price_vars.h"
#include "mask/lst_db_browse.h"
#include "mask/lst_edit_cell.h"
#include "mask/lst_globals.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "win/keybar_state.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

// The from-date column of the group list.
wolm::str_obj group_from_column;

constexpr int periods_key = 1;     // key 2
// The position lies outside the prefix, so a list runs over the periods of all positions at one
// from-date.
constexpr int periods_prefix = 28; // type, kind, list, from-date

// Passed to the cell editor in m39_edit_points as the function that runs a routine by its number.
int run_routine(int n) { return app_dispatch(n); }

void set_periods_key()
{
    // Clearing the record first leaves the position empty, so nothing from an earlier row gets
    // into the starting key.
    app_init_record(dd_preisz);
    set_field(dd_preisz, preisz::lei_typ_s, text_of(LEI_TYP_s));
    set_field(dd_preisz, preisz::typ_s, text_of(current_price_kind));
    set_field(dd_preisz, preisz::vertrag_s, text_of(PREIS_LISTE_s));
    set_field_date(dd_preisz, preisz::g_ab, static_cast<int32_t>(G_AB));
}

// The position of the row's period into the PREIS record variables;
// false when it is missing.
bool read_row_position()
{
    set_field(dd_preis, preis::lei_typ_s, field_text(dd_preisz, preisz::lei_typ_s));
    set_field(dd_preis, preis::typ_s, field_text(dd_preisz, preisz::typ_s));
    set_field(dd_preis, preis::vertrag_s, field_text(dd_preisz, preisz::vertrag_s));
    set_field(dd_preis, preis::pos_s, field_text(dd_preisz, preisz::pos_s));
    return md_read(dd_preis);
}

void write_period()
{
    // A failed write is only reported; the callers still refresh the rows and move on.
    if (!write_with_reread(dd_preisz))
        md_statement_error(" bei write <preisz>!");
}

void push(int key, int times = 1)
{
    for (int i = 0; i < times; ++i)
        wolm::key_push_priority_code(key);
}

bool key_is(const wolm::str_obj* keys, int code)
{
    unsigned char encoded[wolm::key_string_max];
    const int n = wolm::key_encode(code, encoded);
    // The length is compared before the bytes, which keeps the comparison inside both buffers, and
    // a null key string matches nothing.
    return keys && keys->len == n && std::equal(encoded, encoded + n, reinterpret_cast<unsigned char*>(keys->data));
}

} // namespace

int m39_assign_group()
{
    if (md_refused_at(m39_index, blank(text_of(LEI_A_GRUPP_s)), "<Leistungsarten-Gruppe> fehlt!", m39::group_button))
        return 1;
    set_periods_key();
    // Both events are bound for this one list and cleared after it, or the next list would run
    // these routines on its own rows.
    app_bind_event(wolm::event_list_row_read, 721);
    app_bind_event(wolm::event_list_enter, 722);
    // The name column points straight at the PREIS record variable, so it shows whatever the row
    // routine has just read there.
    price_list(dd_preisz, periods_key, periods_prefix, 0, 0, "Festlegen Leistungsarten-Gruppen",
               ";LeiA-Gruppe;G-ab;Position;Bezeichnung",
               {{preisz::lei_grup_s, -1, 10},
                {-1, -1, 10, &group_from_column},
                {preisz::pos_s, -1, 0},
                {-1, -1, 30, dd_record_vars(dd_preis)[preis::bez_s]}});
    app_clear_event(wolm::event_list_row_read);
    app_clear_event(wolm::event_list_enter);
    return 1;
}

int m39_group_row_text()
{
    // Without the blank, a row whose position is missing would show the name of the row read
    // before it.
    if (!read_row_position())
        set_field(dd_preis, preis::bez_s, "");
    set_text(group_from_column, md_date_shown(field_date(dd_preisz, preisz::g_ab)));
    return 1;
}

int m39_toggle_group()
{
    int value = 0;
    wolm::__lst_db_reread_row(&value);
    // A row with any group is cleared, even if its group differs from the mask's. To change a row
    // from group A to B, RETURN is needed twice on it: the first clears A, the second enters B.
    if (blank(field_text(dd_preisz, preisz::lei_grup_s))) {
        md_stamp(dd_preisz, preisz::erf_dat, preisz::erf_sb_s);
        set_field(dd_preisz, preisz::lei_grup_s, text_of(LEI_A_GRUPP_s));
    } else {
        set_field(dd_preisz, preisz::lei_grup_s, "");
    }
    write_period();
    wolm::__lst_db_refresh_rows(0);
    // Moving down lets repeated RETURN work through consecutive rows.
    push(wolm::key_down);
    return 1;
}

int m39_change_point_values()
{
    set_periods_key();
    app_bind_event(wolm::event_list_row_read, 724);
    app_bind_event(wolm::event_list_enter, 725);
    price_list(dd_preisz, periods_key, periods_prefix, 0, 0, "Ändern Punktwerte"_cp850,
               ";Position;Bezeichnung;Anzahl;Punkte;E-Preis",
               {{preisz::pos_s, -1, 10},
                {-1, -1, 30, dd_record_vars(dd_preis)[preis::bez_s]},
                {preisz::anzahl, 0, 0},
                {preisz::pu, 0, 0},
                {preisz::ezp, 6, 0}});
    app_clear_event(wolm::event_list_row_read);
    app_clear_event(wolm::event_list_enter);
    return 1;
}

int m39_point_row_text()
{
    if (!read_row_position()) {
        // The whole PREIS record is emptied, so no name from another row remains in the column.
        app_init_record(dd_preis);
    }
    return 1;
}

// RETURN on a row: its points are typed in place; the unit price and the
// total are points x the term's point value, rounded to cents, with count
// and factor 1 and the point value in cents per point; 0 points clear them.
// The key that ended the input moves on to the next row's points.
int m39_edit_points()
{
    int value = 0;
    wolm::__lst_db_reread_row(&value);
    int flag = 0;
    // The editor changes the points in the PREISZ record variables and returns the key that ended
    // the input.
    const wolm::str_obj* ended =
        wolm::__lst_edit_cell(cur_mask_tables.tab_order, &flag, &nav_request, &current_mask, &current_field,
                              &field_skip, fkey_routine_table, fkey_text_table, &run_routine, dd_preisz, preisz::pu, 1, 1);
    // With no ending key, or with Home, the period is not written and its price is not worked out
    // again.
    if (!ended || ended->len == 0 || key_is(ended, wolm::key_home))
        return 1;
    // 100 points at 0.058 give a point_value of 58000 and 580 cents. The unit price is then
    // 5800000 millionths (5.80), the total 580 cents, and the value per point 5800000 millionths
    // of a cent (5.8 cents).
    const int64_t point_value = number_units(M39_PUW, 6);
    const int64_t cents = cents_of_points(field_units(dd_preisz, preisz::pu), point_value);
    set_field_units(dd_preisz, preisz::ezp, cents * 10000);
    // The rounded amount decides, not the points: 1 point at 0.004 is 0.4 cents, rounds to 0, and
    // clears count, factor, point value and total too.
    const bool priced = cents != 0;
    set_field_units(dd_preisz, preisz::anzahl, priced ? 1 : 0);
    set_field_units(dd_preisz, preisz::faktor, priced ? 1000000 : 0);
    set_field_units(dd_preisz, preisz::puw, priced ? point_value * 100 : 0);
    set_field_units(dd_preisz, preisz::ges_preis, priced ? cents : 0);
    write_period();
    wolm::__lst_db_refresh_rows(0);
    // The queued RETURN starts this routine again on the row reached, so points can be typed row
    // after row. The page keys move ten rows, and other ending keys stay on the row.
    if (key_is(ended, wolm::key_up)) {
        push(wolm::key_up);
        push(wolm::key_return);
    } else if (key_is(ended, wolm::key_down) || key_is(ended, wolm::key_return)) {
        push(wolm::key_down);
        push(wolm::key_return);
    } else if (key_is(ended, wolm::key_page_down)) {
        push(wolm::key_down, 10);
        push(wolm::key_return);
    } else if (key_is(ended, wolm::key_page_up)) {
        push(wolm::key_up, 10);
        push(wolm::key_return);
    }
    return 1;
}

} // namespace qz4
