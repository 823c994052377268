#pragma once
// The small window that shows a bar button's hint below the bar.
#include <string>

#include "plat/window.h"

namespace wolm {

// Shows text (code page 850) in a bordered pop-up owned by the main window,
// below slot n's button and kept inside the main window. Replaces the pop-up
// that shows. Nothing without a main window.
void fk_hint_window_show(int slot, const std::string& text);
// Destroys the pop-up when one shows.
void fk_hint_window_close();
// The pop-up that shows, no_window when none.
plat::Window fk_hint_window();

} // namespace wolm
