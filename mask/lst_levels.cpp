// Opening and closing the window levels of lists.
#include "mask/lst_levels.h"

#include <algorithm>

#include "runtime/con_screen.h"
#include "win/win_close.h"
#include "win/win_grid.h"
#include "win/win_main_proc.h"
#include "win/win_level.h"
#include "win/win_open.h"

namespace wolm {

// side_pixels is rounded up to whole cells: 17 pixels at a cell width of 8 take (17 + 7) / 8 = 3
// cells, so 80 shown columns leave 76. Without a positive cell width the strip counts as one cell.
int lst_window_room(int side_pixels)
{
    return win_columns_shown() - (cell_width > 0 ? (side_pixels + cell_width - 1) / cell_width : 1) - 1;
}

bool lst_open_levels(list_levels& l, const list_window_request& r)
{
    // Cleared first, so that after a failure halfway lst_close_levels finds just the levels this
    // call opened.
    l = list_levels{};
    l.base = current_level;
    const int keep_position = keep_window_position;
    const int caption = window_caption;
    keep_window_position = 1;
    bool ok = true;
    if (r.own_window) {
        if (r.no_caption)
            window_caption = 0;
        // These globals describe the list to __win_open. They go back to 0 right after it, before
        // the rows level is opened below.
        list_open_kind = r.kind;
        list_vscroll_range = r.vscroll_range;
        list_visible_rows = r.kind == 2 ? r.rows : 0;
        list_total_cols = r.total_columns;
        ok = __win_open(0, 0, r.rows + (r.header ? 1 : 0), std::max(r.columns, 1), r.colour, 0,
                        r.no_caption ? "" : r.title, 0) == 1;
        list_open_kind = 0;
        list_vscroll_range = list_visible_rows = list_total_cols = 0;
        window_caption = caption;
        if (ok)
            l.own = l.rows = current_level;
    } else {
        l.rows = l.base;
    }
    if (ok && r.header) {
        l.header = l.rows;
        l.header_role_before = levels[l.header].list_role;
        const int cols = r.own_window || r.body_columns <= 0 ? levels[l.header].cols : r.body_columns;
        // In the current window the header takes one row, so 10 rows leave 9 for the list, and at
        // least 1.
        const int rows = r.own_window ? r.rows : std::max(levels[l.header].rows - 1, 1);
        list_open_body = 1;
        ok = __win_open(0, 0, rows, std::max(cols, 1), r.colour, 0, "", 0) == 1;
        list_open_body = 0;
        if (ok) {
            l.rows = current_level;
            l.rows_opened = 1;
            levels[l.header].list_role = 2;
        }
    }
    keep_window_position = keep_position;
    return ok;
}

void lst_close_levels(const list_levels& l)
{
    // Levels close in the reverse order of opening: the window below can be current only after the
    // rows level on top of it is gone.
    if (l.rows_opened && l.rows > 0 && current_level == l.rows)
        __win_close(0);
    // A borrowed window lives on after the list and needs its former role back; a window of the
    // list's own is closed instead.
    if (l.header > 0 && l.own == 0 && l.header < win_level_slots)
        levels[l.header].list_role = l.header_role_before;
    if (l.own > 0 && current_level == l.own)
        __win_close(0);
    if (current_level > 0) {
        win_pos_row = levels[current_level].top;
        win_pos_col = levels[current_level].left;
        current_colour_class = levels[current_level].colour & 0x0F;
        __con_color_class(current_colour_class);
    }
}

} // namespace wolm
