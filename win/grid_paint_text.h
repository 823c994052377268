#pragma once
// Drawing one text item of the character grid with the text output state
// (paint_text_state.h): colours, its rectangle, background or frame, and the
// text split into runs that start at their own cells, so that proportional
// fonts stay on the grid; line-drawing characters drawn as lines, symbol
// characters in the Symbol font, amounts digit by digit.
#include <string_view>

#include "plat/dc.h"

namespace wolm {

// Widths of a framed field text of one and of two characters, in cells
// (set by the field display).
extern double framed_one_char_width;
extern double framed_two_char_width;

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
