/*
 * Draws single shapes straight onto a device, converting the COLORREF on each call. Lines, circles
 * and polygons set their own pen first and leave it selected afterwards.
 */
#include "print/printer/prn_draw.h"

#include "print/printer/rec_write.h"

namespace wolm {

namespace {
constexpr unsigned long white = 0xFFFFFF;
} // namespace

void __prn_line(plat::PrintDevice& dc, int x1, int y1, int x2, int y2, unsigned long colour, int pen_width)
{
    dc.set_pen(rec_colour_of(colour), pen_width);
    dc.move_to(x1, y1);
    dc.line_to(x2, y2);
}

void __prn_ellipse(plat::PrintDevice& dc, int x, int y, int r, int fill, int pen_width, unsigned long colour)
{
    const plat::colour c = rec_colour_of(colour);
    dc.set_pen(c, pen_width);
    // The extra 1 makes the box 2r + 1 wide: radius 10 gives 21 twips, radius 0 a single one.
    dc.ellipse({x - r, y - r, x + r + 1, y + r + 1}, fill != 0, c);
}

void __prn_fill_rect(plat::PrintDevice& dc, unsigned long colour, int x, int y, int width, int height)
{
    // Returns before touching the device, so white does not erase what lies beneath.
    if (colour == white)
        return;
    dc.fill_rect({x, y, x + width, y + height}, rec_colour_of(colour));
}

void __prn_polygon(plat::PrintDevice& dc, unsigned long colour, const std::vector<plat::point>& points, int fill,
                   int pen_width)
{
    const plat::colour c = rec_colour_of(colour);
    dc.set_pen(c, pen_width);
    dc.polygon(points, fill != 0, c);
}

} // namespace wolm
