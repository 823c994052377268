#pragma once
// The pixels of a one-pixel line as the drawing rules lay it: from the
// start point up to, and leaving out, the end point; and the path of a
// one-pixel outline.
#include <array>

#include "plat/dc.h"

namespace plat {

// The closed path of a one-pixel outline of r: its right and bottom edges
// lie inside r.
inline std::array<point, 5> outline_corners(const rect& r)
{
    return {point{r.left, r.top}, point{r.right - 1, r.top}, point{r.right - 1, r.bottom - 1},
            point{r.left, r.bottom - 1}, point{r.left, r.top}};
}

// Calls put(x, y) for each pixel of the line from `from` to `to`.
template <typename Put>
void line_pixels(point from, point to, Put put)
{
    int cx = from.x, cy = from.y;
    const int dx = to.x > cx ? to.x - cx : cx - to.x;
    const int dy = -(to.y > cy ? to.y - cy : cy - to.y);
    const int sx = cx < to.x ? 1 : -1, sy = cy < to.y ? 1 : -1;
    int err = dx + dy;
    while (cx != to.x || cy != to.y) {
        put(cx, cy);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            cx += sx;
        }
        if (e2 <= dx) {
            err += dx;
            cy += sy;
        }
    }
}

} // namespace plat
