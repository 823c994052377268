/*
 * Draws rectangles, lines and nested outlines from unscrolled window coordinates. Each drawing
 * routine passes its points through at(), directly or by way of another routine here, so the
 * scroll offset is taken off exactly once. __gr_line and __gr_frame_rect use whatever pen is
 * selected, while __gr_frame_corner and __gr_ellipse_frame select their own and leave it in the
 * context.
 */
#include "win/gr_primitives.h"

#include "win/draw_convert.h"

namespace wolm {

namespace {

constexpr plat::colour light_grey = plat::make_rgb(192, 192, 192);
constexpr plat::colour black = plat::make_rgb(0, 0, 0);

// A point of window coordinates as the context takes it.
plat::point at(int device, int x, int y)
{
    if (device != 0)
        return {x, y};
    plat::rect r{x, y, x, y};
    __win_scroll_offset_rect(-1, r);
    return {r.left, r.top};
}

} // namespace

void __gr_inflate_rect(int out[4], int x, int y, int w, int h, int margin)
{
    out[0] = x - margin;
    out[1] = y - margin;
    out[2] = w + 2 * margin;
    out[3] = h + 2 * margin;
}

plat::rect __gr_rect_scaled(int print, int x, int y, int w, int h)
{
    const plat::point p = at(print, x, y);
    return plat::rect{p.x, p.y, p.x + w, p.y + h};
}

void __gr_rect_to_xywh(int out[4], int left, int top, int right, int bottom)
{
    out[0] = left;
    out[1] = top;
    out[2] = right - left;
    out[3] = bottom - top;
}

void __gr_fill_rect_stock(int print, plat::Dc& dc, int x, int y, int w, int h, std::optional<plat::colour> brush)
{
    dc.fill_rect(__gr_rect_scaled(print, x, y, w, h), brush.value_or(light_grey));
}

void __gr_line(int device, plat::Dc& dc, int x1, int y1, int x2, int y2)
{
    const plat::point a = at(device, x1, y1), b = at(device, x2, y2);
    dc.move_to(a.x, a.y);
    dc.line_to(b.x, b.y);
}

void __gr_frame_corner(int device, plat::Dc& dc, int x, int y, int w, int h, plat::colour pen, char kind)
{
    dc.set_pen(pen, 1);
    if (kind == 'O') {
        __gr_line(device, dc, x, y, x + w, y);
        __gr_line(device, dc, x, y, x, y + h);
    } else {
        // Starting at the lower right and running to x - 1 covers the lower left pixel, since a
        // line omits its end point. The right edge stops short of y, so the upper right pixel
        // stays with the 'O' corner.
        __gr_line(device, dc, x + w - 1, y + h - 1, x - 1, y + h - 1);
        __gr_line(device, dc, x + w - 1, y + h - 1, x + w - 1, y);
    }
}

void __gr_frame_rect(int device, plat::Dc& dc, int x, int y, int w, int h)
{
    // The first corner is repeated to close the outline; each line's omitted end is drawn as the
    // start of the next.
    const plat::point corners[] = {at(device, x, y), at(device, x + w - 1, y), at(device, x + w - 1, y + h - 1),
                                   at(device, x, y + h - 1), at(device, x, y)};
    dc.move_to(corners[0].x, corners[0].y);
    for (int k = 1; k < 5; ++k)
        dc.line_to(corners[k].x, corners[k].y);
}

void __gr_ellipse_frame(int device, plat::Dc& dc, int count, int circle, int x, int y, int w, int h,
                        std::optional<plat::colour> pen, std::optional<plat::colour> brush)
{
    dc.set_pen(pen.value_or(black), 1);
    dc.set_null_brush();
    int r[4] = {x, y, w, h};
    for (int k = 0; k < count; ++k) {
        if (circle) {
            const plat::point p = at(device, r[0], r[1]);
            // Circles take their diameter from the height alone; the width has no effect.
            dc.ellipse({p.x, p.y, p.x + r[3], p.y + r[3]});
        } else {
            __gr_frame_rect(device, dc, r[0], r[1], r[2], r[3]);
        }
        __gr_inflate_rect(r, r[0], r[1], r[2], r[3], -1);
    }
    // r is already inside the last outline: (10, 10, 20, 10) with count 2 fills (12, 12, 16, 6).
    if (!circle && brush)
        __gr_fill_rect_stock(device, dc, r[0], r[1], r[2], r[3], brush);
}

std::optional<std::string> __gr_split_at(std::string& text, char c)
{
    const std::size_t at_char = text.find(c);
    if (at_char == std::string::npos)
        return std::nullopt;
    // The rest is copied before the cut: "a=b=c" at '=' leaves "a" and gives "b=c". A match on the
    // last character gives an empty string, not none.
    std::string rest = text.substr(at_char + 1);
    text.resize(at_char);
    return rest;
}

} // namespace wolm
