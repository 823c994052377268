/*
 * Draws the bar's built-in icons in code, so they need no picture files. A caller passes a name to
 * fk_builtin_icon, which checks it against a fixed list, fills a square image with the button face
 * colour and has draw paint the matching motif over it. The small helpers set their own pen and
 * brush before drawing, so one motif's steps do not depend on what the step before left selected.
 * Later steps cover earlier ones, which makes the order inside a motif part of the picture.
 */
#include "win/keybar_icons.h"

#include <vector>

#include "plat/dc.h"

namespace wolm {

namespace {

using plat::make_rgb;
using plat::point;
using plat::rect;

constexpr plat::colour blue = make_rgb(30, 80, 190);
constexpr plat::colour green = make_rgb(20, 140, 40);
constexpr plat::colour red = make_rgb(200, 30, 30);
constexpr plat::colour black = make_rgb(0, 0, 0);
constexpr plat::colour white = make_rgb(255, 255, 255);
constexpr plat::colour grey = make_rgb(128, 128, 128);
constexpr plat::colour orange = make_rgb(230, 140, 20);

void line(plat::Dc& dc, plat::colour c, int width, int x1, int y1, int x2, int y2)
{
    dc.set_pen(c, width);
    dc.move_to(x1, y1);
    dc.line_to(x2, y2);
}

// Fills the polygon through points and outlines it in black; the callers list each corner once,
// without repeating the first.
void shape(plat::Dc& dc, plat::colour fill, const std::vector<point>& points)
{
    dc.set_pen(black);
    dc.set_brush(fill);
    dc.polygon(points);
}

void disc(plat::Dc& dc, plat::colour fill, const rect& r)
{
    dc.set_pen(black);
    dc.set_brush(fill);
    dc.ellipse(r);
}

// A white sheet (an input field) for the clearing icons.
void field(plat::Dc& dc)
{
    dc.set_pen(black);
    dc.set_brush(white);
    dc.rectangle(rect{2, 6, 20, 16});
}

// Works from back to front: the upper sheet, then the grey body over its lower edge, then the
// output sheet over the body. Another order would hide the paper.
void printer(plat::Dc& dc)
{
    dc.set_pen(black);
    dc.set_brush(white);
    dc.rectangle(rect{6, 2, 16, 9});
    dc.set_brush(grey);
    dc.rectangle(rect{2, 8, 20, 16});
    dc.set_brush(white);
    dc.rectangle(rect{6, 13, 16, 20});
    dc.fill_rect(rect{16, 10, 18, 12}, green);
}

// Matches the name exactly, capitals included. A name without a branch, such as LEER.ICO, draws
// nothing and leaves the plain face. The coordinates are fixed pixels from 1 to 20, so they suit a
// 22 x 22 image and do not scale with it.
void draw(plat::Dc& dc, const std::string& name)
{
    if (name == "F1.ICO") {  // information
        disc(dc, blue, rect{2, 2, 20, 20});
        dc.fill_rect(rect{10, 5, 12, 7}, white);
        dc.fill_rect(rect{10, 9, 12, 17}, white);
    } else if (name == "F2.ICO" || name == "HILFE.ICO") {  // help on the field
        // Both help icons share the question mark; only the disc's colour tells them apart.
        disc(dc, name == "F2.ICO" ? green : blue, rect{2, 2, 20, 20});
        line(dc, white, 2, 8, 7, 10, 5);
        line(dc, white, 2, 10, 5, 14, 7);
        line(dc, white, 2, 14, 7, 11, 12);
        dc.fill_rect(rect{10, 15, 12, 17}, white);
    } else if (name == "F3.ICO") {  // forward in the file
        shape(dc, green, {{5, 3}, {18, 11}, {5, 19}});
    } else if (name == "F4.ICO") {  // backward in the file
        shape(dc, green, {{17, 3}, {4, 11}, {17, 19}});
    } else if (name == "F5.ICO") {  // clear the field
        field(dc);
        line(dc, red, 2, 5, 4, 17, 18);
        line(dc, red, 2, 17, 4, 5, 18);
    } else if (name == "F6.ICO") {  // clear the rest of the field
        field(dc);
        // Drawn after the white sheet, which would otherwise cover it: the bar stands for the text
        // that stays, the cross for the part that is cleared.
        dc.fill_rect(rect{4, 10, 10, 12}, black);
        line(dc, red, 2, 12, 4, 19, 18);
        line(dc, red, 2, 19, 4, 12, 18);
    } else if (name == "F7.ICO") {  // master-data mode
        shape(dc, orange, {{4, 15}, {14, 5}, {17, 8}, {7, 18}, {3, 19}});
        line(dc, black, 1, 3, 19, 5, 17);
    } else if (name == "F8.ICO") {  // leave the roll area
        dc.set_pen(black);
        // Without a fill the inside of the box keeps the button face, and the arrow drawn next
        // covers part of its upper edge.
        dc.set_null_brush();
        dc.rectangle(rect{3, 9, 19, 20});
        shape(dc, blue, {{11, 1}, {17, 8}, {13, 8}, {13, 14}, {9, 14}, {9, 8}, {5, 8}});
    } else if (name == "F9.ICO") {  // fill character
        field(dc);
        // Gives five blocks at x = 4, 7, 10, 13 and 16, each 2 wide with a gap of 1; the last ends
        // at 18, inside the sheet.
        for (int x = 4; x < 19; x += 3)
            dc.fill_rect(rect{x, 12, x + 2, 14}, black);
    } else if (name == "F11.ICO" || name == "PRNTR.ICO") {  // print
        printer(dc);
    } else if (name == "F12.ICO") {  // end of input
        line(dc, green, 3, 3, 11, 8, 17);
        line(dc, green, 3, 8, 17, 19, 4);
    } else if (name == "F13.ICO") {  // screen colours
        dc.fill_rect(rect{2, 2, 11, 11}, red);
        dc.fill_rect(rect{11, 2, 20, 11}, green);
        dc.fill_rect(rect{2, 11, 11, 20}, blue);
        dc.fill_rect(rect{11, 11, 20, 20}, orange);
    } else if (name == "F14.ICO") {  // to the end of the field
        line(dc, blue, 2, 2, 11, 15, 11);
        shape(dc, blue, {{12, 6}, {17, 11}, {12, 16}});
        dc.fill_rect(rect{18, 4, 20, 19}, black);
    }
}

} // namespace

bool fk_builtin_icon(const std::string& name, plat::pixel_image& image, plat::colour face)
{
    // A name needs an entry here as well as a branch in draw: without the entry it is refused
    // before anything is drawn.
    static const char* const names[] = {"F1.ICO",  "F2.ICO",  "F3.ICO",  "F4.ICO",   "F5.ICO",    "F6.ICO",
                                        "F7.ICO",  "F8.ICO",  "F9.ICO",  "F11.ICO",  "F12.ICO",   "F13.ICO",
                                        "F14.ICO", "LEER.ICO", "PRNTR.ICO", "HILFE.ICO"};
    bool known = false;
    for (const char* n : names)
        known = known || name == n;
    // An unknown name leaves the caller's image untouched, so the caller can go on to look for a
    // file.
    if (!known)
        return false;
    image = plat::pixel_image{};
    image.resize(fk_small_icon_size, fk_small_icon_size, face);
    plat::Dc dc = plat::Dc::for_image(image);
    draw(dc, name);
    return true;
}

} // namespace wolm
