#pragma once
// A mouse button pressed on a field control (msg::parent_notify to the level
// or main window): a left press reaches the control commands as a click on
// the control (code 0x999), posted to the main window.
#include <cstdint>

namespace wolm {

// wparam: make_wparam(button message, identifier); lparam: the control.
void win_ctl_parent_notify(uintptr_t wparam, intptr_t lparam);

} // namespace wolm
