#pragma once
// The preview's page painter: the records of the pages of the shown
// document that touch a band are drawn on the page area, every twips value
// scaled to pixels at the zoom (prev_view.h) and moved by the scroll
// offsets; thin lines part the pages, and the current search hit is drawn
// in the highlight colours.
//
// "@T" text is held in the Windows code page and drawn as such; "@D" line
// graphics as strokes of their cells; "@P" pictures through the picture
// layer, a picture that cannot be loaded tried once per preview; "@B"
// charts through the chart layer at the zoom. Lines are read
// no further than they reach, and at most 1024 polygon points are taken.
#include <string>

#include "plat/dc.h"

namespace wolm {

// Draws what of the shown document lies in the band top..bottom,
// left..right (document pixels) on dc; offset_x and offset_y are the
// scroll offsets that turn document pixels into window pixels.
void __prev_paint_page(plat::Dc& dc, double offset_x, double offset_y, double top, double bottom, double left,
                       double right);

// The pictures that could not be drawn (exact names), newest first.
void __prev_badpic_add(const std::string& name);
bool __prev_badpic_find(const std::string& name);
void prev_badpic_clear();

// Fills (x, y)..(x + width + 1, y + height + 1); nothing for white.
void __prev_fill_rect(plat::Dc& dc, plat::colour c, int x, int y, int width, int height);

} // namespace wolm
