#pragma once
// Creation of the main window: cell size, key-bar size, placement and the
// grid geometry of level 0.
#include <cstdint>

#include "plat/window.h"

namespace wolm {

// Runs when the main window is created: the window becomes level 0's; the
// cell size follows from the configured size (or the configured cell size),
// the window is centred when no position is configured and sized to fit the
// grid exactly. 0.
intptr_t win_main_create(plat::Window w);

// Width the key bar's fixed parts take beside its 24 buttons (installed by
// the key bar; 0 until then).
extern int keybar_fixed_width;

// Width (and height) of the key bar's buttons for the current cell width:
// the grid's width less the bar's fixed parts, shared by 24 buttons, 1 to
// 48 pixels; 48 in the virtual-screen mode.
int win_keybar_button_width();

} // namespace wolm
