#pragma once
// Line-drawing characters drawn as lines that fill their cell, so that
// frames of such characters join without gaps whatever the font.
#include "plat/dc.h"

namespace wolm {

// Draws the line-drawing character (code page 850, 179..218) or the check
// mark (251) with the selected one-pixel pen in the cell at (x, y) of
// cell_w x line_h pixels, by the strokes of win/box_strokes.h. On level 0
// the grid's scroll offset applies. 1 when the character was drawn, 0 for
// any other character (nothing is drawn).
int __gr_draw_box_char(int level, plat::Dc& dc, unsigned char c, int x, int y, int cell_w, int line_h);

} // namespace wolm
