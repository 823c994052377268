#pragma once
// The mouse cursor's state per window level: what the cursor shows when the
// program waits for a key, works after one, or drags a field's text.
//
// State of a level: 0 the program works (set when a key has been taken),
// 1 it waits for a key (set before each key wait), 4 a drag is under way.
// The list windows' cursor timer (timer 6 of the main window) ends with a
// reset to state 0.
#include "win/win_level.h"

namespace wolm {

// A level's state is levels[level].cursor_state (win/win_level.h); a new
// level starts with 0.

// 1: while the program works after a key (state 0) the hourglass shows;
// 0 (the program's setting): the cursor stays as it is.
extern int wait_cursor_setting;

// Stops the cursor timer and sets the mouse cursor for the current level:
// type 4 stores state 4 and shows the drag cursor; type 3, or any type on a
// level that is no ordinary level (a common dialog, the print preview),
// shows the arrow. Otherwise types 0 and 1 are stored as the level's state,
// and then state 4 shows the drag cursor, state 1 the arrow (not for type
// 2), state 0 the hourglass when wait_cursor_setting is 1. 1.
int __win_reset_cursor(int type);

// Keeps the states in step with the window stack (levels opened, moved).
// Called once by the window layer's start.
void win_cursor_state_install();

} // namespace wolm
