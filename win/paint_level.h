#pragma once
// Painting a level from scratch: background (colour or gradient), the paint
// list in order, then the frames of the level's boxes. The window
// procedures call it for every paint message; what was drawn at once when
// the program wrote it is drawn again the same way.
#include "plat/dc.h"
#include "win/gr_paint_list.h"

namespace wolm {

// The background index of the main grid, remembered when level 0 is
// cleared (-1 until then).
extern int grid_background_index;

// Paints level `level` of window w on dc for the update rectangle. Nothing
// while painting is suspended. The program's drawing state is the same
// afterwards.
void __win_paint(plat::Window w, plat::Dc& dc, int level, const plat::rect& update);

// Makes the item's recorded drawing state current. 1.
int __win_restore_draw_state(const paint_item* item);

// Fills the client part of a level that its background covers (level 0:
// between key bar and status line) with the gradient or the background
// brush of the look.
void win_fill_background(plat::Dc& dc, int level);

// The paint handler for the window procedures (win_services.paint): paints
// the level of window w on its backing image.
void win_paint_handler(int level, plat::Window w);

// Installs the painting services of this layer into the window procedures'
// service table and attaches the paint lists to the window stack.
void win_paint_install();

// A filled rectangle at cells, recorded (kind "3") and drawn at once unless
// drawing is deferred. 1.
int __win_fill_box_cells(double row, double column, double height, double width, int red, int green, int blue);
// A line at cells, recorded (kind "2") and drawn at once unless deferred. 1.
int __win_line_cells(double row1, double column1, double row2, double column2, int pen_width, int red, int green,
                     int blue);

} // namespace wolm
