/*
 * Connects the console layer to the windows: a table of hooks lets it print, clear, scroll, place
 * the caret, set attributes and ask for sizes on the current level. Printed text is added to the
 * level's paint list first and drawn at once unless drawing is deferred, so a repaint can show it
 * again. Scrolling changes the recorded items and then the pixels, which keeps the two in step.
 * The functions share current_level and the text output state, and win_connect_screen has to hand
 * over the table before the console can use them.
 */
#include "win/paint_screen_bridge.h"

#include <cmath>
#include <string_view>

#include "plat/backing.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "runtime/kept_values.h"
#include "win/box_list.h"
#include "win/caret_place.h"
#include "win/gr_paint_list.h"
#include "win/grid_paint_clear.h"
#include "win/grid_paint_text.h"
#include "win/look_colours.h"
#include "win/look_query.h"
#include "win/paint_state.h"
#include "win/paint_text_state.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/scroll_roll_copy.h"
#include "win/status_window.h"
#include "win/win_scroll_lines.h"

namespace wolm {
namespace {

bool level_ok() { return current_level >= 0 && current_level < win_level_slots; }

con_level_info level_info()
{
    con_level_info li;
    li.level = current_level;
    li.screen_rows = screen_rows;
    li.screen_cols = screen_cols;
    if (current_level > 0 && level_ok()) {
        li.level_rows = li.rows = levels[current_level].rows;
        li.level_cols = li.cols = levels[current_level].cols;
    } else {
        // The main grid: its client area in cells, or the screen when
        // maximised or when the window scrolls over a grid larger than it
        // (a title centred in the visible part would stand over the fields).
        const plat::Window main = levels[0].window;
        // The cell sizes are divisors below, so both must be above 0 before the window is
        // measured.
        const bool measured = window_state != 2 && grid_at_smallest != 1 && main != plat::no_window &&
                              cell_width > 0 && cell_height > 0;
        li.cols = measured ? plat::client_width(main) / cell_width : screen_cols;
        // A row takes one pixel more than the cell height. With 500 pixels of client height, 24
        // above the grid, a status line of 20 and a cell height of 16, 456 / 17 gives 26 rows.
        li.rows = measured ? (plat::client_height(main) - __win_main_client_top() - __win_status_height()) / (cell_height + 1)
                           : screen_rows;
        // A very small window can measure 0 cells or fewer; the screen size then stands in.
        if (li.cols <= 0) li.cols = screen_cols;
        if (li.rows <= 0) li.rows = screen_rows;
        li.level_rows = current_rows > 0 ? current_rows : screen_rows;
        li.level_cols = current_cols > 0 ? current_cols : screen_cols;
    }
    return li;
}

void print_at(double row, double column, const char* text, int32_t n)
{
    __gr_paint_add(paint_text, row, column, 0, 0, text, n);
    if (!deferred_drawing)
        __win_print_text_cells(row, column, std::string_view(text, static_cast<size_t>(n)));
}

void print_title(double row, double column, const char* text, int32_t n)
{
    // Both values are put back when the function ends, so the title font and frame style 1 hold
    // for this one print.
    const kept_values kept(text_paint.out_font_attr, text_paint.out_frame_style);
    text_paint.out_font_attr = ini_settings.gr_textfont;
    text_paint.out_frame_style = 1;
    print_at(row, column, text, n);
}

double text_width_cells(const char* text, int32_t n)
{
    // Dividing by 100.0 keeps the fraction: a line height of 150 gives 1.5.
    return __win_text_width_cells(std::string_view(text, static_cast<size_t>(n)), text_paint.out_font_attr,
                                  con_line_height / 100.0);
}

void clear_window()
{
    if (!level_ok())
        return;
    __win_free_box_list(current_level);
    // Afterwards the level has a paint list in either case, which win_scroll_items needs: without
    // one it does nothing.
    if (levels[current_level].paint_list) {
        __gr_paint_keep_pictures();
    } else {
        levels[current_level].paint_list = __gr_paint_list_new();
        levels[current_level].paint_list->level = current_level;
    }
    __win_paint_background();
}

void place_caret(double row, double column, int) { __win_place_caret(row, column, 2, 1, "", 0, 0); }

void set_text_colours(int fg, int bg) { __win_set_text_colours(fg, bg); }

void set_screen_size(int rows, int cols)
{
    // One value of 0 or less is enough to reset both: 25 rows with 0 columns does not set 25 rows.
    if (rows <= 0 || cols <= 0) {
        __win_reset_screen_size();
        return;
    }
    // The screen size changes along with the current size, so a later __win_reset_screen_size
    // returns to these numbers and not to earlier ones.
    screen_rows = current_rows = rows;
    screen_cols = current_cols = cols;
}

void take_attributes()
{
    text_paint.out_font_attr = look_print_font;
    // A style below -2 leaves the current frame style alone; -2 and -1 are taken over.
    if (look_print_style >= -2)
        text_paint.out_frame_style = look_print_style;
    const int* text = win_gui_colour(gui_print_text);
    const int* back = win_gui_colour(gui_print_background);
    for (int i = 0; i < 3; ++i) {
        text_paint.out_text_rgb[i] = win_gui_colour_set(gui_print_text) ? text[i] : -1;
        text_paint.out_back_rgb[i] = win_gui_colour_set(gui_print_background) ? back[i] : -1;
    }
    // Mark and highlight are never both set here: 2 gives mark, 3 gives highlight, anything else
    // clears both. Without the standard colours they keep their values.
    if (ini_settings.gr_standard_color == 1) {
        const int k = __con_query_color(0);
        text_paint.out_mark = k == 2;
        text_paint.out_highlight = k == 3;
    }
}

void reset_attributes()
{
    text_paint.out_font_size = 100;
    for (int i = 0; i < 3; ++i)
        text_paint.out_text_rgb[i] = text_paint.out_back_rgb[i] = -1;
    text_paint.out_mark = text_paint.out_highlight = 0;
    text_paint.out_frame_style = 0;
    text_paint.out_font_attr = 1;
}

} // namespace

// Scrolls rows a..b and columns d..e, 0-based and inclusive, by n rows. Upwards with n = 1, a = 4,
// b = 9, items on row 5 are deleted and those on rows 6 to 10 move to 5 to 9; downwards, row 10 is
// deleted and 5 to 9 move to 6 to 10.
void win_scroll_items(int n, int a, int b, int d, int e, int down)
{
    if (n <= 0 || !level_ok() || !levels[current_level].paint_list)
        return;
    // Rows and columns of items are 1-based cells.
    const double top = a + 1, bottom = b + 1, left = d + 1, right = e + 1;
    // The list head is only an anchor and is not examined itself, so the first real item can be
    // unlinked like any other.
    paint_item* prev = levels[current_level].paint_list;
    while (paint_item* item = prev->next) {
        const double row = item->row;
        const bool in_columns = item->column >= left && item->column <= right;
        const bool leaving = in_columns && (down ? (row >= bottom - n + 1 && row < bottom + 1)
                                                 : (row >= top && row < top + n));
        // A picture in the rows that scroll out stays in the list and is not moved either.
        if (leaving && item->kind != paint_picture) {
            prev->next = item->next;
            delete item;
            continue;
        }
        const bool moving = in_columns && (down ? (row >= top && row < bottom - n + 1)
                                                : (row >= top + n && row <= bottom + 0.9));
        if (moving) {
            const double shift = down ? n : -n;
            item->row += shift;
            // A far row of 0 means there is none, as in the text items from print_at; shifting it
            // would invent one.
            if (item->far_row != 0)
                item->far_row += shift;
        }
        prev = item;
    }
    if (!down)
        win_roll_copy_row(a, b, d, e);
    // The pixels follow the items.
    if (down)
        __win_scroll_down(n, a, b, d, e);
    else
        __win_scroll_up(n, a, b, d, e);
}

int __win_reset_screen_size()
{
    current_cols = screen_cols;
    current_rows = screen_rows;
    return 0;
}

void win_connect_screen()
{
    con_hooks h;
    h.level_info = level_info;
    h.print_at = print_at;
    h.print_title = print_title;
    h.text_width_cells = text_width_cells;
    h.clear_window = clear_window;
    h.place_caret = place_caret;
    // This hook is the public function itself, so the console's scroll arguments arrive there
    // unchanged.
    h.scroll = win_scroll_items;
    h.set_text_colours = set_text_colours;
    h.set_screen_size = set_screen_size;
    h.take_attributes = take_attributes;
    h.reset_attributes = reset_attributes;
    con_set_hooks(&h);
}

} // namespace wolm
