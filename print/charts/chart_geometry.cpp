/*
 * Does the arithmetic behind line and pie charts: directions between pixels, points on an ellipse,
 * label placement, spline coefficients and marker sizes. Directions are fractions of a clockwise
 * turn from the top, and the label functions fold and snap them. The spline is solved once for all
 * points, then evaluated piece by piece from the coefficients of each piece's left point.
 */
#include "print/charts/chart_geometry.h"

#include <cmath>

#include "runtime/prn_points.h"

namespace wolm {

// Vertical and horizontal lines are settled first, which keeps the division below from a zero dy.
// From (0, 0) to (10, 10) r is 0.125, and down to the right gives 0.5 - 0.125 = 0.375. Two equal
// points give 0.5.
double __chart_direction(plat::point a, plat::point b)
{
    const int dx = b.x - a.x, dy = a.y - b.y;
    if (dx == 0)
        return dy <= 0 ? 0.5 : 0;
    if (dy == 0)
        return dx <= 0 ? 0.75 : 0.25;
    const double r = std::atan(std::fabs(static_cast<double>(dx)) / std::fabs(static_cast<double>(dy))) / chart_two_pi;
    if (dx > 0 && dy > 0)
        return r;
    if (dx > 0 && dy < 0)
        return 0.5 - r;
    if (dx < 0 && dy < 0)
        return 0.5 + r;
    return 1 - r;
}

plat::point __chart_ellipse_point(const chart_rect& r, double t, int gap)
{
    const double a = 2 * chart_pi * t;
    const int hw = r.w / 2, hh = r.h / 2;
    return plat::point{static_cast<int>(r.x + hw + std::sin(a) * (gap + hw)),
                       static_cast<int>(r.y + hh - std::cos(a) * (gap + hh))};
}

// Up, right, down and left win only within 0.03 of them; the whole range between goes to the
// diagonal, so 0.05 already gives 0.125.
double chart_snap_direction(double m)
{
    constexpr double tolerance = 0.03;
    if (m <= tolerance || m >= 1 - tolerance)
        return 0;
    if (m < 0.25 - tolerance)
        return 0.125;
    if (m <= 0.25 + tolerance)
        return 0.25;
    if (m < 0.5 - tolerance)
        return 0.375;
    if (m <= 0.5 + tolerance)
        return 0.5;
    if (m < 0.75 - tolerance)
        return 0.625;
    if (m <= 0.75 + tolerance)
        return 0.75;
    return 0.875;
}

// Takes the middle of the clockwise arc from a1 to a2, or the opposite direction if that arc is
// under half a turn, so the label lies in the wider angle. For 0.9 and 0.3, a2 becomes 1.3, the
// middle 1.1, turned 1.6, folded 0.6 and snapped 0.625.
double chart_label_direction(double a1, double a2)
{
    if (a1 > a2)
        a2 += 1;
    double m = (a1 + a2) / 2;
    if (a2 - a1 < 0.5)
        m += 0.5;
    for (int k = 0; k < 2 && m >= 1; ++k)
        m -= 1;
    return chart_snap_direction(m);
}

// The x values must differ from neighbour to neighbour, as their steps are divisors. With fewer
// than 3 points the coefficients stay 0.
void __chart_spline(int n, const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& b,
                    std::vector<double>& c, std::vector<double>& d)
{
    b.assign(static_cast<std::size_t>(std::max(n, 0)), 0.0);
    c = b;
    d = b;
    if (n < 3)
        return;
    auto X = [&](int i) { return x[static_cast<std::size_t>(i)]; };
    auto Y = [&](int i) { return y[static_cast<std::size_t>(i)]; };
    auto B = [&](int i) -> double& { return b[static_cast<std::size_t>(i)]; };
    auto C = [&](int i) -> double& { return c[static_cast<std::size_t>(i)]; };
    auto D = [&](int i) -> double& { return d[static_cast<std::size_t>(i)]; };
    const int last = n - 1;
    // The tridiagonal system: d the steps, b the diagonal, c the right side.
    D(0) = X(1) - X(0);
    C(1) = (Y(1) - Y(0)) / D(0);
    for (int i = 1; i < last; ++i) {
        D(i) = X(i + 1) - X(i);
        B(i) = 2 * (D(i - 1) + D(i));
        C(i + 1) = (Y(i + 1) - Y(i)) / D(i);
        C(i) = C(i + 1) - C(i);
    }
    // End conditions: third derivatives from divided differences.
    B(0) = -D(0);
    B(last) = -D(n - 2);
    C(0) = 0;
    C(last) = 0;
    // The end conditions need four points; with three the right side stays 0 at both ends.
    if (n > 3) {
        C(0) = C(2) / (X(3) - X(1)) - C(1) / (X(2) - X(0));
        C(last) = C(n - 2) / (X(last) - X(n - 3)) - C(n - 3) / (X(n - 2) - X(n - 4));
        C(0) = C(0) * D(0) * D(0) / (X(3) - X(0));
        C(last) = -C(last) * D(n - 2) * D(n - 2) / (X(last) - X(n - 4));
    }
    // Forward elimination, then back substitution, leaves the solution in c.
    for (int i = 1; i <= last; ++i) {
        const double t = D(i - 1) / B(i - 1);
        B(i) = B(i) - t * D(i - 1);
        C(i) = C(i) - t * C(i - 1);
    }
    C(last) = C(last) / B(last);
    for (int i = last - 1; i >= 0; --i)
        C(i) = (C(i) - D(i) * C(i + 1)) / B(i);
    // This has to come before the loop, which replaces the steps in d by cubic coefficients and
    // triples c.
    B(last) = (Y(last) - Y(n - 2)) / D(n - 2) + D(n - 2) * (C(n - 2) + 2 * C(last));
    for (int i = 0; i < last; ++i) {
        B(i) = (Y(i + 1) - Y(i)) / D(i) - D(i) * (C(i + 1) + 2 * C(i));
        D(i) = (C(i + 1) - C(i)) / D(i);
        C(i) = 3 * C(i);
    }
    C(last) = 3 * C(last);
    D(last) = D(n - 2);
}

// t is the distance from the piece's left point, whose y, b, c and d are passed.
double __chart_spline_eval(double t, double y, double b, double c, double d) { return y + t * (b + t * (c + t * d)); }

// Line width 1 gives 1 + 4 + 2 = 7, raised to 15 in monochrome; width 5 gives 15 either way,
// before any conversion to device pixels.
int chart_marker_size(const chart_state& s, const plat::Canvas& dc)
{
    const int lw = s.line_width;
    int size = lw % 2 + 4 + 2 * lw;
    if (s.direct)
        size = __prn_points_to_pixels(dc, size, 'y', s.zoom);
    if (s.monochrome && size < 14)
        size = lw % 2 + 14;
    return size;
}

} // namespace wolm
