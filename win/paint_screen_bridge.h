#pragma once
// Connects the runtime's character screen to the painting of the window
// levels: PRINT's text becomes text items of the current level's paint list,
// CLS clears the level, scrolling moves the items.
namespace wolm {

// Installs the character screen's hooks (runtime/con_screen.h).
void win_connect_screen();

// Moves the text items of a rectangle of the current level (0-based rows
// and columns first..last) by n rows, up or (down 1) down: items of the
// band that leaves the rectangle are removed (pictures stay), the others
// move, and the window's pixels are scrolled with them.
void win_scroll_items(int n, int first_row, int last_row, int first_col, int last_col, int down);

// current_cols := screen_cols, current_rows := screen_rows. 0.
int __win_reset_screen_size();

} // namespace wolm
