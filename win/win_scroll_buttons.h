#pragma once
// The strip of four arrow buttons at the right edge of a browse list:
// cursor up, page up, page down, cursor down from top to bottom. Pressing one
// pushes its key (as the control command of an owner-drawn arrow button).
#include "plat/window.h"

namespace wolm {

// The strip's width in pixels.
constexpr int scroll_button_strip_width = 17;

// Control identifiers of the buttons of level l: 1196 + 4 x l + k.
constexpr int scroll_button_id(int level, int k) { return 1196 + 4 * level + k; }

// Creates the four buttons on the window of level l (client width and
// height of its cell area: rows of the list); stores them in the level's
// scroll_buttons. Heights: with H = (cell height + 1) x rows - 1, half =
// H / 2 and rest = H - half: (half + 1) / 3, half - that, 2 x rest / 3 and
// rest - that - 2. false when a button cannot be created.
bool win_create_scroll_buttons(int level, double rows);

// The key of the pressed button of the current browse list (the list frame's
// when the current level is its body): 1072, 1073, 1081 or 1080; 0 when
// none is pressed.
int __win_list_button_key();

// Class of the buttons; registered with the other classes.
constexpr const char* scroll_button_class_name = "wolm_scrollbutton";
bool win_register_scroll_button_class();

} // namespace wolm
