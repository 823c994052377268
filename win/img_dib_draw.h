#pragma once
// Drawing packed DIBs on windows and printers, and handing pictures to the
// clipboard or a ".BMP" file.
#include <string>

#include "plat/dc.h"
#include "plat/print_device.h"
#include "win/img_dib.h"

namespace wolm {

// The source rectangle (in the DIB's bottom-up rows) that the visible
// part target ∩ clip of a DIB of width x height stretched into target
// takes: x0 = r((visible left - target left) / sx), y0 likewise,
// x1 = r(x0 + visible width / sx), y1 = r(y0 + visible height / sy), with
// sx, sy the stretch factors and r(v) = v + 0.5 truncated; the rows are
// counted from the bottom (height - y1 .. height - y0). Empty when
// nothing of target is visible.
plat::rect img_dib_part_source(const plat::rect& target, const plat::rect& clip, int width, int height);

// Draws the part of the DIB that falls into clip, stretched into target
// (nothing with draw 0). 0, or -1 when the DIB cannot be drawn.
int __img_stretch_dib_part(plat::Dc& dc, const plat::rect& target, const plat::rect& clip, int draw,
                           const dib_block& dib);

// Draws the whole DIB at (x, y) in its own size or stretched to w x h:
// 0, or -1 without a DIB (or one that cannot be drawn).
int __img_draw_dib(bool own_size, const dib_block* dib, plat::Dc& dc, int x, int y, int w, int h);

// Prints the DIB at (x, y) stretched to w x h, or in its own size: 1, or 0
// when it cannot be drawn.
int __img_paint_dib(plat::PrintDevice& printer, const dib_block* dib, bool stretch, int x, int y, int w, int h);

// Puts the picture on the clipboard, or with a file name writes it as a
// ".BMP" file: 0, -1 (no clipboard, or no picture), or the result of
// __img_save_dib.
int __img_dib_to_clipboard(const plat::pixel_image& picture, const std::string* file);

} // namespace wolm
