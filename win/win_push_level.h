#pragma once
// A level pushed onto the window stack for a window made elsewhere (the
// print preview's frame) or for none (a common dialog's pseudo-level).
#include "plat/window.h"
#include "win/win_level.h"

namespace wolm {

// Returns to the top of the stack when a lower level is current, then
// pushes a level of the kind with window w (no_window: none), no dialogue
// context and its geometry record, and makes it current. Its level number, or 0 when the stack has no room (nothing is
// pushed).
int win_push_level(level_kind kind, plat::Window w);

} // namespace wolm
