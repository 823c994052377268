// The federal states' pictures ("BW-ICO" ...; "DE-ICO" for the federation):
// an upright banner of 30 x 40 pixels in the state's colours, drawn as
// bands from the top, some with a sign of their own (lozenges, a castle, a
// shield), framed in black. They are the program's own drawings, not the
// states' coats of arms.
#include <initializer_list>

#include "plat/dc.h"
#include "win/pictures/picture_draw.h"
#include "win/pictures/picture_drawings.h"

namespace wolm {

namespace {

using plat::colour;
using plat::make_rgb;
using plat::rect;

constexpr int width = 30, height = 40;

constexpr colour black = picture_black;
constexpr colour white = picture_white;
constexpr colour red = make_rgb(221, 0, 0);
constexpr colour gold = make_rgb(255, 206, 0);
constexpr colour blue = make_rgb(0, 102, 179);
constexpr colour sky = make_rgb(0, 153, 221);
constexpr colour green = make_rgb(0, 140, 70);

struct band {
    colour c;
    int weight;
};

// Bands from top to bottom, each as high as its share of the weights.
void bands(plat::Dc& dc, std::initializer_list<band> list)
{
    int total = 0;
    for (const band& b : list)
        total += b.weight;
    int done = 0;
    for (const band& b : list) {
        const int top = done * height / total;
        done += b.weight;
        dc.fill_rect(rect{0, top, width, done * height / total}, b.c);
    }
}

void shield(plat::Dc& dc, const rect& r, colour fill)
{
    const int waist = r.top + (r.bottom - r.top) * 11 / 20;
    picture_shape(dc, fill, {{r.left, r.top}, {r.right, r.top}, {r.right, waist}, {(r.left + r.right) / 2, r.bottom},
                             {r.left, waist}});
}

// White and blue lozenges.
void lozenges(plat::Dc& dc)
{
    dc.fill_rect(rect{0, 0, width, height}, white);
    dc.set_pen(sky);
    dc.set_brush(sky);
    for (int row = 0; row * 5 < height + 5; ++row)
        for (int col = -1; col * 10 < width + 10; ++col) {
            const int cx = col * 10 + (row % 2) * 5, cy = row * 5;
            dc.polygon({{cx, cy - 4}, {cx + 4, cy}, {cx, cy + 4}, {cx - 4, cy}});
        }
}

// Eight red and white stripes with a chequered edge on the left.
void stripes_and_checks(plat::Dc& dc)
{
    for (int i = 0; i < 8; ++i)
        dc.fill_rect(rect{0, i * height / 8, width, (i + 1) * height / 8}, i % 2 == 0 ? red : white);
    for (int i = 0; i < 16; ++i) {
        dc.fill_rect(rect{0, i * height / 16, 3, (i + 1) * height / 16}, i % 2 == 0 ? white : red);
        dc.fill_rect(rect{3, i * height / 16, 6, (i + 1) * height / 16}, i % 2 == 0 ? red : white);
    }
}

// A white castle with three towers on red.
void castle(plat::Dc& dc)
{
    dc.fill_rect(rect{0, 0, width, height}, red);
    dc.fill_rect(rect{7, 20, 23, 32}, white);
    dc.fill_rect(rect{5, 12, 11, 20}, white);
    dc.fill_rect(rect{12, 9, 18, 20}, white);
    dc.fill_rect(rect{19, 12, 25, 20}, white);
    dc.fill_rect(rect{13, 25, 17, 32}, red);
}

void federal(plat::Dc& dc) { bands(dc, {{black, 1}, {red, 1}, {gold, 1}}); }

void draw(plat::Dc& dc, const std::string& code)
{
    if (code == "BW")
        bands(dc, {{black, 1}, {gold, 1}});
    else if (code == "BY")
        lozenges(dc);
    else if (code == "BE")
        bands(dc, {{red, 1}, {white, 3}, {red, 1}});
    else if (code == "BB" || code == "HE")
        bands(dc, {{red, 1}, {white, 1}});
    else if (code == "HB")
        stripes_and_checks(dc);
    else if (code == "HH")
        castle(dc);
    else if (code == "MV")
        bands(dc, {{blue, 4}, {white, 1}, {gold, 2}, {white, 1}, {red, 4}});
    else if (code == "NW")
        bands(dc, {{green, 1}, {white, 1}, {red, 1}});
    else if (code == "SN")
        bands(dc, {{white, 1}, {green, 1}});
    else if (code == "ST")
        bands(dc, {{black, 1}, {gold, 1}});
    else if (code == "SH")
        bands(dc, {{blue, 1}, {white, 1}, {red, 1}});
    else if (code == "TH")
        bands(dc, {{white, 1}, {red, 1}});
    else
        federal(dc);
    // Shields tell apart the states that share their colours.
    if (code == "NI")
        shield(dc, rect{8, 10, 22, 30}, red);
    else if (code == "SL")
        shield(dc, rect{8, 10, 22, 30}, white);
    else if (code == "RP")
        shield(dc, rect{2, 2, 12, 15}, gold);
    else if (code == "ST" || code == "BB")
        shield(dc, rect{9, 12, 21, 28}, white);
}

} // namespace

void draw_state(const std::string& name, plat::pixel_image& out)
{
    picture_fresh(out, width, height, white);
    plat::Dc dc = plat::Dc::for_image(out);
    draw(dc, name.substr(0, name.find('-')));
    dc.set_pen(black);
    dc.set_null_brush();
    dc.rectangle(rect{0, 0, width, height});
}

} // namespace wolm
