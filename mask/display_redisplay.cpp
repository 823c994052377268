/*
 * Brings the fields of a mask on screen up to date with their variables. __msk_redisplay_all walks
 * the tab positions, lets a control take its value first, and otherwise fetches the text of the
 * field and prints it. msk_value_text turns a variable into text, and msk_repaint_field_area asks
 * the window to paint a field's surroundings again. msk_display_connect hands these routines to
 * the mask walk, the field editor and the window code as hooks, which work on shared state such as
 * levels, mouse_pos and clicked_field.
 */
#include "mask/display_redisplay.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "mask/display_control.h"
#include "mask/display_edited.h"
#include "mask/edit_date.h"
#include "mask/display_field.h"
#include "mask/display_hit.h"
#include "mask/display_state.h"
#include "mask/display_tab_value.h"
#include "mask/edit_display.h"
#include "mask/edit_drag.h"
#include "mask/mask_state.h"
#include "runtime/date_text.h"
#include "runtime/field_digits.h"
#include "win/draw_convert.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_level_proc.h"
#include "win/win_mouse.h"
#include "win/win_proc_state.h"

namespace wolm {

int msk_value_text(const field_desc& d, field_var var, int length, char* out, int size, bool store_hidden)
{
    if (size <= 0)
        return -1;
    out[0] = 0;
    const char kind = fld_desc_char(d, fd_kind);
    const char type = fld_desc_char(d, fd_type);
    const int decimals = fld_desc_num(d, fd_decimals, 2);
    // The text is bound by the field length, display_value_max and the room in out less its ending
    // zero: length 80 with size 41 leaves 40.
    int limit = length < display_value_max ? length : display_value_max;
    if (limit > size - 1)
        limit = size - 1;
    if (limit < 0)
        limit = 0;
    int n = 0;
    if (kind == field_kind_variable && type != 'A') {
        if (var.number == nullptr)
            return -1;
        char digits[display_value_max + 1];
        num_field_digits_lowest(*var.number, digits, limit, decimals);
        msk_blank_empty_date(type, *var.number, digits, limit);
        std::memcpy(out, digits, limit);
        n = limit;
    } else {
        if (var.text == nullptr)
            return -1;
        // This rewrites the variable itself to the full length, so it has to come before its data
        // and len are read below.
        if (kind == field_kind_variable && store_hidden)
            __str_assign_fixed(var.text, length, var.text);
        const char* src = var.text->data != nullptr ? var.text->data : "";
        const int have = var.text->len;
        n = have < limit ? have : limit;
        std::memcpy(out, src, n);
        // Only this kind is padded; the other kinds keep the length of their own text, cut to
        // limit.
        if (kind == field_kind_variable)
            while (n < limit)
                out[n++] = ' ';
    }
    out[n] = 0;
    // The digits are reordered in place, and only at 6 or 8 characters; a date of another length
    // stays as it was fetched.
    if (type == 'D' && (n == 6 || n == 8))
        __dat_convert_order(out, n, 1);
    return n;
}

int msk_option_length(const mask_dialog& dlg, int field)
{
    if (dlg.tables.option == nullptr || dlg.tables.option[field] == nullptr)
        return 0;
    const str_obj* o = dlg.tables.option[field];
    if (o->data == nullptr || o->len == 0)
        return 0;
    // Only a leading number counts: "20X" gives 20, while "X" and "-5" give 0, which format_text
    // takes as no option length.
    const int n = std::atoi(o->data);
    return n > 0 ? n : 0;
}

int __msk_redisplay_all(mask_dialog& dlg, int first)
{
    // Cleared ahead of the checks, so a full redisplay counts as done even when the mask turns out
    // to have no fields.
    if (first <= 0)
        redisplay_after_routine = 0;
    const int count = dlg.refs.field_count != nullptr ? *dlg.refs.field_count : 0;
    if (count <= 0 || first > count || dlg.tables.desc == nullptr || dlg.tables.tab_order == nullptr)
        return 0;
    const int from = first <= 0 ? 1 : first;
    const int to = first <= 0 ? count : first;
    for (int pos = from; pos <= to; ++pos) {
        // A true result means the position has been dealt with as a control, so nothing is printed
        // into the cells for it.
        if (msk_show_control(dlg, pos))
            continue;
        char value[display_value_max + 1];
        int option = 0;
        const int f = msk_tab_value(dlg, pos, true, value, option);
        if (f == 0)
            continue;
        // The field the editor stands in keeps the cursor's highlight: a
        // routine that redisplays the mask and then shows a message leaves
        // the cursor's field marked under it.
        msk_show_value(dlg.tables.desc[f], value, option, dlg.editing == 1 && pos == dlg.edit_position);
    }
    return 1;
}

int __msk_redisplay(int first)
{
    if (current_level < 0 || current_level >= win_level_slots)
        return 0;
    mask_dialog* dlg = levels[current_level].dialog;
    if (dlg == nullptr)
        return 0;
    // The result is dropped on purpose of the contract: position 9 in a mask of 5 fields shows
    // nothing, yet the answer is 1 because the level has a dialogue.
    __msk_redisplay_all(*dlg, first);
    return 1;
}

void msk_repaint_field_area(const mask_dialog& d, int position)
{
    if (d.tables.desc == nullptr || d.tables.tab_order == nullptr || d.level < 0 || d.level >= win_level_slots)
        return;
    const int f = d.tables.tab_order[position];
    const plat::Window w = levels[d.level].window;
    if (f <= 0 || d.tables.desc[f].text == nullptr || w == plat::no_window)
        return;
    const field_desc& desc = d.tables.desc[f];
    const int row = fld_desc_num(desc, fd_row, 2), column = fld_desc_num(desc, fd_column, 3);
    // The larger of picture and width is taken so that the area covers the field whichever of the
    // two is longer.
    const int cells = std::max(msk_picture_chars(desc), fld_desc_num(desc, fd_width, 3));
    // The highlighted field's frame reaches a few pixels beyond its cells.
    plat::rect r{__win_col_to_x(column, d.level) - 4, __win_row_to_y(row, d.level) - 3,
                 __win_col_to_x(column + cells, d.level) + 4, __win_row_to_y(row + 1, d.level) + 3};
    if (d.level == 0)
        __win_scroll_offset_rect(-1, r);
    plat::invalidate_rect(w, r);
}

namespace {

// The field under mouse_pos on the dialogue's level.
int field_under_mouse(const mask_dialog* d)
{
    // A press on another level returns before the hit test, so clicked_field keeps its old value
    // here; a caller that reads it afterwards has to clear it first.
    if (d == nullptr || d->level != mouse_pos.level)
        return 0;
    const int x = mouse_pos.pixel_x + (d->level == 0 ? grid_left_margin : 0);
    return __msk_click_to_field(*d, mouse_pos.row, x);
}

} // namespace

void msk_display_connect()
{
    mask_hooks.redisplay = [](mask_dialog* d) {
        if (d != nullptr)
            __msk_redisplay_all(*d, 0);
    };
    mask_hooks.redisplay_position = [](mask_dialog* d, int position) {
        // Position 0 or below must stop here, because __msk_redisplay_all would take it as a
        // request for all positions.
        if (d == nullptr || position <= 0)
            return;
        // The new value is printed first, so that the repaint requested next finds it.
        __msk_redisplay_all(*d, position);
        msk_repaint_field_area(*d, position);
    };
    mask_hooks.press_field = field_under_mouse;
    edit_display.show_field = msk_show_edited;
    drop_text_received = msk_drop_text_received;
    win_services.click_to_field = [](int level) {
        // The answer is passed on through clicked_field, so it is reset here for the cases where
        // no hit test runs.
        clicked_field = 0;
        if (level >= 0 && level < win_level_slots && levels[level].dialog != nullptr)
            field_under_mouse(levels[level].dialog);
    };
}

} // namespace wolm
