#pragma once
// How an array list shows its rows: colours, plain rows and columns, the
// header line, the page, the scroll bars, and the window layer's redraw
// and resize hooks. Everything draws on the list's levels (the rows level,
// the header level) whatever level is current, and replaces what the list
// drew on those rows before.
#include <string>
#include <string_view>

#include "mask/lst_array_state.h"
#include "mask/lst_paint.h"

namespace wolm {

// Modes of __lst_format_columns.
constexpr int columns_row = 0, columns_bar = 1, columns_header = 2;

// The rows level's width in cells.
int lst_array_window_width(const array_list_state& s);

// Draws window row r (1-based) of the rows level from a display line: blank
// over the window width, then the text (a plain list's after its colour
// mark, cut to the window; a multi-column list's through
// __lst_format_columns), in the row colours or as the bar.
void __lst_array_draw_row(array_list_state& s, int r, std::string_view text, bool as_bar);

// Draws the columns of a row (mode columns_row or columns_bar) or of the
// header (columns_header, row 1 of the header level) with the horizontal
// offset: fixed columns stay, the others shift left and show only right of
// where the first of them starts; cells on blanks (framed with
// list_cell_frames), aligned by header or cell marker; event 481 after each
// cell.
void __lst_format_columns(array_list_state& s, int window_row, std::string_view text, int h_offset, int mode);

// The header line in the header colour class.
void __lst_array_draw_header(array_list_state& s);

// Refills the display lines of the page from the array (rows past the
// count empty) and sets the filled rows.
void lst_array_fill_lines(array_list_state& s);
// Draws every row of the page (the bar's row as the bar while bars are drawn).
void lst_array_draw_page(array_list_state& s);
// Redraws one window row from its display line, as the bar when it is the
// bar's row and bars are drawn.
void lst_array_draw_line(array_list_state& s, int r);
// Header, page (the bar kept on a filled row, list_row following it) and
// scroll bars drawn again.
void lst_array_redraw_list(array_list_state& s);
// Gives the list's window (and its rows level) a new width in cells.
void lst_array_set_width(array_list_state& s, int columns);
// Sets the list window's scroll bars from the offsets.
void lst_array_set_bars(const array_list_state& s);

// The redraw hook of the level's list: header, every row, with mode != 0 the
// scroll bars. A scroll (mode 1) during a cell input of the table edit
// first stores the typed value and ends the input (the cell is edited again
// at its new place). Returns 3.
int __lst_array_redraw(int mode);
// The resize hook: the rows level takes rows x columns (limited to the
// screen and the list), the page follows. 1.
int __lst_array_resize(int rows, int columns);

} // namespace wolm
