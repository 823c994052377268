// Line scrolling of a level window's pixels.
#include "win/win_scroll_lines.h"

#include <algorithm>

#include "plat/dc.h"
#include "plat/window_scroll.h"
#include "runtime/con_colour.h"
#include "runtime/config_settings.h"
#include "win/draw_convert.h"
#include "win/look_colours.h"
#include "win/look_palette.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace wolm {

int scroll_fill_suppressed = 0;

namespace {

plat::colour background_of(int level)
{
    if (ini_settings.gr_standard_color != 1)
        return palette[(text_attribute >> 4) & 15].brush;
    if (levels[level].anchor_mode != 0)
        return look.msgbox_brush;
    return level == 0 ? look.main_background : look.window_background;
}

int scroll_lines(int n, int top, int bottom, int left, int right, bool up)
{
    const int level = current_level;
    // The level check must precede the array access below.
    if (n < 1 || level < 0 || level >= win_level_slots)
        return 1;
    const plat::Window w = levels[level].window;
    if (w == plat::no_window || !plat::window_exists(w))
        return 1;
    // The cells' pixels with a small margin, so frame lines next to the
    // text move along.
    plat::rect r;
    // The converters are given 1-based numbers, and the far edges use the cell after the last one:
    // rows 2 to 4 ask for rows 3 and 6.
    r.top = __win_row_to_y(top + 1, level);
    r.bottom = __win_row_to_y(bottom + 2, level);
    r.left = __win_col_to_x(left + 1, level) - 2;
    r.right = __win_col_to_x(right + 2, level) + 2;
    if (level == 0)
        __win_scroll_offset_rect(-1, r);
    const int line = cell_height + 1;
    // Moving up is a negative distance: 2 lines with cell_height 15 shift the pixels by -32.
    plat::scroll_window_rect(w, r, (up ? -n : n) * line);
    // Only the fill is skipped; the pixels have already moved.
    if (scroll_fill_suppressed)
        return 1;
    // Scrolling by more lines than the rectangle holds clears the whole rectangle and nothing
    // outside it.
    const int band = std::min(n * line, r.height());
    plat::rect uncovered = r;
    if (up)
        uncovered.top = r.bottom - band;
    else
        uncovered.bottom = r.top + band;
    // If no drawing context is available, the fill is dropped but the scroll stands.
    plat::Dc dc = plat::Dc::for_window(w);
    if (dc.valid())
        dc.fill_rect(uncovered, background_of(level));
    return 1;
}

} // namespace

int __win_scroll_up(int n, int top, int bottom, int left, int right)
{
    return scroll_lines(n, top, bottom, left, right, true);
}

int __win_scroll_down(int n, int top, int bottom, int left, int right)
{
    return scroll_lines(n, top, bottom, left, right, false);
}

} // namespace wolm
