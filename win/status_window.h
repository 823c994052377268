#pragma once
// The status strip across the bottom of the main window: the message line
// on the left, the keyboard indicators ("Einfg", "NUM", "CAPS", "SCR") on the
// right, each in a sunken box on the button face.
#include <string>

#include "plat/dc.h"

namespace wolm {

constexpr int status_text_limit = 160;

extern plat::Window status_window;   // none until first needed
extern std::string status_text;      // code page 850, at most 160 characters
extern int status_insert_mode;
extern int status_repaint_state;     // 0: the whole strip is drawn next time

// Height of the strip: cell height + 1 (at least 16 unless the main window
// is maximised) + two frame margins of 3.
int __win_status_height();
// The pixels the strip takes from the bottom of the main client area: its
// height while it stands there, else 0 (the grid's background reaches down).
int win_status_area_height();
// Makes the status window (a child at the bottom of the main window, or in
// the virtual-screen mode a pop-up over the client's bottom edge). 1.
int __win_status_create();
// Shows a text (cut to 160 characters) in the message part. 1.
int __win_status_text(const char* text, int length);
// Sets the insert-mode indicator. 1.
int __win_status_insert_mode(int flag);
// Draws the strip on dc (the status window's own coordinates). 1.
int __win_status_paint(plat::Dc& dc);
// A sunken box: highlight along the bottom and right, shadow along the left and top.
void __win_draw_3d_frame(plat::Dc& dc, int left, int lower_y, int right, int upper_y);
// Puts the status window at the bottom of the main client area, as wide as
// it, and draws it whole again; 0 when the main or the status window is
// missing, else 1.
int __win_place_status();
// The status window's paint message: the whole strip is drawn again.
void win_status_on_paint(plat::Window w);
// Draws the whole strip again with the current text (lock keys changed).
void win_status_refresh();
// Forgets the status window (when the main window goes; tests).
void win_status_forget();

} // namespace wolm
