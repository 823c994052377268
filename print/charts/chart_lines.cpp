/*
 * Draws the line series of a chart in two passes. The first turns the values into pixel points,
 * draws each series straight or as a spline, and collects the space its markers take in a region.
 * The second places the value labels, each searching outward from its point for a spot clear of
 * that region, and adds every label drawn to it. All markers must therefore be known before the
 * first label is placed. The lines themselves are not in the region, so a label may lie across
 * one.
 */
#include "print/charts/chart_lines.h"

#include <algorithm>

#include "print/charts/chart_dash.h"
#include "print/charts/chart_geometry.h"
#include "print/charts/chart_label.h"
#include "print/charts/chart_label_fit.h"
#include "runtime/prn_points.h"

namespace wolm {

namespace {

constexpr int between = 10;  // a smoothed interval is drawn in 10 steps

bool monotonic(const chart_axis& a) { return a.increasing || a.decreasing; }

plat::point point_of(const chart_state& s, const chart_rect& r, int j, int i)
{
    const chart_axis& hx = s.x_axis;
    const chart_axis& vy = s.y_axis;
    const auto J = static_cast<std::size_t>(j), I = static_cast<std::size_t>(i);
    plat::point p;
    // On a text axis a point sits at the middle of its step: with 40 pixels per step, index 2 lies
    // at 80 + 20 - 1 = 99. On a value axis it is scaled between min and max, which must differ.
    p.x = hx.kind == 'T' ? r.x + static_cast<int>(i * hx.px_per_step + hx.px_per_step / 2 - 1)
                         : r.x + static_cast<int>((hx.values[J][I] - hx.min) / (hx.max - hx.min) * r.w);
    // Values grow upward while pixels grow downward, hence the subtraction: 50 on an axis from 0
    // to 200 in a height of 300 lies at 300 - 75 = 225.
    p.y = vy.kind == 'T' ? r.y + static_cast<int>(i * vy.px_per_step + vy.px_per_step / 2 - 1)
                         : r.y + static_cast<int>(r.h - (vy.values[J][I] - vy.min) / (vy.max - vy.min) * r.h);
    return p;
}

int scaled(const chart_state& s, const plat::Canvas& dc, int points)
{
    return s.direct ? __prn_points_to_pixels(dc, points, 'y', s.zoom) : points;
}

void exclude(plat::Canvas& dc, const plat::Region& region)
{
    if (region.empty())
        return;
    // Without a clip the whole canvas area is the starting point, as there must be something to
    // subtract from.
    std::optional<plat::Region> clip = dc.clip();
    plat::Region c = clip ? *clip : plat::Region::from_rect(dc.area());
    c.subtract(region);
    dc.set_clip(&c);
}

// The direction a label starts its search in.
double start_direction(const chart_state& s, const std::vector<plat::point>& p, int i)
{
    const int n = static_cast<int>(p.size());
    const bool across = monotonic(s.x_axis);
    const bool rising = s.y_axis.kind == 'V' && s.y_axis.increasing;
    if (i == 0)
        return across ? 0.75 : rising ? 0.5 : 0;
    if (i == n - 1)
        return across ? 0.25 : rising ? 0 : 0.5;
    const auto I = static_cast<std::size_t>(i);
    return chart_label_direction(__chart_direction(p[I], p[I - 1]), __chart_direction(p[I], p[I + 1]));
}

// Sets the block so that it touches the anchor with the side or corner facing the point. At 0.125,
// up and to the right, the anchor is the block's bottom left corner; at 0.25 it is the middle of
// the left side. The exact comparisons hold because multiples of an eighth have no rounding error.
plat::rect place_block(plat::point anchor, double d, int w, int h)
{
    const int x = d == 0 || d == 0.5 ? anchor.x - w / 2 : d > 0.5 ? anchor.x - w : anchor.x;
    const int y = d == 0.25 || d == 0.75 ? anchor.y - h / 2 : d < 0.25 || d > 0.75 ? anchor.y - h : anchor.y;
    return plat::rect{x, y, x + w, y + h};
}

bool inside(const plat::rect& b, const chart_rect& r)
{
    return b.left >= r.x && b.top >= r.y && b.right <= r.x + r.w && b.bottom <= r.y + r.h;
}

// Searches a place for the label of the point: around it at growing
// distance, from the start direction clockwise in eighths, until the block
// meets nothing placed and lies inside the data rectangle, or the distance
// reaches the data rectangle's size (then the place tried last).
plat::rect label_place(plat::point p, double d0, int distance, int w, int h, const plat::Region& region,
                       const chart_rect& r)
{
    int e = distance;
    double d = d0;
    for (;;) {
        const plat::point anchor = __chart_ellipse_point(chart_rect{p.x - e, p.y - e + 1, 2 * e + 2, 2 * e - 2}, d, 0);
        const plat::rect box = place_block(anchor, d, w, h);
        if (!region.meets(box) && inside(box, r))
            return box;
        d += 0.125;
        if (d >= 1)
            d = 0;
        // A full round of eight directions is done, so the distance grows by a pixel. This relies
        // on d0 being a multiple of an eighth from 0 to below 1; with any other start d would
        // never meet it again and the distance would not grow.
        if (d == d0)
            ++e;
        // Ends the search in a crowded chart; the box returned here may overlap others or stick
        // out of the data rectangle.
        if (!(e < r.w && e < r.h))
            return box;
    }
}

} // namespace

std::vector<plat::point> chart_smooth(const std::vector<plat::point>& given, bool exchange, bool reverse,
                                        double step)
{
    std::vector<plat::point> p = given;
    const int count = static_cast<int>(p.size());
    if (count < 3)
        return {};
    if (exchange)
        for (plat::point& q : p)
            std::swap(q.x, q.y);
    if (reverse)
        std::reverse(p.begin(), p.end());
    std::vector<double> x, y, b, c, d;
    for (const plat::point& q : p) {
        x.push_back(q.x);
        y.push_back(q.y);
    }
    // Neighbours with the same coordinate leave an interval of no length, over which the spline
    // has no slope. The caller then falls back to straight lines.
    for (int i = 1; i < count; ++i)
        if (x[static_cast<std::size_t>(i)] == x[static_cast<std::size_t>(i - 1)])
            return {};
    __chart_spline(count, x, y, b, c, d);
    std::vector<plat::point> out{p.front()};
    for (int i = 0; i + 1 < count; ++i) {
        const auto I = static_cast<std::size_t>(i);
        // The points are cut to whole pixels, while a text axis may have a fractional step, so the
        // true step is used when given. An interval of 40 is evaluated at 4, 8 and so on up to 36.
        const double dx = step > 0 ? step : x[I + 1] - x[I];
        for (int k = 1; k < between; ++k) {
            const double t = k * dx / between;
            out.push_back({static_cast<int>(x[I] + t), static_cast<int>(__chart_spline_eval(t, y[I], b[I], c[I], d[I]))});
        }
        out.push_back(p[I + 1]);
    }
    // Undoes the reversal and then the exchange, so the caller gets its own point order and axes
    // back.
    if (reverse)
        std::reverse(out.begin(), out.end());
    if (exchange)
        for (plat::point& q : out)
            std::swap(q.x, q.y);
    return out;
}

int __chart_lines(chart_state& s, plat::Canvas& dc, const chart_rect& r)
{
    const int n = s.points;
    const int lw = s.line_width;
    const int size = chart_marker_size(s, dc);
    const int widen = scaled(s, dc, 3), heighten = scaled(s, dc, 1);
    const bool smoothing = s.smooth && n >= 3 &&
                           (monotonic(s.x_axis) || monotonic(s.y_axis));
    plat::Region region;
    std::vector<std::vector<plat::point>> series_points;

    for (int j = 0; j < s.series_count; ++j) {
        const auto J = static_cast<std::size_t>(j);
        std::vector<plat::point> p;
        for (int i = 0; i < n; ++i)
            p.push_back(point_of(s, r, j, i));
        series_points.push_back(p);
        dc.set_pen(s.pen_colours[J], lw);
        const std::string& dash = s.dashes[J];
        std::vector<plat::point> curve;
        if (smoothing) {
            std::vector<plat::point> ends;
            // Each extra end mirrors the neighbour through the end point: (10, 50) followed by
            // (30, 40) gives (-10, 60) in front.
            ends.push_back({2 * p[0].x - p[1].x, 2 * p[0].y - p[1].y});
            ends.insert(ends.end(), p.begin(), p.end());
            ends.push_back({2 * p[p.size() - 1].x - p[p.size() - 2].x, 2 * p[p.size() - 1].y - p[p.size() - 2].y});
            const bool exchange = !monotonic(s.x_axis);
            const bool reverse = exchange ? !s.y_axis.increasing : !s.x_axis.increasing;
            const std::vector<plat::point> all =
                chart_smooth(ends, exchange, reverse, s.x_axis.kind == 'T' ? s.x_axis.px_per_step : 0);
            // From the first point to the last, without the extrapolated ends.
            if (!all.empty())
                curve.assign(all.begin() + between, all.begin() + between * n + 1);
        }
        __chart_dashed_polyline(dc, curve.empty() ? p : curve, lw, dash);
        if (s.markers) {
            dc.set_pen(s.contrast_colour, 1);
            dc.set_brush(s.brushes[J]);
            for (const plat::point& q : p) {
                // Taking size / 2 off and adding the whole size keeps odd sides exact: a size of 7
                // runs from q.x - 3 to q.x + 4.
                const plat::rect square{q.x - size / 2, q.y - size / 2, q.x - size / 2 + size, q.y - size / 2 + size};
                dc.rectangle(square);
                // The two rectangles form a cross: the marker is kept clear further sideways than
                // up and down, and the corners stay free for labels.
                region.unite(plat::Region::from_rect(
                    plat::rect{square.left - widen, square.top, square.right + widen, square.bottom}));
                region.unite(plat::Region::from_rect(
                    plat::rect{square.left, square.top - heighten, square.right, square.bottom + heighten}));
            }
            dc.set_brush(plat::brush::solid(s.colour_in_use));
        }
    }
    dc.set_pen(s.contrast_colour, 1);

    if (!s.value_labels.present())
        return 0;
    // Keeps the label backgrounds from painting over markers when the search ends without a free
    // place.
    exclude(dc, region);
    int vertical = 0, line_index = 0;
    // With no room given nothing can shrink, so the extent alone weighs line count and turning,
    // and the font is the general one or its turned version.
    const plat::Font font = __chart_label_fit(s, dc, 0, std::nullopt, std::nullopt, vertical, line_index);
    dc.select_font(font);
    const int m = s.markers ? size : lw;
    // Half the marker or line width, rounded up, plus a small gap: for a marker of 7 and a gap of
    // 3 this is 3 + 1 + 3 = 7.
    const int distance = scaled(s, dc, s.markers ? 3 : 2) + m % 2 + m / 2;
    const plat::brush background = plat::brush::solid(s.colour_in_use);
    // An empty table also yields line index 0 but has no variants, so the index is checked before
    // use.
    if (line_index < static_cast<int>(s.value_labels.by_lines.size()))
        for (int j = 0; j < s.series_count; ++j) {
            if (s.series_coloured_labels && !s.monochrome)
                dc.set_text_colour(s.colours[static_cast<std::size_t>(j)]);
            const std::vector<plat::point>& p = series_points[static_cast<std::size_t>(j)];
            for (int i = 0; i < n; ++i) {
                // The labels lie series by series, n to each, so the table must hold series_count
                // * n of them.
                chart_label& l = s.value_labels.by_lines[static_cast<std::size_t>(line_index)]
                                     .labels[static_cast<std::size_t>(j * n + i)];
                // The layout measured the lines upright; measuring again in the selected font
                // exchanges the sides for turned text. This overwrites the measurements stored in
                // the chart state.
                __chart_label_measure(l, dc, vertical != 0, nullptr);
                const plat::rect box = label_place(p[static_cast<std::size_t>(i)], start_direction(s, p, i), distance,
                                                   l.block_width, l.block_height, region, r);
                __chart_label_draw(l, dc, box.left, box.top, &background);
                // Later labels, of this series and the following ones, now keep clear of this one.
                region.unite(plat::Region::from_rect(box));
            }
            dc.set_text_colour(s.text_colour);
        }
    chart_drop_font(s, dc, font);
    return 0;
}

} // namespace wolm
