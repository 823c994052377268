#pragma once
// Geometry of the main window and of level windows in cells.
namespace wolm {

// 1 when the main window is minimised / maximised, else 0.
int __win_main_iconic();
int __win_main_maximised();

// Sets the grid's rows and columns (screen and level 0 too) and fits the
// main window: height/width above 0 are taken as they are, otherwise the
// size is computed from the cell size (cells shrink until the window fits
// the screen); y and x other than -9999 replace the position. Rows or
// columns below 1 change nothing. 1.
int __win_set_screen_size(int rows, int columns, int height = 0, int width = 0, int y = -9999, int x = -9999);

// Moves and sizes the current level's window to (row, column) in cells
// (0: centred) with height x width cells (0 or less: the level's own); on
// level 0 row and column are pixels. 1.
int __win_move_cells(double row, double column, double height, double width);

} // namespace wolm
