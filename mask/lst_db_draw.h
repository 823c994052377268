#pragma once
// How a browse list shows its rows and header on its levels, the window
// layer's redraw and resize hooks, the header click and scrolling the page
// by one row.
#include "mask/lst_db_state.h"

namespace wolm {

// Modes of __lst_db_draw_row.
constexpr int browse_draw_blank = 0;   // a blank row, no events
constexpr int browse_draw_normal = 1;
constexpr int browse_draw_bar = 2;     // in the selection colour
constexpr int browse_draw_built = -1;  // right after the row was built

// The rows level's width in cells.
int lst_db_window_width(const browse_state& s);

// Draws row `index`'s text on screen row r of the rows level in a colour
// class (mode 2: the selection class) over a blanked row. 1.
int __lst_db_draw_row(browse_state& s, int mode, int colour, int r, int index);
// Row i as it stands: the bar when it is the bar's row and the bar is shown.
void lst_db_draw_line(browse_state& s, int i);
// Every filled row, and the rows below the data blank.
void lst_db_draw_page(browse_state& s);

// The header line on its level: titles over their columns (";" header) or
// the fixed text from the horizontal offset on.
void __lst_db_draw_header(browse_state& s);

// The horizontal scroll bar of the list's window from the offset.
void lst_db_set_bar(const browse_state& s);

// Moves the rows area and the row arrays one row up (down false: the page
// moved on by a row) or down.
void lst_db_scroll_one(browse_state& s, bool down);

// The redraw hook of the current level's list: columns measured again in
// the list font, header, rows, scroll bar; a cell being edited in place is
// left with the abort key (cell_edit_active 1 becomes 2). 1.
int __lst_db_redraw();
// The resize hook: the new width in columns (limited to the screen and the
// list's width). 1.
int __lst_db_resize(int columns);
// A click on the header: list_column is the column under the mouse, then
// event 132 runs (from the current event table).
void __lst_db_column_click(browse_state& s);

} // namespace wolm
