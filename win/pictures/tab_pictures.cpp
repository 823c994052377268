// The pictures of the configuration dialog's tabs, 16 x 16, each filling
// its square: fonts ("BSCHRIFT"), controls ("BCONTROL"), icons ("BICON"),
// colours and colour gradients ("B13").
#include "plat/dc.h"
#include "win/pictures/picture_draw.h"
#include "win/pictures/picture_drawings.h"

namespace wolm {

namespace {

using plat::make_rgb;
using plat::rect;

constexpr int side = 16;

// A sheet with a capital A.
void fonts(plat::Dc& dc)
{
    picture_box(dc, picture_white, rect{0, 0, side, side});
    picture_shape(dc, picture_blue, {{2, 14}, {7, 2}, {9, 2}, {14, 14}, {11, 14}, {10, 11}, {6, 11}, {5, 14}});
    picture_shape(dc, picture_white, {{7, 9}, {8, 5}, {9, 9}});
}

// A raised button above a ticked check box and a chosen radio button.
void controls(plat::Dc& dc)
{
    dc.fill_rect(rect{0, 0, side, side}, picture_light_grey);
    picture_line(dc, picture_white, 1, 1, 7, 1, 1);
    picture_line(dc, picture_white, 1, 1, 1, 15, 1);
    picture_line(dc, picture_black, 1, 15, 1, 15, 8);
    picture_line(dc, picture_black, 1, 15, 8, 0, 8);
    picture_line(dc, picture_grey, 1, 14, 2, 14, 7);
    picture_line(dc, picture_grey, 1, 14, 7, 1, 7);
    picture_box(dc, picture_white, rect{1, 10, 7, 16});
    picture_line(dc, picture_green, 1, 2, 12, 4, 14);
    picture_line(dc, picture_green, 1, 4, 14, 7, 10);
    picture_disc(dc, picture_white, rect{9, 10, 15, 16});
    picture_disc(dc, picture_blue, rect{11, 12, 13, 14});
}

// Four little icons.
void icons(plat::Dc& dc)
{
    picture_box(dc, picture_white, rect{0, 0, side, side});
    picture_shape(dc, picture_green, {{2, 2}, {7, 4}, {2, 7}});
    picture_line(dc, picture_red, 2, 9, 2, 14, 7);
    picture_line(dc, picture_red, 2, 14, 2, 9, 7);
    picture_disc(dc, picture_blue, rect{1, 9, 8, 16});
    picture_box(dc, picture_gold, rect{9, 9, 15, 15});
}

// The sixteen colours of the screen in four rows.
void colours(plat::Dc& dc)
{
    static const plat::colour sixteen[16] = {
        make_rgb(0, 0, 0),       make_rgb(0, 0, 128),     make_rgb(0, 128, 0),   make_rgb(0, 128, 128),
        make_rgb(128, 0, 0),     make_rgb(128, 0, 128),   make_rgb(128, 128, 0), make_rgb(192, 192, 192),
        make_rgb(128, 128, 128), make_rgb(0, 0, 255),     make_rgb(0, 255, 0),   make_rgb(0, 255, 255),
        make_rgb(255, 0, 0),     make_rgb(255, 0, 255),   make_rgb(255, 255, 0), make_rgb(255, 255, 255),
    };
    for (int i = 0; i < 16; ++i) {
        const int x = i % 4 * 4, y = i / 4 * 4;
        dc.fill_rect(rect{x, y, x + 4, y + 4}, sixteen[i]);
    }
}

} // namespace

void draw_tab_picture(const std::string& name, plat::pixel_image& out)
{
    picture_fresh(out, side, side, picture_light_grey);
    plat::Dc dc = plat::Dc::for_image(out);
    if (name == "BSCHRIFT")
        fonts(dc);
    else if (name == "BCONTROL")
        controls(dc);
    else if (name == "BICON")
        icons(dc);
    else
        colours(dc);
}

} // namespace wolm
