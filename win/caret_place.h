#pragma once
// The caret of the field being edited: made for the focused level window,
// placed after the field's text (or before a character of an amount), and
// the level's caret state kept so that it can be placed again later.
#include "plat/window.h"
#include "win/win_level.h"

namespace wolm {

// The caret state of a level's last placement is levels[level].caret
// (win/win_level.h).

// Makes the caret (2 pixels wide, cell_height - 4 high, hidden) on w, or on
// the body level's window when w is the frame of a list whose body is the
// level above it. 0 for no window, else 1.
int __win_caret_create(plat::Window w);
// Destroys the caret. 1.
int __win_caret_destroy();

// Places the caret in the field at (row, column) of the current level
// (0 keeps the level's saved row or column): after the text, or for an
// amount (amount_position n > 0) before its n-th character, where the
// painter draws it (__win_amount_x). show: 0 hide, 1 show, other keep.
// text_scale: how much narrower than its natural width the field's text is
// drawn (1.0 as it is; a text narrowed to fit its field); amount_cells: the
// cells an amount is drawn in (0: one per character). The state is saved
// always; the caret itself moves only while the program is active and the
// level's window has the focus. 1.
int __win_place_caret(double row, double column, int show, int text_given, const char* text, int amount_position,
                      int date_flag, double text_scale = 1.0, int amount_cells = 0);
// Places the caret again from the current level's saved state. 1.
int __win_level_caret();

} // namespace wolm
