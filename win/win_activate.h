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
// The window that takes the keys when the level is activated: the box of
// the field control that holds the dialogue's focus and takes the keys
// itself (an edit field, a list or combo box, an editable combo's edit, a
// scroll bar), else the level's window. A box asks for the keys as the
// cursor comes to it; an activation of the level afterwards (the program
// activated again after the window system took the activation away, a
// message closed) hands them back to it, not to the level's window alone,
// where the user would type into no box and see no cursor in it.
plat::Window win_keys_window(int level);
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
