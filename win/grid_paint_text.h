#pragma once
// Drawing one text item of the character grid with the text output state
// (paint_text_state.h): colours, its rectangle, background or frame, and the
// text split into runs that start at their own cells, so that proportional
// fonts stay on the grid; line-drawing characters drawn as lines, symbol
// characters in the Symbol font, amounts digit by digit.
#include <string_view>
#include <vector>

#include "plat/dc.h"

namespace wolm {

// Widths of a framed field text of one and of two characters, in cells
// (set by the field display).
extern double framed_one_char_width;
extern double framed_two_char_width;

// Told of every piece of text the painter draws for a text item (fill
// false) and of the background it fills under one (fill true), as the
// rectangle in the window's pixels that the piece covers (cut to the
// clip rectangle it is drawn with, not to the window): the layout check
// reads from it what a text item covers. Null (the program's state):
// nothing is told.
using text_piece_fn = void (*)(const plat::rect& r, bool fill);
extern text_piece_fn text_piece_seen;

// Where the characters of an amount or date text drawn digit by digit
// stand: the x of each character and of the text's end (one more entry than
// characters), laid out from first with blanks and a leading minus as wide
// as a "9" (a date with its separators as the third and sixth characters),
// aligned by amount_alignment within its cells, first to end (0: as many
// cells as characters, no limit). The text keeps to them: wider than the
// cells left, it starts further left, down to first; wider than all of
// them, it is narrowed. The font selected in dc measures.
std::vector<int> __win_amount_x(const plat::Dc& dc, std::string_view text, bool date, int first, int end);

// The pixel rectangle a text item covers. 1.
int __win_text_out_cells(double row, double column, int level, std::string_view text, plat::Dc& dc, plat::rect& r);

// Width of a text in cells in a font class (0..11) at a zoom (1.0 = 100 %);
// 0 for other classes.
double __win_text_width_cells(std::string_view text, int font_class, double zoom);

// Draws one text item at (row, column) on dc (the window w, level for the
// coordinates); draw 0 draws only its background or frame. Always clears
// out_field_box.
void __win_paint_text_item(plat::Dc& dc, plat::Window w, double row, double column, std::string_view text,
                           int level, int draw);

// Draws (measure 0) or measures (measure 1: only r.right changes) the runs
// of a text item.
void __win_paint_text_line(int measure, plat::Window w, plat::Dc& dc, double row, double column,
                           std::string_view text, plat::rect& r, int level);

// Draws a text item at once on the current level (on the main window with
// out_on_main); line-drawing characters each on their own. Nothing on a
// level that is not an ordinary one.
void __win_print_text_cells(double row, double column, std::string_view text);

} // namespace wolm
