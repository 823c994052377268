// Icons of single things: the message box's stop sign, the magnifier of the
// look-up keys, the receipt image, the tool of the to-do list, writing and
// the spreadsheet of the export.
#include "plat/dc.h"
#include "win/pictures/picture_draw.h"
#include "win/pictures/picture_drawings.h"

namespace wolm {

namespace {

using plat::make_rgb;
using plat::rect;

constexpr plat::colour steel = make_rgb(120, 125, 135);

} // namespace

// A red octagon with a white rim and a white bar across.
void draw_stop(const std::string&, plat::pixel_image& out)
{
    picture_icon(out, [](plat::Dc& dc) {
        dc.set_pen(make_rgb(120, 0, 0));
        dc.set_brush(picture_white);
        dc.polygon({{10, 1}, {22, 1}, {31, 10}, {31, 22}, {22, 31}, {10, 31}, {1, 22}, {1, 10}});
        dc.set_pen(make_rgb(200, 20, 20));
        dc.set_brush(make_rgb(200, 20, 20));
        dc.polygon({{11, 4}, {21, 4}, {28, 11}, {28, 21}, {21, 28}, {11, 28}, {4, 21}, {4, 11}});
        dc.fill_rect(rect{8, 14, 25, 19}, picture_white);
    });
}

// A round lens on a handle going down to the right.
void draw_magnifier(const std::string&, plat::pixel_image& out)
{
    picture_icon(out, [](plat::Dc& dc) {
        picture_line(dc, make_rgb(90, 50, 20), 5, 19, 19, 29, 29);
        picture_disc(dc, make_rgb(190, 220, 250), rect{2, 2, 23, 23});
        dc.set_pen(picture_black, 3);
        dc.set_null_brush();
        dc.ellipse(rect{3, 3, 22, 22});
        picture_disc(dc, picture_white, rect{7, 7, 11, 11});
    });
}

// A framed picture: sky, sun and hills.
void draw_image_icon(const std::string&, plat::pixel_image& out)
{
    picture_icon(out, [](plat::Dc& dc) {
        picture_box(dc, picture_white, rect{2, 5, 30, 27});
        picture_box(dc, make_rgb(140, 190, 240), rect{5, 8, 27, 24});
        picture_disc(dc, picture_gold, rect{19, 10, 24, 15});
        picture_shape(dc, picture_green, {{5, 23}, {11, 14}, {16, 20}, {20, 16}, {26, 23}});
    });
}

// A spanner: an open jaw at the top right, a ring at the bottom left.
void draw_tool(const std::string&, plat::pixel_image& out)
{
    picture_icon(out, [](plat::Dc& dc) {
        picture_line(dc, picture_black, 7, 8, 24, 22, 10);
        picture_line(dc, steel, 5, 8, 24, 22, 10);
        picture_disc(dc, steel, rect{15, 2, 30, 17});
        picture_shape(dc, picture_key, {{21, 1}, {31, 1}, {31, 6}, {25, 11}, {20, 6}});
        picture_disc(dc, steel, rect{2, 19, 13, 30});
        picture_disc(dc, picture_key, rect{5, 22, 10, 27});
    });
}

// A written sheet with a pencil over it.
void draw_writing(const std::string&, plat::pixel_image& out)
{
    picture_icon(out, [](plat::Dc& dc) {
        picture_box(dc, picture_white, rect{3, 2, 23, 30});
        for (int y = 7; y < 27; y += 4)
            picture_line(dc, picture_grey, 1, 6, y, 20, y);
        picture_shape(dc, picture_orange, {{25, 5}, {30, 10}, {16, 24}, {10, 26}, {11, 19}});
        picture_line(dc, picture_black, 1, 10, 26, 12, 24);
    });
}

// A sheet of rows and columns with a green heading row.
void draw_spreadsheet(const std::string&, plat::pixel_image& out)
{
    picture_icon(out, [](plat::Dc& dc) {
        picture_box(dc, picture_white, rect{3, 3, 30, 30});
        dc.fill_rect(rect{4, 4, 29, 10}, picture_green);
        for (int x = 12; x < 29; x += 8)
            picture_line(dc, picture_grey, 1, x, 10, x, 29);
        for (int y = 15; y < 29; y += 5)
            picture_line(dc, picture_grey, 1, 4, y, 29, y);
    });
}

} // namespace wolm
