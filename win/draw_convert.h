#pragma once
// Cell positions to pixels. Rows and columns are 1-based doubles (fractions
// allowed); a grid line is cell_height + 1 pixels high. Level 0 means the
// main window, whose grid starts below the key bar and at the grid's left
// margin; any other level means a level window's own client area.
#include "plat/dc.h"

namespace wolm {

// While set, the virtual-screen scroll offset of level 0 is ignored (charts
// drawing into memory images).
extern int no_scroll_offset;
int __win_set_no_scroll_offset(int value);

// y of a row: (top offset + 1) + (row - 1) x (cell_height + 1) on level 0,
// (row - 1) x (cell_height + 1) elsewhere; truncated, plus 1 when the
// fraction cut off is 0.5 or more.
int __win_row_to_y(double row, int level);
// x of a column: (column - 1) x cell_width, rounded the same way; on level 0
// plus the grid's left margin.
int __win_col_to_x(double column, int level);

// Adds sign x the virtual-screen scroll offset to the rectangle (unless
// suppressed). 1.
int __win_scroll_offset_rect(int sign, plat::rect& r);

// Pen moves and lines; on level 0 the scroll offset is subtracted first.
void __win_moveto(int level, plat::Dc& dc, int x, int y);
void __win_lineto(int level, plat::Dc& dc, int x, int y);

// 1 Shift, + 2 Ctrl, + 4 Alt, as held with the latest input.
int __win_shift_state();

} // namespace wolm
