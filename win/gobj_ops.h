#pragma once
// What the window system and the mask engine do to graphic objects: the
// states of drawn controls by control id (each answers 0 when no object
// has the id; the caller then works on its standard control), and placing,
// moving, scrolling, removing and measuring pictures on window levels.
//
// Cell geometry arguments: b the font height, a the column width.
#include <string>

#include "plat/window.h"
#include "win/gobj_table.h"

namespace wolm {

constexpr int gobj_table_full = 7700;
constexpr int gobj_first_paint_failed = 7701;

// Repaints the object when its shape waits for it: 1, 0 without object.
int __gobj_repaint_id(int id, int b, int a);
// down := value, repainted when it changed: 1, 0 without object.
int __gobj_set_pressed(int id, int down, int b, int a);
// Ticks a check box or radio button (held 0): 1; 0 without object or
// shape, or for a push button.
int __gobj_set_checked(int id, int ticked, int b, int a);
// Focus with its colours: 1; 0 without object or shape. A push button with
// a transparent background is only invalidated (the window's paint draws
// the background under it first).
int __gobj_set_focus(int id, int focus, int b, int a, plat::colour text, plat::colour background);
// disabled := value, repainted when it changed.
void __gobj_set_enabled(int id, int disabled, int b, int a);

// Shows a picture on a window: kind 0 own size, 1 the given height and
// width in cells, 2 the whole client area; replace 1 removes every picture
// of the window, 2 those at this row and column. 0, 7500 (not loaded),
// 7700 (table full) or 7701 (its first paint failed; it stays).
int __gobj_show_picture(plat::Window w, int level, const std::string& name, double row, double column, int kind,
                        double height, double width, int replace, int b, int a, int red, int green, int blue);
// Removes the pictures of the window at row, column (any when both are 0)
// with the name's key (any without a name; with a name only the first).
// 0 when one was removed, else 7500.
int __gobj_remove_picture(plat::Window w, const std::string& name, int b, int a, double row, double column,
                          int invalidate_now);
// Moves every picture of the window by rows; those that leave rows
// 1..last_row are removed. 0.
int __gobj_scroll_pictures(plat::Window w, int rows, int last_row);
// Moves the first picture with the name's key at the old cell (0: any) to
// the new one, painted there at once: 0, or 7500 when none matches.
int __gobj_move_picture(const std::string& name, double row, double column, double old_row, double old_column,
                        int b, int a);
// The picture's size in pixels: 0, or 7500 when it cannot be loaded.
int __gobj_picture_size(const std::string& name, int* width, int* height);

} // namespace wolm
