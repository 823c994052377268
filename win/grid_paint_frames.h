#pragma once
// Filling and framing a rectangle in one of the frame styles of text items
// and boxes.
//
// | style  | look |
// |--------|------|
// | 0      | fill only |
// | 1, 9   | black outline |
// | 2      | raised: light top/left, dark bottom/right |
// | 3, 4   | double top/left edge (dark, light) with an outline |
// | 5      | sunken: dark top/left, light bottom/right |
// | 6, 7   | inner edges all dark or all light |
// | 8      | sunken three-dimensional edge one pixel outside |
// | 10, 11 | white/grey raised and sunken panels |
// | 12     | etched grey and white double line |
#include "plat/dc.h"

namespace wolm {

// mode 0 fill and frame, 1 fill only, 2 frame only. gap_left < gap_right
// leaves that part of the top edge open for a title. w: the window (limits
// the right edge to its client area), level: the level the pixels are for. 0.
int __win_draw_frames(plat::Dc& dc, plat::Window w, plat::rect r, int gap_left, int gap_right, int style, int level,
                      int mode);

} // namespace wolm
