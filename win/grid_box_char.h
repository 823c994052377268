#pragma once
// Line-drawing characters drawn as lines that fill their cell, so that
// frames of such characters join without gaps whatever the font.
#include "plat/dc.h"

namespace wolm {

// Draws the line-drawing character (code page 850) with the selected pen in
// the cell at (x, y) of cell_w x line_h pixels: single and double lines,
// corners, tees and crosses. On level 0 the grid's scroll offset applies.
// Other characters draw nothing. 1.
int __gr_draw_box_char(int level, plat::Dc& dc, unsigned char c, int x, int y, int cell_w, int line_h);

} // namespace wolm
