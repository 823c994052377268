// In-place cell editing of browse lists.
#include "mask/lst_edit_cell.h"

#include <algorithm>
#include <string>

#include "mask/input_line.h"
#include "mask/lst_db_draw.h"
#include "mask/lst_db_state.h"
#include "runtime/date_text.h"
#include "runtime/field_digits.h"
#include "runtime/key_code.h"
#include "runtime/key_wait.h"
#include "runtime/num_convert.h"
#include "runtime/val_alloc.h"
#include "win/win_level.h"

namespace wolm {

namespace {

// The column of the field, or null.
browse_column* column_of(browse_state& s, int field)
{
    // A column of another kind does not count even when its field number matches; of several
    // columns showing the same field the first is taken.
    for (browse_column& c : s.columns)
        if (c.kind == 'F' && c.field == field)
            return &c;
    return nullptr;
}

// The input picture for a cell of w positions: format -1 gives one '&' per position, -2 a date
// pattern, and 0 or more is the number of decimals. With w 6, format 2 and a decimal comma it is 6
// - 2 - 2 = 2 times '$', then "#", the mark and "##": "$$#,##", again 6 characters.
std::string picture_of(int format, int w, char decimal)
{
    if (format == -1)
        return std::string(static_cast<size_t>(w), '&');
    if (format == -2)
        return w == 6 ? "^^.^^.^^" : "^^.^^.^^^^";
    // Caps number pictures only, and only in this copy of w: the caller still passes its own width
    // to the input. With w 20 and format 2 the picture comes to 15 characters.
    w = std::min(w, 15);
    if (format == 0)
        return std::string(static_cast<size_t>(std::max(w - 1, 0)), '$') + "#";
    return std::string(static_cast<size_t>(std::max(w - format - 2, 0)), '$') + "#" + decimal +
           std::string(static_cast<size_t>(format), '#');
}

// Brings the cell into view; the list is drawn again when it moved.
void place_cell(browse_state& s, const browse_column& c, int w)
{
    // A cell left of the view becomes the first visible column. One that sticks out on the right
    // scrolls the list just far enough to leave one column free behind it: window 80, cell at 78,
    // w 6 gives offset 78 + 6 - 80 + 1 = 5. A cell wider than the window starts at its left edge.
    const int W = lst_db_window_width(s);
    int h = s.h_offset;
    if (c.screen_col < h)
        h = c.screen_col;
    else if (c.screen_col - h + w > W)
        h = w > W ? c.screen_col : std::max(c.screen_col + w - W + 1, 0);
    if (h == s.h_offset)
        return;
    s.h_offset = h;
    lst_db_store(s);
    __lst_db_draw_header(s);
    lst_db_draw_page(s);
    lst_db_set_bar(s);
}

} // namespace

str_obj* lst_cell_edit_key()
{
    // One string serves all edits, so a caller that needs the key after the next edit has to copy
    // it first.
    static str_obj* key = nullptr;
    if (!key)
        key = __val_new_empty(16);
    return key;
}

// Each pass of the loop scrolls the cell into view, loads its text into value and runs the input
// on it; a pass is repeated when the list scrolled underneath. Only after the last pass is the
// typed value written to the row text and the record variable, and not at all when the input
// failed or was aborted.
str_obj* __lst_edit_cell(int* tab_order, int* flag, int* nav_request, int* current_mask, int* current_field, int*,
                         int* fkey_routines, char** fkey_texts, routine_dispatch_fn dispatcher, int file, int field,
                         int, int redraw)
{
    // The list of the current window level goes first; the active list is the fallback when that
    // level has none.
    browse_state* list = active_browse_count > 0 ? lst_db_of_level(current_level) : nullptr;
    if (!list)
        list = lst_db_active;
    // The row at the bar is read and rewritten below, so a list without filled rows is turned away
    // here, before anything is drawn.
    if (!list || list->file != file || list->filled < 1)
        return &empty_str;
    browse_state& s = *list;
    const browse_column* found = column_of(s, field);
    const str_obj* var = s.vars ? s.vars[field] : nullptr;
    if (!found || !var)
        return &empty_str;
    // A copy instead of the pointer into s.columns, which would dangle if that vector were rebuilt
    // while the input runs.
    const browse_column c = *found;
    const char decimal = s.decimal == '.' || s.decimal == ',' ? s.decimal : ',';
    const char decimal_text[2] = {decimal, '\0'};
    str_obj* key = lst_cell_edit_key();
    static str_obj* value = __val_new_empty(64);  // the cell's value, kept for the run
    int w = 0;
    int rc = 0;
    for (;;) {
        // A number with decimals needs one position more than its variable has, for the decimal
        // mark: length 5 with 2 decimals gives w 6. The store at the end takes that position off
        // again.
        w = var->len + (c.format > 0 ? 1 : 0);
        // On screen a date is two characters longer than its number because of the two dots: w 6
        // is shown as 8 characters.
        const int shown = c.format == -2 ? w + 2 : w;
        place_cell(s, c, w);
        const std::string picture = picture_of(c.format, w, decimal);

        // The value: the cell's displayed text; a date as its number.
        std::string cell = s.row[s.bar].text.substr(static_cast<size_t>(c.text_pos), static_cast<size_t>(shown));
        if (c.format == -2) {
            const pool_frame frame;
            const int32_t date = __dat_text_to_int(str_temp_n(cell.data(), static_cast<int32_t>(cell.size())));
            // Text that gives no positive date number enters the input as 0.
            cell = std::to_string(date > 0 ? date : 0);
        }
        // Loaded afresh on each pass, so after a scroll the input starts from the row now at the
        // bar and not from what was typed before.
        lst_assign(value, cell);

        // Where the input stands: the cell, kept inside the window.
        const int W = lst_db_window_width(s);
        // The box needs more room than the bare w: the column's extra cells, the two dots of a
        // date and one further column, but no more than the window has.
        const int box = std::min(w + c.extra + (c.format == -2 ? 2 : 0) + 1, W);
        int column = c.screen_col - s.h_offset + 1;
        // place_cell reckoned with w alone, so the box can still stick out. Window 80, a date of w
        // 8 at column 72, no extra: place_cell leaves offset 0, the box of 11 would run from 73 to
        // 83, and offset 72 - (80 - 11) = 3 moves it to 70..80.
        if (column < 1 || column + box - 1 > W) {
            const int h = column < 1 ? c.screen_col : std::max(c.screen_col - (W - box), 0);
            s.h_offset = h;
            column = std::max(c.screen_col - s.h_offset + 1, 1);
            lst_db_store(s);
            __lst_db_draw_header(s);
            lst_db_draw_page(s);
        }

        // Both values are put back after the input, so an edit begun while another one runs leaves
        // the outer one's state as it was.
        const int kept_tab = tab_order ? tab_order[1] : 0;
        const int kept_active = cell_edit_active;
        if (tab_order)
            tab_order[1] = 1;
        cell_edit_active = 1;
        // The row on a plain background, the cell blank under the input.
        {
            std::string& text = s.row[s.bar].text;
            // The blanks are meant for this one drawing. The full text goes back right after it,
            // because the row still has to hold its old content if the input is aborted or fails.
            const std::string kept = text;
            const size_t at = std::min(static_cast<size_t>(c.text_pos), text.size());
            text.replace(at, std::min(static_cast<size_t>(shown), text.size() - at),
                         std::min(static_cast<size_t>(shown), text.size() - at), ' ');
            __lst_db_draw_row(s, browse_draw_normal, s.row[s.bar].colour, s.bar, s.bar);
            text = kept;
        }
        lst_db_store(s);
        {
            const pool_frame frame;
            rc = __msk_input_picture(dialog_input_line, fkey_routines, fkey_texts, dispatcher, flag, nav_request,
                                     current_mask, current_field, s.bar, column, value,
                                     str_temp_n(picture.data(), static_cast<int32_t>(picture.size())), &empty_str,
                                     __str_temp(decimal_text), key, w);
        }
        // Must be read before cell_edit_active gets its old value back. A 2 means a redraw of the
        // list ended the input with the abort key; that is no abort by the user, so the same cell
        // is opened again.
        const bool scrolled = rc == 0 && cell_edit_active == 2;
        cell_edit_active = kept_active;
        if (tab_order)
            tab_order[1] = kept_tab;
        lst_db_activate(s);
        if (!scrolled)
            break;
    }
    // A failed input leaves both the row text and the variable unchanged.
    if (rc != 0)
        return &empty_str;
    const std::string_view typed = lst_text(value);
    // The abort key comes back as a string of one byte. Nothing is stored then, but the row is
    // still redrawn on request and the key is returned like any other.
    const bool aborted = key->len == 1 && static_cast<unsigned char>(key->data[0]) == abort_key;
    if (!aborted) {
        browse_row& row = s.row[s.bar];
        str_obj* variable = s.vars[field];
        std::string shown_text;
        // The row and the variable get different forms of a date: the row its text, padded to w +
        // 2, the variable its number written for width w.
        if (c.format == -2) {
            const int32_t date = static_cast<int32_t>(__num_val(std::string(typed).c_str()));
            const pool_frame frame;
            shown_text = std::string(lst_text(__dat_int_to_text(date, w == 8 ? 2 : 1)));
            shown_text.resize(static_cast<size_t>(w + 2), ' ');
            char digits[16] = {};
            __num_itoa_width(date, digits, w);
            lst_assign(variable, digits);
        } else if (c.format == -1) {
            shown_text = std::string(typed);
            // Pads or cuts to exactly w, so the old content of the cell is fully overwritten and
            // the columns after it keep their place.
            shown_text.resize(static_cast<size_t>(w), ' ');
            lst_assign(variable, shown_text);
        } else {
            shown_text = std::string(typed);
            shown_text.resize(static_cast<size_t>(w), ' ');
            std::string number(typed);
            // Only the copy for the conversion gets a '.'; the row keeps the mark as typed.
            // "12,50" stays so in the list and is converted as "12.50".
            std::replace(number.begin(), number.end(), ',', '.');
            __num_store_field(variable, c.format > 0 ? w - 1 : w, c.format, __num_val(number.c_str()));
        }
        // A row text that ends before the cell does is filled with blanks first, so that replace
        // has the whole cell to overwrite.
        if (static_cast<size_t>(c.text_pos) + shown_text.size() > row.text.size())
            row.text.resize(static_cast<size_t>(c.text_pos) + shown_text.size(), ' ');
        row.text.replace(static_cast<size_t>(c.text_pos), shown_text.size(), shown_text);
        // The edited field may be the marking field itself, so the row's colour is worked out
        // anew: anything but blanks in that field marks the row.
        const str_obj* mark = s.marking_field > 0 ? s.vars[s.marking_field] : nullptr;
        row.colour = mark && lst_text(mark).find_first_not_of(' ') != std::string::npos ? s.marked_class : s.normal_class;
    }
    if (redraw == 1)
        __lst_db_draw_row(s, browse_draw_bar, s.row[s.bar].colour, s.bar, s.bar);
    return key;
}

} // namespace wolm
