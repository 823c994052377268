/*
 * Scales points by the device resolution and then by the zoom, using integers only.
 */
#include "runtime/prn_points.h"

#include <cstdint>

namespace wolm {

int num_mul_div(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t p = static_cast<std::int64_t>(a) * b;
    const std::int64_t d = c;
    // Half the divisor is added to the magnitudes and the sign is put back last, so 5/2 gives 3
    // and -5/2 gives -3.
    const std::int64_t half = (d < 0 ? -d : d) / 2;
    const bool negative = (p < 0) != (d < 0);
    const std::int64_t q = ((p < 0 ? -p : p) + half) / (d < 0 ? -d : d);
    if (q > INT32_MAX)
        return -1;
    return static_cast<int>(negative ? -q : q);
}

namespace {

int points_at(int dpi, int points, int zoom_percent)
{
    // Rounding happens twice: 10 points at 96 dpi give 13 pixels, and zoom 200 makes that 26,
    // where one combined step would give 27.
    int pixels = num_mul_div(points, dpi, 72);
    if (zoom_percent != 100)
        pixels = num_mul_div(pixels, zoom_percent, 100);
    return pixels;
}

} // namespace

int __prn_points_to_pixels(const plat::Dc& dc, int points, char axis, int zoom_percent)
{
    return points_at(axis == 'x' ? dc.dpi_x() : dc.dpi_y(), points, zoom_percent);
}

int __prn_points_to_pixels(const plat::Canvas& dc, int points, char axis, int zoom_percent)
{
    return points_at(axis == 'x' ? dc.dpi_x() : dc.dpi_y(), points, zoom_percent);
}

} // namespace wolm
