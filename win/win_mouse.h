#pragma once
// Mouse buttons of both window procedures: capture, activation of the
// clicked level, and the click as a cell position, a pseudo-key or an event.
#include <cstdint>

#include "plat/window.h"

namespace wolm {

// Where the pointer was at the last mouse action.
struct mouse_pos_t {
    int level = 0;          // 0 main window, 1.. the level clicked, -1 a window that is no level
    int col = 1, row = 1;   // cell under the pointer, 1-based
    double col_exact = 1.0; // column with its fraction (pixel / cell width + 1)
    int pixel_x = 0;        // pointer x relative to the grid origin
};
extern mouse_pos_t mouse_pos;

enum mouse_action { mouse_release = 0, mouse_press = 1, mouse_right_press = 2, mouse_move = 3, mouse_hover = 5 };

int __win_lbutton_down(int from_level, plat::Window w, uintptr_t wparam, intptr_t lparam);
int __win_lbutton_up(int from_level, plat::Window w, uintptr_t wparam, intptr_t lparam);
int __win_rbutton_down(int mode, plat::Window w, uintptr_t wparam, intptr_t lparam);
int __win_rbutton_up(plat::Window w);
// Turns a mouse action into mouse_pos and, while the program is active, a
// pseudo-key (-1 click, -3 right click in a list), event 132 (click behind
// the current level), the right-click event 182 (posted) or the abort key. 0.
int __win_mouse_click(plat::Window w, intptr_t lparam, int action);
// Double click at the point of lparam on window w: a drawn button or a key of
// the key bar there takes it as a press of its own; elsewhere the clicked
// level becomes that level and -2 is pushed. Nothing on a window that is no
// level. from_main: w is the main window.
int win_double_click(plat::Window w, bool from_main, intptr_t lparam);
// 1 when the pointer is on the key-bar strip (or above the main window's
// client area), else 0.
int __win_pointer_on_key_bar();
// The mouse wheel on a level: offered to the focused control first; on a
// list level Down or Up goes into the priority buffer; otherwise a window
// that shows its cells through a view scrolls over them, three rows a
// notch. 0.
int win_mouse_wheel(plat::Window w, uintptr_t wparam);
// The mouse wheel on the main window: offered to the focused control first;
// otherwise a main window that scrolls over its grid scrolls, three rows a
// notch. 0.
int win_main_wheel(uintptr_t wparam);

} // namespace wolm
