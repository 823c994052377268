// The push buttons' type icons and the check and radio marks.
#include <initializer_list>
#include <vector>

#include "plat/dc.h"
#include "win/pictures/picture_draw.h"
#include "win/pictures/picture_drawings.h"

namespace wolm {

namespace {

using plat::colour;
using plat::make_rgb;
using plat::point;
using plat::rect;

// A drawing in a design box of 29 x 32 pixels, laid into w x h at (dx, dy).
struct canvas {
    plat::Dc& dc;
    int w, h, dx, dy;
    int x(int v) const { return dx + v * w / 29; }
    int y(int v) const { return dy + v * h / 32; }
    void shape(colour fill, std::initializer_list<point> design)
    {
        std::vector<point> pts;
        for (const point& q : design)
            pts.push_back({x(q.x), y(q.y)});
        picture_shape(dc, fill, pts);
    }
    void box(colour fill, int l, int t, int r, int b) { picture_box(dc, fill, rect{x(l), y(t), x(r), y(b)}); }
    void disc(colour fill, int l, int t, int r, int b) { picture_disc(dc, fill, rect{x(l), y(t), x(r), y(b)}); }
    void white(int l, int t, int r, int b) { dc.fill_rect(rect{x(l), y(t), x(r), y(b)}, picture_white); }
};

// The type images: 1 confirm, 2 cancel, 3 help, 4 on, 5 save.
void draw_type(canvas& c, int type, bool pressed)
{
    const int shade = pressed ? 40 : 0;
    const colour green = make_rgb(30, 160 - shade, 50);
    const colour red = make_rgb(210 - shade, 40, 40);
    const colour blue = make_rgb(40, 90, 200 - shade);
    const colour yellow = make_rgb(230 - shade, 190 - shade, 40);
    switch (type) {
    case 1:
        c.shape(green, {{2, 16}, {7, 11}, {11, 16}, {23, 4}, {28, 9}, {11, 26}});
        break;
    case 2:
        c.shape(red, {{3, 8}, {8, 3}, {14, 10}, {20, 3}, {25, 8}, {19, 15}, {25, 23}, {20, 28}, {14, 21}, {8, 28},
                      {3, 23}, {9, 15}});
        break;
    case 3:
        c.disc(blue, 1, 2, 28, 30);
        c.white(10, 8, 19, 11);
        c.white(16, 10, 19, 16);
        c.white(13, 15, 17, 19);
        c.white(13, 21, 17, 25);
        break;
    case 4:
        c.shape(blue, {{2, 11}, {14, 11}, {14, 4}, {27, 16}, {14, 28}, {14, 21}, {2, 21}});
        break;
    default:
        c.box(blue, 3, 3, 26, 29);
        c.box(picture_white, 7, 3, 22, 13);
        c.box(yellow, 8, 19, 21, 29);
        break;
    }
}

} // namespace

// "WOLM" (29 x 32) or "WOLK" (20 x 18), "B", "R" released or "P" pressed
// (one pixel down and right), the type 01 ... 05.
void draw_button_type(const std::string& name, plat::pixel_image& out)
{
    const bool small = name[3] == 'K';
    const bool pressed = name[5] == 'P';
    picture_icon(out, [&](plat::Dc& dc) {
        canvas c{dc, small ? 20 : 29, small ? 18 : 32, pressed ? 1 : 0, pressed ? 1 : 0};
        draw_type(c, name[7] - '0', pressed);
    });
}

// "WOLMCR03" / "WOLMCP03" a check box, "WOLMRR03" / "WOLMRP03" a radio
// button, not ticked and ticked, 13 x 13 on light grey.
void draw_mark(const std::string& name, plat::pixel_image& out)
{
    const bool check = name[4] == 'C';
    const bool ticked = name[5] == 'P';
    constexpr int side = 13;
    picture_fresh(out, side, side, picture_light_grey);
    plat::Dc dc = plat::Dc::for_image(out);
    dc.set_pen(picture_grey);
    dc.set_brush(picture_white);
    if (check) {
        dc.rectangle(rect{0, 0, side, side});
        if (ticked) {
            dc.set_pen(make_rgb(0, 128, 0));
            dc.set_brush(make_rgb(0, 160, 0));
            dc.polygon({{2, 6}, {4, 4}, {5, 7}, {9, 2}, {11, 4}, {5, 10}});
        }
    } else {
        dc.ellipse(rect{0, 0, side, side});
        if (ticked) {
            dc.set_pen(make_rgb(0, 0, 128));
            dc.set_brush(make_rgb(0, 0, 200));
            dc.ellipse(rect{3, 3, side - 3, side - 3});
        }
    }
}

} // namespace wolm
