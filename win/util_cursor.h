#pragma once
// The mouse cursor as the statements and the chart layer set it.

namespace wolm {

// The type given last to __win_set_cursor_shape (1 at start); the mouse
// handling reads it.
extern int win_cursor_type;

// Stores the type and shows type 1 the arrow, type 2 the hourglass, any
// other type the drag cursor. 1.
int __win_set_cursor_shape(int type);

} // namespace wolm
