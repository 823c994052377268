#pragma once
// The caret follows the keyboard focus: the main and the level window
// procedures both hand focus changes to the caret service.
#include "plat/window.h"

namespace wolm {

// Focus gained by window w: has the caret service create the caret there.
// Does nothing when no caret service is installed.
void win_focus_gained(plat::Window w);

// Focus lost: has the caret service destroy the caret. Does nothing when no
// caret service is installed.
void win_focus_lost();

} // namespace wolm
