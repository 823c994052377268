#pragma once
// The mouse on the bar: hover, press, drag and release. A click delivers the
// button's function key through the key queue, exactly as pressing the key.
// Points are client coordinates of the main window.
namespace wolm {

// The slot under (x, y), 0 when none (flag -1: the mouse has left the bar;
// nothing is hit while the program is not the active application). Shows
// the hit slot's hint and, with flat buttons, raises it under the mouse.
int __fk_hit_test(int flag, int x, int y);

// A press: 1 when a button was hit (on a common-dialog level refused with a
// beep), else 0.
int __fk_mouse_down(int x, int y);
// A drag: leaving the pressed button shows it released, coming back shows it
// pressed again. 1.
int __fk_mouse_move(int x, int y);
// A release: on the button still pressed its key is pushed into the key
// queue (1); released elsewhere nothing is delivered (0).
int __fk_mouse_up(int x, int y);

// Installs the mouse routines as the main window's key-bar services, the
// bar's refresh as the common dialogs' key-bar refresh, layout 4 as the
// menus' layout and layouts 1/0 for the mail hand-over.
void fk_install_services();

} // namespace wolm
