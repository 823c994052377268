#pragma once
// Line-drawing characters on the pages of a printer job: each character
// fills its raster cell with the strokes of win/box_strokes.h, drawn with
// the grid pen (the text colour, 20 twips wide, 10 for print styles above
// 7).
#include "plat/print_device.h"
#include "print/printer/prn_job.h"

namespace wolm {

// Sets the grid pen from the raster and the print settings; "@G" when it
// changes on a recorded page.
void __prn_set_grid_pen(prn_job& job);
// A run of line-drawing characters at the job's column: drawn, or
// recorded as "@D" records split at the right margin and the page bottom.
int __prn_box_chars(prn_job& job, const char* chars, int length);
// Draws the characters from the job's position (x, y plus the origin),
// one per cell of the job's pen cell; x and the column move on.
void __prn_box_run(prn_job& job, const char* chars, int length);

// Draws one character into the cell at (x, y), w x h twips, with the
// selected pen (strokes 20 twips either side of the middle for double
// lines): 1, or 0 for a character that is no line-drawing character.
int __gr_draw_box_char(plat::PrintDevice& dc, unsigned char c, int x, int y, int w, int h);

} // namespace wolm
