#pragma once
// A strip along the top of a window's client area that stays where it is
// while the rest of the client scrolls under it (a tool bar over a grid
// that scrolls). Drawing through Dc::for_window keeps below the strip;
// Dc::for_window_whole draws the strip itself; child windows that scroll
// up into it are cut off at its lower edge.
#include "plat/window.h"

namespace plat {

// Keeps the top height pixels of the window's client for its strip (0: no
// strip). The window's children are cut at the strip's edge again.
void keep_top_band(Window w, int height);
// The height kept at the top of the window's client (0 when none).
int kept_top_band(Window w);

namespace detail {
// Cuts the child window off where it reaches into its parent's strip, or
// shows it whole again (called whenever a child is placed).
void cut_at_parent_band(Window child);
} // namespace detail

} // namespace plat
