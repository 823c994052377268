/*
 * Gives the price masks helpers that work on the frame's shared state: the current mask and field,
 * and the navigation request. Numbers and dates pass through one pair of functions, field_units
 * for reading and set_field_units for storing, which rely on the exact conversions of
 * price_decimal. The width check for stored numbers therefore sits in one place.
 */
#include "app/prices/price_mask_support.h"

#include <vector>

#include "app/common/app_toolkit.h"
#include "app/common/messages.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_layouts.h"
#include "app/dictionary/record_fields.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/masks_field_names.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "app/prices/code_mask_support.h"
#include "app/prices/price_decimal.h"
#include "mask/ctl_state.h"
#include "mask/lst_db_browse.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"
#include "win/win_level.h"

namespace qz4 {

using namespace wolm::literals;

namespace {

int run_routine(int n) { return app_dispatch(n); }

} // namespace

void enable_fields(int mask, std::initializer_list<int> fields, bool on)
{
    // The tables used below describe the current mask only, so without this test the same field
    // numbers would switch fields of a different mask.
    if (current_mask != mask)
        return;
    for (int field : fields)
        wolm::__fld_enable(on ? 1 : 0, field, cur_mask_tables.desc, cur_mask_tables.tab_order, cur_field_count);
}

bool no_navigation_pending() { return nav_request == -1; }

std::string remember_calling_field(int m)
{
    caller_mask_number = 0;
    const wolm::pool_frame frame;
    wolm::__str_assign(&calling_field_name, app_field_variable(m, current_field));
    return text_of(calling_field_name);
}

bool refused(const std::string& text, bool beep)
{
    md_wait(text, beep);
    md_back_to_field();
    // nav_request is read after md_back_to_field, which may change it. The message has been shown
    // even when the result is false.
    return nav_request == 1;
}

int price_list(int file, int key, int prefix, int row, int column, const std::string& title,
               const std::string& header, std::initializer_list<list_column> columns)
{
    using wolm::__str_temp;
    // The list position is passed through these globals, so they must be set before the browse
    // opens its window.
    wolm::win_pos_row = row;
    wolm::win_pos_col = column;
    std::vector<wolm::browse_column_group> groups;
    for (const list_column& c : columns) {
        wolm::browse_column_group g;
        g.field = c.field;
        g.format = c.format;
        g.width = c.width;
        g.text = c.var;
        groups.push_back(g);
    }
    // The browse receives a bare pointer without a count; this default group marks the end of the
    // columns.
    groups.push_back(wolm::browse_column_group{});
    // The temporary strings are created inside this frame and must last until the browse returns,
    // so the frame has to be declared before the call.
    const wolm::pool_frame frame;
    return wolm::__lst_db_browse(&nav_request, &run_routine, 1, 0, -1, 1, file, dd_record_vars(file), key, prefix,
                                 __str_temp(title.c_str()), __str_temp(header.c_str()), 2, __str_temp(""), 1, 3,
                                 __str_temp(","), __str_temp(""), 1, 0, 0, groups.data());
}

// Without the cast to an integer, to_string would add decimals: "20240101.000000".
std::string date_str(double date) { return std::to_string(static_cast<int64_t>(date)); }

// With 0 decimals any fraction is dropped, not rounded: "12.7" gives 12.
int32_t text_number(const std::string& text) { return static_cast<int32_t>(text_units(text, 0)); }

int64_t field_units(int file, int field) { return digits_units(field_text(file, field)); }

void set_field_units(int file, int field, int64_t units)
{
    wolm::str_obj* v = dd_record_vars(file)[field];
    const std::string digits = units_digits(units, v->len);
    // An empty text can only mean that the value does not fit, since even 0 yields at least one
    // digit.
    if (digits.empty()) {
        // Field numbers start at 1. They index the record variables directly, but the dictionary's
        // fields array needs field - 1. A negative decimals value is treated as 0 in the message.
        const int decimals = dd_file(file)->fields[field - 1].decimals;
        const std::string text = std::string("Zahl zu groß für Feldbreite "_cp850) + std::to_string(v->len) + ": " +
                                 units_text(units, decimals < 0 ? 0 : decimals);
        wolm::msg_emit(wolm::msg_error, text.c_str());
        return;
    }
    set_field(file, field, digits);
}

// The narrowing holds for yyyymmdd dates: 20240101 is far below the int32_t limit of 2147483647.
int32_t field_date(int file, int field) { return static_cast<int32_t>(field_units(file, field)); }

void set_field_date(int file, int field, int32_t date) { set_field_units(file, field, date); }

std::string record_text(int file) { return md_record_text(file); }

void set_record_text(int file, const std::string& text) { md_put_record_text(file, text); }

} // namespace qz4
