/*
 * Converts 1-based cell positions to pixels and applies the scroll offset when drawing. Row and
 * column conversion leaves the offset out; the pen functions subtract it later, on level 0 alone.
 * Cell sizes are shared globals that the conversions have measured when one is still 0.
 */
#include "win/draw_convert.h"

#include <cmath>

#include "plat/key_state.h"
#include "runtime/config_settings.h"
#include "win/font_classes.h"
#include "win/win_grid.h"

namespace wolm {

int no_scroll_offset = 0;

namespace {

// Truncates, and adds 1 when the fraction cut off is 0.5 or more.
int round_cut(double v)
{
    // 7.5 cuts to 7 with 0.5 left and gives 8. A negative value leaves a negative fraction, which
    // is never 0.5 or more, so -2.7 gives -2.
    const double whole = std::trunc(v);
    return static_cast<int>(whole) + (v - whole >= 0.5 ? 1 : 0);
}

void ensure_cell()
{
    if (cell_height == 0 || cell_width == 0)
        __win_measure_cell(ini_settings.gr_fieldfont);
}

int offset_x(int level) { return level == 0 && !no_scroll_offset ? scroll_offset_x : 0; }
int offset_y(int level) { return level == 0 && !no_scroll_offset ? scroll_offset_y : 0; }

} // namespace

int __win_set_no_scroll_offset(int value)
{
    no_scroll_offset = value;
    return 1;
}

int __win_row_to_y(double row, int level)
{
    ensure_cell();
    // With a cell_height of 16 a line is 17 pixels, so row 3 of a level window starts at 34.
    const double line = cell_height + 1;
    if (level == 0)
        return round_cut((__win_main_client_top() + 1) + (row - 1) * line);
    return round_cut((row - 1) * line);
}

int __win_col_to_x(double column, int level)
{
    ensure_cell();
    const int x = round_cut((column - 1) * cell_width);
    return level == 0 ? x + grid_left_margin : x;
}

int __win_scroll_offset_rect(int sign, plat::rect& r)
{
    if (no_scroll_offset)
        return 1;
    // A sign of -1 shifts the same way as __win_moveto; +1 undoes it.
    r.left += sign * scroll_offset_x;
    r.right += sign * scroll_offset_x;
    r.top += sign * scroll_offset_y;
    r.bottom += sign * scroll_offset_y;
    return 1;
}

void __win_moveto(int level, plat::Dc& dc, int x, int y) { dc.move_to(x - offset_x(level), y - offset_y(level)); }

void __win_lineto(int level, plat::Dc& dc, int x, int y) { dc.line_to(x - offset_x(level), y - offset_y(level)); }

int __win_shift_state()
{
    const unsigned m = plat::key_modifiers();
    return ((m & plat::mod_shift) ? 1 : 0) + ((m & plat::mod_control) ? 2 : 0) + ((m & plat::mod_alt) ? 4 : 0);
}

} // namespace wolm
