#pragma once
// Where a field's control stands and how large it is, from its node (kind,
// cell, lengths, height factor or lines), its descriptor and option, and the
// current cell size. Creation and every later layout use the same rules.
#include "plat/window.h"
#include "win/win_ctl_node.h"

namespace wolm {

// Default button heights in cells, raised to 0.5 when smaller.
void fld_raise_default_heights();

// The number of lines a combo or list box shows: its item count, limited by
// the screen rows below its row (screen rows - 4 in the last two rows);
// option lines above 0 replace it.
int fld_list_lines(int row, int items, int option_lines);

// Number of ";"-separated items of an item list (a leading "@" caption item
// not counted).
int fld_item_count(const char* items);

// Pixel height and width of a check box or radio button with the caption
// (code page 850, "&" marks removed here) in the font, height factor in cells
// (0: the default). text_width receives the caption's own width.
void fld_check_box_pixels(const char* caption, plat::Font font, double factor, int* height, int* width,
                            int* text_width);

// The control's rectangle in its level window's client area.
plat::rect fld_control_rect(const control_node& n, int level);

// Right and bottom edge of the area controls may use on the level.
int fld_level_right(int level);
int fld_level_bottom(int level);

// Pixel column / row of a cell on the level (virtual-screen offset applied on level 0).
int fld_cell_x(double column, int level);
int fld_cell_y(double row, int level);

} // namespace wolm
