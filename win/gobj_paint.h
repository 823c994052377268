#pragma once
// Painting graphic objects and pictures: an object's pixel rectangle from
// its cells, its picture and shape layers, pictures on windows and on
// paper, the drawn controls of a window, the pictures in an update
// rectangle, and the system colours taken again.
//
// Cell geometry comes with every call: a = column width, b = font height
// (a grid row is b + 1 pixels). Rectangles are x, y, width, height. On
// level 0 what is painted is shifted by the scroll offset of the main
// window; rectangles kept in the objects are not.
#include <string>

#include "plat/dc.h"
#include "plat/print_device.h"
#include "win/gobj_table.h"

namespace wolm {

// Set while the paint handler paints a window's drawn controls: an
// unfocused check box or radio button then does not invalidate its caption.
extern int painting_controls;

struct gobj_rect_px {
    int x = 0, y = 0, width = 0, height = 0;
};

// The window colours by entry: 0 the main window's background, 1 the mask
// windows', 3 highlight text, 4 highlight background.
plat::colour gobj_level_colour(int entry);

// The object's pixel rectangle (not shifted by the scroll offset).
gobj_rect_px __gobj_rect(const gr_object& object, int a, int b);

// Paints the object (into dc, or a context of its window) and keeps the
// rectangle as its painted rectangle. 0, or -1 when its picture failed.
int __gobj_paint(gr_object& object, plat::Dc* dc, int a, int b);

// Paints a picture into the rectangle (level 0: shifted by the scroll
// offset), in its own size when natural. 0 or a negative code: -2 the copy
// failed, -4 the transparent copy failed, -6 no picture to draw.
int __gobj_paint_picture(int level, const gr_picture& picture, plat::Dc& dc, bool natural, int x, int y, int w,
                         int h);
// Prints a picture (stretched into the rectangle unless natural): 0, -10
// when printing failed, -11 when there is nothing to print.
int gobj_print_picture(const gr_picture& picture, plat::PrintDevice& printer, bool natural, int x, int y, int w,
                         int h);

// Copies the picture (in its own size when natural, else stretched into
// w x h) leaving out the pixels of the transparent colour. 1.
int __gobj_transparent_copy(plat::Dc& dc, const plat::pixel_image& bitmap, int x, int y, int w, int h, bool natural,
                            plat::colour transparent);

// Paints every object of the window that has a shape, in table order.
void __gobj_paint_window(plat::Window w, plat::Dc* dc, int b, int a);

// Repaints the pictures of the window that meet the update rectangle:
// mode 0 all, mode 1 those at exactly row and column, mode 2 none; a name
// limits it to pictures of that key. Then, in every mode, the chart layer
// repaints the window's charts that meet the rectangle.
void __gobj_invalidate_rect(int mode, double row, double column, const char* name, plat::Window w, plat::Dc& dc,
                            const plat::rect& update, int b, int a);

// Loads the picture of the name, sets its transparent colour, paints it
// ('O': in its own size) and releases it: 0, or 7500 when it cannot be
// loaded.
int __gobj_draw_picture(int level, plat::Dc& dc, char placement, int x, int y, int w, int h, const std::string& name,
                        int red, int green, int blue);
// The same on paper.
int __gobj_draw_picture(plat::PrintDevice& printer, char placement, int x, int y, int w, int h,
                        const std::string& name, int red, int green, int blue);

// After a change of the desktop's colours: shapes that follow the system
// take its text and highlight colours, shapes with a background entry its
// colour; the pen set is made again. 0.
int __gobj_system_colours();

} // namespace wolm
