#pragma once
// Call-back of the chart layer: the cursor while it draws, and the scroll
// offsets it has to respect.

namespace wolm {

// Shows the arrow for kind 1, else the hourglass (the stored cursor type of
// __win_set_cursor_shape is left as it is). first_offset := the vertical,
// second_offset := the horizontal virtual-screen scroll offset of the main
// window, both 0 while the no-scroll-offset switch is set. Either out
// pointer may be null. 1.
int __win_gr_pen_brush(int kind, int* first_offset, int* second_offset);

} // namespace wolm
