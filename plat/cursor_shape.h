#pragma once
// The mouse cursor the program shows over all of its windows.

namespace plat {

enum class cursor_shape {
    arrow = 1,  // every window shows its own normal cursor
    wait = 2,   // the hourglass: the program is busy
    drag = 3,   // a grabbing hand: something is being dragged
};

// Shows the shape over all windows of the program until another shape is
// set; arrow gives every window back its normal cursor. Starts the window
// system when it is not running yet.
void set_cursor_shape(cursor_shape shape);

// The shape the program's windows show now (arrow when none is set).
cursor_shape shown_cursor_shape();

} // namespace plat
