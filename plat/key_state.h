#pragma once
// State of the keyboard and mouse buttons as of the input message being
// handled, and the program-wide key filter.
#include "plat/window.h"

namespace plat {

enum modifier_bits : unsigned { mod_shift = 1, mod_control = 2, mod_alt = 4 };

// Shift/Ctrl/Alt held (modifier_bits) with the latest key or mouse input.
unsigned key_modifiers();
// true when the Caps Lock, Num Lock or Scroll Lock toggle is on (as last known).
bool lock_key_on(int vk);
// mk_lbutton / mk_rbutton bits of the buttons held (as last known).
unsigned mouse_buttons();
// Pointer position in screen coordinates (as last known).
void cursor_position(int& x, int& y);

// Program-wide key filter, seen before any window gets a key: vk, whether the
// key goes down (true) or up, whether it is an auto-repeat, modifier_bits,
// and the window that would get it. Answer true to swallow the key (the
// window does not see it); false lets it through. Null removes the filter.
using key_filter_fn = bool (*)(int vk, bool down, bool repeat, unsigned modifiers, Window target);
key_filter_fn set_key_filter(key_filter_fn filter);

} // namespace plat
