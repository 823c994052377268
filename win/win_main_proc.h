#pragma once
// The main window's procedure: everything the user does on the main window
// becomes a key code on the key queue, a numbered event, or a private
// message posted to run later. It also keeps the character grid in step
// with the window's size, drives the timers and lets the application veto
// closing.
#include <cstdint>

#include "plat/window.h"

namespace wolm {

intptr_t __win_main_wndproc(plat::Window w, unsigned message, uintptr_t wparam, intptr_t lparam);

// Refits the cell size to a new main window size (the grid keeps its rows and
// columns); posts WMU_MOVE_MAIN when the window is not an exact fit, and
// WMU_RELAYOUT. 1.
int __win_resize_grid(int width, int height, int x, int y);
// Refits the grid to the client area of the maximised main window. 1.
int __win_fit_grid_maximised();
// True when a grid in cells of cw x ch pixels could no longer be read.
bool win_cells_unreadable(int cw, int ch);
// The main window takes the free area of the screen and its grid the
// smallest readable cells, scrolled over where the area is smaller: the
// start size when the grid would otherwise need unreadable cells. 1.
int win_main_take_free_area();
// The grid's columns, or as many of them as the free area of the screen
// shows where the main window scrolls over a grid wider than the screen:
// the most a window of its own (a list, a message) is wide and still seen
// whole.
int win_columns_shown();

// Timers of the main window.
constexpr unsigned timer_refresh = 1;      // 500 ms blink step
constexpr unsigned timer_list_cursor = 6;  // 200 ms after a list action
constexpr unsigned timer_wake = 8;         // 1000 ms while a started program runs

// Ends the process after the application's end (a hook so tests can watch).
using process_exit_fn = void (*)(int code);
process_exit_fn win_set_process_exit(process_exit_fn fn);

} // namespace wolm
