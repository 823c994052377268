#pragma once
// Small services of the window system around the character grid: cell to
// pixel positions for the graphics layer, client extents, the text zoom of
// PRINT, the look pair swap of charts, the focus rectangle around a field,
// captions, the saved caret state, waits and rounding.
#include "plat/window.h"
#include "runtime/str_obj.h"

namespace wolm {

// Pixel of a cell position: type 1 x (plus the grid's left margin unless
// flag is set), 2 y (below the key bar unless flag is set); 0 for other types.
int __win_cell_to_pixel(int type, double position, int flag);

// Main window extents: 1 usable grid height, 2 usable grid width (each at
// least what the screen's rows or columns need), 3 window height, else width.
int __win_client_extent(int type);

// The client rectangle of a level's window; 0 for level 0 while the main
// window is maximised (the grid is then centred), else 1.
int __win_level_client_size(int level, plat::rect* r);

// x, y that centre a window of w's size on the screen (a little above the middle).
void __win_centre_window(plat::Window w, int* x, int* y);

// v / 100, rounded half up (truncating division).
int __win_div100_round(int v);

// The character screen's line height in percent from a zoom (1.0 = 100):
// limited to 50..2400; a negative zoom is a size in points. 1.
int __win_set_text_zoom(double zoom);

// flag 0: saves gr_standard_color and gr_wolm_standard and sets them to
// value1, value2; any other flag puts the saved ones back (one slot). 1.
int __win_swap_colour_pair(int restore, int value1, int value2);

// The focus rectangle around the cells (row1, column1)..(row2, column2) of
// the current level, drawn inverted; the previous one is erased first;
// row1 = -9999 only erases. 1.
int __win_focus_rect_cells(int row1, int column1, int row2, int column2);
int __win_focus_rect(double row1, double column1, double row2, double column2);
// The pixel rectangle of the focus rectangle (top -9999 when none).
extern plat::rect focus_rect;

// Captions: of the main window (first 255 characters), of the current
// level's window (of the list frame when the level is its body). 1.
int __win_set_main_title(const str_obj* text);
int __win_set_title(const str_obj* text);
// The caption __win_set_title sets.
std::string win_title();

// Copies the current level's caret state and edit text (256 bytes). 1.
int __win_caret_save(int* show, double* row, double* column, int* text_given, int* amount_position, int* date_flag,
                     char* text);

// Waits n milliseconds in steps of 10, pumping messages between them when
// pump is 1; below 10 it returns at once. 1.
int __win_sleep(int milliseconds, int pump);
int __win_wait_pump(int milliseconds);

// Removes every "&" from the text in place. 1.
int __str_strip_ampersands(str_obj* text);

} // namespace wolm
