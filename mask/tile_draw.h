#pragma once
// Drawing a tile control: the strip in its look, composed in an image of
// its own over a cached copy of the window's background and copied to the
// window in one step, then the frame around the page.
//
// Colours: highlight, shadow and text are the desktop's button colours;
// the face colour is tile_face_colour (bands, frames, card edges); the
// inside of a tile is GUI colour element 22 when it is set, else the face.
#include "mask/tile_menu.h"
#include "plat/dc.h"

namespace wolm {

// Draws the control on dc (null: the strip window's context). With capture
// the background under the strip is first copied into the cache (only its
// part inside update, when given): the window has just painted it.
// Selection changes draw without capture over the cached background.
void __tile_draw(tile_menu& t, plat::Dc* dc, bool capture, const plat::rect* update);

// One tile at (x, y, width, height) of the strip image in the font selected
// on dc; origin is the strip's position in the window (for the tile's rect).
void __tile_draw_item(tile_item& item, plat::Dc& dc, int x, int y, int width, int height, int origin_x,
                      int origin_y, bool selected, int style);

} // namespace wolm
