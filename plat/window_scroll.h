#pragma once
// Scrolling part of a window's content (the program's ScrollWindow).
#include "plat/backing.h"
#include "plat/window.h"

namespace plat {

// Moves the pixels inside client rectangle r of w's backing image by dy
// pixels (negative: up). Pixels moved beyond r are dropped; the band of r
// that is uncovered keeps its old pixels for the caller to fill. r is
// clipped to the client area. Shown on the next pump, no paint message.
// false when w does not exist.
bool scroll_window_rect(Window w, const rect& r, int dy);

} // namespace plat
