// Gradients computed per pixel: exact, and the same on every platform.
#include "plat/gradient.h"

#include <algorithm>
#include <cmath>

namespace plat {
namespace {

// Cuts r to the part inside both clip and image. Without an overlap right is not above left, or
// bottom not above top, so the callers' loops do not run.
rect clip_to(const pixel_image& image, const rect& clip, const rect& r)
{
    rect out;
    out.left = std::max({0, clip.left, r.left});
    out.top = std::max({0, clip.top, r.top});
    out.right = std::min({image.width, clip.right, r.right});
    out.bottom = std::min({image.height, clip.bottom, r.bottom});
    return out;
}

// Integer division drops the fraction towards zero: from 0 to 200 over 4 pixels gives 0, 50, 100
// and 150, so the last pixel stays short of b.
int mix(int a, int b, long long num, long long den)
{
    return den == 0 ? a : static_cast<int>(a + (b - a) * num / den);
}

void put(pixel_image& image, int x, int y, colour c)
{
    // The top byte makes the pixel opaque. x and y are not checked here; the callers' loops stay
    // inside the area from clip_to.
    image.pixels[static_cast<size_t>(y) * image.width + x] = 0xFF000000u | c;
}

} // namespace

void gradient_rect(pixel_image& image, const rect& clip, const rect& r, colour c1, colour c2, bool vertical)
{
    const rect area = clip_to(image, clip, r);
    const long long n = vertical ? r.height() : r.width();
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            // Counted from the edge of r, not of the clipped area, so a partial repaint gives a
            // pixel the same colour as a full one.
            const long long i = vertical ? y - r.top : x - r.left;
            put(image, x, y,
                make_rgb(mix(red_of(c1), red_of(c2), i, n), mix(green_of(c1), green_of(c2), i, n),
                         mix(blue_of(c1), blue_of(c2), i, n)));
        }
}

void gradient_triangle(pixel_image& image, const rect& clip, const gradient_vertex& a, const gradient_vertex& b,
                       const gradient_vertex& c)
{
    const rect bounds{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}) + 1,
                      std::max({a.y, b.y, c.y}) + 1};
    const rect area = clip_to(image, clip, bounds);
    // Twice the signed area. Dividing by it gives positive weights inside for either order of the
    // corners; 0 means they lie on one line, with nothing to fill.
    const double area2 = double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x);
    if (area2 == 0)
        return;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Barycentric weights of the pixel centre.
            double wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area2;
            double wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area2;
            double wc = 1.0 - wa - wb;
            // The small tolerance keeps a centre on an edge from being lost to rounding.
            const double eps = -1e-9;
            if (wa < eps || wb < eps || wc < eps)
                continue;
            auto comp = [&](int (*of)(colour)) {
                const double v = wa * of(a.c) + wb * of(b.c) + wc * of(c.c);
                return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
            };
            put(image, x, y, make_rgb(comp(red_of), comp(green_of), comp(blue_of)));
        }
}

} // namespace plat
