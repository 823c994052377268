#pragma once
// The colours and line primitives the tile control's drawing shares.
// Lines run from the first point to the second and leave out the end point.
#include "mask/tile_menu.h"
#include "plat/dc.h"

namespace wolm {

struct tile_colours {
    plat::colour highlight, shadow, text, black, white, face, tile;
};

// The colours in force now (desktop button colours, tile_face_colour, GUI
// colour element 22 for the inside of tiles when it is set).
tile_colours system_tile_colours();

void tile_line(plat::Dc& dc, plat::colour c, int x1, int y1, int x2, int y2);
// Left and top edge in c1 (from the bottom-left corner up and across), right
// and bottom edge in c2.
void tile_outline(plat::Dc& dc, const tile_rect& r, plat::colour c1, plat::colour c2);
void tile_fill(plat::Dc& dc, int x, int y, int w, int h, plat::colour c);
tile_rect tile_grow(const tile_rect& r, int by);

// The strip in the control's look, drawn on dc at the strip's origin in the
// window (origin_x, origin_y), over the background already on dc. false
// when a single row did not fit: the control now has rows, and the strip
// must be drawn again over the background.
bool tile_draw_looks(tile_menu& t, plat::Dc& dc, int origin_x, int origin_y);

} // namespace wolm
