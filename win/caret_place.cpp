/*
 * Records where the caret of the current level belongs and moves the real caret there when that
 * level may show it. __win_place_caret first stores row, column, text and drawing details in the
 * level, then, if the program is active and the level has the focus, measures the text and
 * converts to window pixels. __win_level_caret replays the stored state, so a placement made
 * without the focus can take effect later.
 */
#include "win/caret_place.h"

#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "plat/caret.h"
#include "runtime/config_settings.h"
#include "win/draw_convert.h"
#include "win/grid_paint_text.h"
#include "win/font_zoom.h"
#include "win/paint_text_state.h"
#include "win/vscreen_scroll.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace wolm {

namespace {

plat::Dc measuring_dc()
{
    // One shared 1 by 1 image is enough, since the context made from it only measures text.
    static plat::pixel_image scratch;
    if (scratch.width == 0)
        scratch.resize(1, 1);
    return plat::Dc::for_image(scratch);
}

bool level_has_focus(int level)
{
    const plat::Window focus = plat::focus_window();
    if (focus == plat::no_window)
        return false;
    if (focus == levels[level].window)
        return true;
    // The body of a list: its frame (the level below) holds the focus.
    return level > 0 && levels[level].list_role == 1 && levels[level - 1].list_role == 2 &&
           focus == levels[level - 1].window;
}

} // namespace

int __win_caret_create(plat::Window w)
{
    if (w == plat::no_window)
        return 0;
    // Stopping below current_level, with i + 1 inside the slots, keeps levels[i + 1] a valid
    // entry.
    for (int i = 1; i < current_level && i + 1 < win_level_slots; ++i)
        if (levels[i].window == w && levels[i].list_role == 2 && levels[i + 1].list_role == 1) {
            w = levels[i + 1].window;
            break;
        }
    // Never less than 1 high: a cell_height of 4 would otherwise give 0.
    plat::caret_create(w, 2, cell_height - 4 > 0 ? cell_height - 4 : 1);
    return 1;
}

int __win_caret_destroy()
{
    plat::caret_destroy();
    return 1;
}

int __win_place_caret(double row, double column, int show, int text_given, const char* text, int amount_position,
                      int date_flag, double text_scale, int amount_cells)
{
    const int level = current_level;
    if (level < 0 || level >= win_level_slots)
        return 1;
    level_caret_state& st = levels[level].caret;
    if (row == 0.0)
        row = st.row;
    if (column == 0.0)
        column = st.column;
    st.row = row;
    st.column = column;
    st.text_given = text_given;
    st.amount_position = amount_position;
    st.date_flag = date_flag;
    st.text_scale = text_scale;
    st.amount_cells = amount_cells;
    char* edit = levels[level].edit_text;
    // Equal text is not copied, which also covers a caller passing the level's own buffer, as
    // strncpy must not overlap. It adds no terminator to a text of 255 characters or more, hence
    // the next line.
    if (text_given == 1 && text && std::strcmp(text, edit) != 0) {
        std::strncpy(edit, text, 255);
        edit[255] = 0;
    }
    if (levels[level].kind == level_kind::ordinary && (show == 0 || show == 1))
        st.show = show;
    if (!plat::app_is_active() || !level_has_focus(level))
        return 1;

    plat::Dc dc = measuring_dc();
    const plat::Font previous = __win_font_get(dc, ini_settings.gr_fieldfont, 100, 0);
    // The kept text is measured, not the argument, so a call without text still finds the end of
    // the field.
    const std::string field = edit;
    int x = __win_col_to_x(column, level);
    if (amount_position > 0) {
        // Before the character as the painter places it (one pixel in).
        const double cells = st.amount_cells > 0 ? st.amount_cells : static_cast<double>(field.size());
        const int end = __win_col_to_x(column + cells, level);
        const std::vector<int> at = __win_amount_x(dc, field, date_flag == 1, x + 1, end);
        // Clamped to the field's length: for "12.50", positions 6 and 9 both give index 5, so the
        // list needs an entry past the last character.
        x = at[static_cast<size_t>(std::min<int>(amount_position - 1, static_cast<int>(field.size())))];
    } else {
        x += static_cast<int>(dc.text_width(field) * st.text_scale);
    }
    if (previous != plat::no_font)
        dc.select_font(previous);
    int y = __win_row_to_y(row, level) + 2;
    // The main window scrolling over its grid brings the caret into sight
    // (a mask window smaller than its rows follows its caret by itself).
    if (level == 0 && show != 0 && !no_scroll_offset && win_grid_scrolls())
        win_main_scroll_into_view(plat::rect{x - cell_width, y - 2, x + 2 * cell_width, y + cell_height + 1});
    // The scroll offset comes off last, because the scrolling above takes the position without it.
    if (level == 0 && !no_scroll_offset) {
        x -= scroll_offset_x;
        y -= scroll_offset_y;
    }
    const plat::caret_state caret = plat::caret_current();
    if (show == 1 && !caret.shown) {
        plat::caret_set_pos(x, y);
        plat::caret_show();
    } else if (show == 0 && caret.shown) {
        plat::caret_hide();
        plat::caret_set_pos(x, y);
    } else {
        plat::caret_set_pos(x, y);
    }
    return 1;
}

int __win_level_caret()
{
    if (current_level < 0 || current_level >= win_level_slots)
        return 1;
    const level_caret_state st = levels[current_level].caret;
    // Passing no text leaves the level's kept text as it is.
    return __win_place_caret(st.row, st.column, st.show, 0, nullptr, st.amount_position, st.date_flag,
                             st.text_scale, st.amount_cells);
}

} // namespace wolm
