// The nine gradient shapes, built from shaded rectangles and triangles.
#include "win/paint_gradient.h"

#include <algorithm>
#include <cmath>

#include "win/paint_state.h"
#include "win/win_level.h"

namespace wolm {
namespace {

using plat::gradient_vertex;

// The diagonal from top right to bottom left belongs to both triangles, and both use tr and bl for
// it, so the colours meet without a seam. With mid at both ends the whole diagonal has one shade.
// With c1 and c2 there, as in the rising shape, the blend runs along it.
void two_triangles(plat::Dc& dc, int x1, int y1, int x2, int y2, plat::colour tl, plat::colour tr,
                   plat::colour bl, plat::colour br)
{
    dc.gradient_triangle({x1, y1, tl}, {x2, y1, tr}, {x1, y2, bl});
    dc.gradient_triangle({x2, y1, tr}, {x2, y2, br}, {x1, y2, bl});
}

void radial(plat::Dc& dc, int x1, int y1, int x2, int y2, plat::colour c1, plat::colour c2)
{
    // The circle leaves the rest of the area uncovered, so colour 2 goes down first.
    dc.fill_rect({x1, y1, x2, y2}, c2);
    const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    // Half the shorter side keeps the circle inside the area: 200 x 100 gives a radius of 50.
    const int r = std::min((x2 - x1) / 2, (y2 - y1) / 2);
    constexpr double pi = 3.141593;
    gradient_vertex rim[36];
    for (int i = 0; i < 36; ++i) {
        // Steps of 10 degrees, starting straight below the centre because y grows downwards; i = 9
        // is the point to the right.
        const double a = i * 10 * pi / 180;
        rim[i] = {static_cast<int>(cx + r * std::sin(a)), static_cast<int>(cy + r * std::cos(a)), c2};
    }
    // The remainder closes the fan: the last triangle joins rim[35] to rim[0].
    for (int i = 0; i < 36; ++i)
        dc.gradient_triangle({cx, cy, c1}, rim[i], rim[(i + 1) % 36]);
}

// The quarter points lie at a quarter of left + right (not of the width), so
// an area that does not start at 0 glows from points shifted to the left.
void corners(plat::Dc& dc, int x1, int y1, int x2, int y2, plat::colour c1, plat::colour c2)
{
    dc.fill_rect({x1, y1, x2, y2}, c2);
    // For an area from 0 to 400 this gives 100 and 300.
    const int qx1 = (x1 + x2) / 4, qx3 = 3 * (x1 + x2) / 4;
    const int qy1 = (y1 + y2) / 4, qy3 = 3 * (y1 + y2) / 4;
    struct corner {
        int x, y, ex, ey, qx, qy;
    } const all[4] = {
        {x1, y1, qx1, qy1, qx1, qy1},
        {x1, y2, qx1, qy3, qx1, qy3},
        {x2, y1, qx3, qy1, qx3, qy1},
        {x2, y2, qx3, qy3, qx3, qy3},
    };
    for (const corner& k : all) {
        // The two triangles of a corner share the edge from the corner to its quarter point and
        // together fill the rectangle between them. Their other points all have colour 2, so the
        // glow fades into the fill without an edge.
        dc.gradient_triangle({k.x, k.y, c1}, {k.ex, k.y, c2}, {k.qx, k.qy, c2});
        dc.gradient_triangle({k.x, k.y, c1}, {k.x, k.ey, c2}, {k.qx, k.qy, c2});
    }
}

} // namespace

int __win_gradient_fill(plat::Dc& dc, int left, int top, int right, int bottom, int level, int r1, int g1,
                        int b1, int r2, int g2, int b2, int direction)
{
    // Returning 1 also keeps win_fill_background from painting the plain colour while painting is
    // suspended.
    if (paint_suspended)
        return 1;
    if (r1 < 0 || g1 < 0 || b1 < 0 || r2 < 0 || g2 < 0 || b2 < 0)
        return 0;
    // A level number outside the table is not looked up and counts as not anchored.
    if (level >= 0 && level < win_level_slots && levels[level].anchor_mode != 0)
        return 0;
    const plat::colour c1 = plat::make_rgb(r1, g1, b1);
    const plat::colour c2 = plat::make_rgb(r2, g2, b2);
    // Halved in whole numbers, component by component: 255 and 0 give 127.
    const plat::colour mid = plat::make_rgb((r1 + r2) / 2, (g1 + g2) / 2, (b1 + b2) / 2);
    const int x1 = left, y1 = top, x2 = right, y2 = bottom;
    const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    switch (direction) {
    case gradient_horizontal:
        dc.gradient_rect({x1, y1, x2, y2}, c1, c2, false);
        break;
    case gradient_vertical:
        dc.gradient_rect({x1, y1, x2, y2}, c1, c2, true);
        break;
    case gradient_diagonal_rising:
        two_triangles(dc, x1, y1, x2, y2, mid, c1, c2, mid);
        break;
    case gradient_pyramid:
        // One triangle for each side of the area, all meeting in the centre.
        dc.gradient_triangle({cx, cy, c1}, {x1, y1, c2}, {x2, y1, c2});
        dc.gradient_triangle({cx, cy, c1}, {x1, y2, c2}, {x2, y2, c2});
        dc.gradient_triangle({cx, cy, c1}, {x1, y1, c2}, {x1, y2, c2});
        dc.gradient_triangle({cx, cy, c1}, {x2, y1, c2}, {x2, y2, c2});
        break;
    case gradient_band_across:
        dc.gradient_rect({x1, y1, cx, y2}, c1, c2, false);
        dc.gradient_rect({cx, y1, x2, y2}, c2, c1, false);
        break;
    case gradient_band_down:
        dc.gradient_rect({x1, y1, x2, cy}, c1, c2, true);
        dc.gradient_rect({x1, cy, x2, y2}, c2, c1, true);
        break;
    case gradient_radial:
        radial(dc, x1, y1, x2, y2, c1, c2);
        break;
    case gradient_corners:
        corners(dc, x1, y1, x2, y2, c1, c2);
        break;
    default:
        two_triangles(dc, x1, y1, x2, y2, c1, mid, mid, c2);
        break;
    }
    return 1;
}

} // namespace wolm
