#pragma once
// Moving the current level within the stack: activating the level of a
// window, returning to the top, lowering the current level.
#include "plat/window.h"

namespace wolm {

struct mask_dialog;

// Makes the level that owns window w current (mode 1: a click or an explicit
// request; mode 0: activation by the desktop). 1 when that level is current
// afterwards or nothing had to change; 0 when w is disabled or belongs to
// no selectable level (deferred_level is then as before).
int __win_activate(plat::Window w, int mode);
// Pumps pending messages, then __win_activate(window of level, 1). 1.
int __win_activate_level(int level);
// When a lower level is current: makes the top level current again,
// reloads the mask state and enables the top window. 1.
int __win_select_level();
// Makes the level n below the current one current (level 0 when n is 0 or
// not smaller than current_level); the former top stays open as
// deferred_level. 0 at level 0, else 1.
int __win_lower_level(int n);
// Copies the values saved in the context back into the application's
// variables (nothing for null). 1.
int __win_load_mask_vars(mask_dialog* context);

} // namespace wolm
