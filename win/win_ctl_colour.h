#pragma once
// Colours and background of the field controls. The main and level window
// procedures answer a control's colour question (msg::ctlcolor) with
// __win_ctl_colour; styled texts, check boxes and radio buttons get
// __win_ctl_erase_proc as their filter, which lets the level's gradient show
// behind them.
#include <cstdint>

#include "plat/control.h"
#include "plat/window.h"

namespace wolm {

// The colours of field control `control` into *out: non-zero when the
// control is coloured here, 0 when the desktop's colours apply (the control
// is no field control of levels 0..current, or a list, edit or plain combo box).
intptr_t __win_ctl_colour(unsigned message, plat::ctl_colours* out, plat::Window control);

// Filter of field controls: the background of a control without a "J" in
// descriptor columns 28-31 on a level with a complete gradient is the part
// of the level's gradient behind it (answer 0); everything else goes to the
// filter the control had before.
intptr_t __win_ctl_erase_proc(plat::Window w, unsigned message, uintptr_t wparam, intptr_t lparam);

// true when the level's gradient (the main one on level 0, the window one
// elsewhere) has all six colour components set.
bool win_level_has_gradient(int level);

} // namespace wolm
