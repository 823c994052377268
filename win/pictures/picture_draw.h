#pragma once
// What the drawings of the program's own pictures share: their colours, a
// fresh image, the key colour that becomes transparent in icons, and shapes
// outlined in black.
#include <vector>

#include "plat/dc.h"

namespace wolm {

constexpr plat::colour picture_key = plat::make_rgb(255, 0, 255);  // becomes transparent
constexpr plat::colour picture_black = plat::make_rgb(0, 0, 0);
constexpr plat::colour picture_white = plat::make_rgb(255, 255, 255);
constexpr plat::colour picture_grey = plat::make_rgb(128, 128, 128);
constexpr plat::colour picture_light_grey = plat::make_rgb(192, 192, 192);
constexpr plat::colour picture_blue = plat::make_rgb(30, 80, 190);
constexpr plat::colour picture_green = plat::make_rgb(20, 140, 40);
constexpr plat::colour picture_red = plat::make_rgb(200, 30, 30);
constexpr plat::colour picture_orange = plat::make_rgb(230, 140, 20);
constexpr plat::colour picture_gold = plat::make_rgb(250, 200, 0);

// The image made w x h, every pixel fill (opaque).
void picture_fresh(plat::pixel_image& image, int w, int h, plat::colour fill);
// Pixels of the key colour become transparent, all others opaque.
void picture_key_out(plat::pixel_image& image);
// An icon: img_icon_size square on the key colour, drawn by draw, keyed out.
template <class Draw> void picture_icon(plat::pixel_image& out, Draw draw);

// Outlined in black with the pen of one pixel, filled with fill.
void picture_shape(plat::Dc& dc, plat::colour fill, const std::vector<plat::point>& points);
void picture_disc(plat::Dc& dc, plat::colour fill, const plat::rect& r);
void picture_box(plat::Dc& dc, plat::colour fill, const plat::rect& r);
// A line of the pen width from (x1, y1) to (x2, y2).
void picture_line(plat::Dc& dc, plat::colour c, int width, int x1, int y1, int x2, int y2);

constexpr int img_icon_size = 32;

template <class Draw> void picture_icon(plat::pixel_image& out, Draw draw)
{
    picture_fresh(out, img_icon_size, img_icon_size, picture_key);
    {
        plat::Dc dc = plat::Dc::for_image(out);
        draw(dc);
    }
    picture_key_out(out);
}

} // namespace wolm
