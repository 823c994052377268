#pragma once
// The caret follows the keyboard focus: the main and the level window
// procedures both hand focus changes to the caret service.
#include "plat/window.h"

namespace wolm {

// Focus gained by window w: has the caret service create the caret there,
// placed and shown as the current level keeps it when w is its window.
// Does nothing when no caret service is installed.
void win_focus_gained(plat::Window w);

// Focus lost: has the caret service destroy the caret. Does nothing when no
// caret service is installed.
void win_focus_lost();

// Window w was given the focus. When it held the focus already it gets no
// focus event: if the caret went meanwhile (a window over it made its own
// and was closed before the window manager gave it the focus), w takes the
// caret back as that event would have given it.
void win_focus_kept(plat::Window w);

} // namespace wolm
