#pragma once
// The main window's character grid and the window state that the window
// procedures and the window stack share.
#include "plat/window.h"

namespace wolm {

extern int grid_rows, grid_cols;   // rows and columns of the main grid (24 x 80)
extern int cell_width;             // pixels of one character cell
extern int cell_height;            // every grid row is cell_height + 1 pixels tall
extern int fixed_pitch_grid;       // 1: the grid font really is of fixed pitch (measured with the cell)
extern int grid_left_margin;       // pixels between the client edge and column 1
extern int centring_offset;        // horizontal offset of a centred grid (maximised)
extern int keybar_height;          // function-key bar above the grid (0 without bar)
extern int keybar_button_width;
extern int status_height;          // status line below the grid
// Virtual-screen scroll offsets of level 0 (pixels, 0 or more): with a
// fixed font height the grid may be larger than the main client area, and
// the main window shows it from (grid_scroll_x, grid_scroll_y) on.
extern int grid_scroll_x;
extern int grid_scroll_y;
// The same two offsets under the name the painters use.
extern int& scroll_offset_x;
extern int& scroll_offset_y;
// The smallest cell a text is still read in: a main window made smaller
// than the grid in such cells keeps them, and scrolls over the grid as the
// virtual screen does, instead of shrinking the text further. In 9 pixels
// a fixed-pitch font still sets a readable line (about 15 pixels high, as
// a terminal's 9 x 15 font), so 80 columns fit a screen of 800; button
// captions keep a readable line of their own whatever the cell.
constexpr int readable_cell_width = 9;
constexpr int readable_cell_height = 15;
extern int grid_at_smallest;       // 1: the main window is smaller than the grid at the smallest cells
extern int window_state;           // 0 minimised, 1 normal, 2 maximised
extern int start_grid_rows;        // grid size after start-up, restored at the end
extern int start_grid_cols;

// Distance from the main window's client top to the grid (key bar).
int __win_main_client_top();

} // namespace wolm
