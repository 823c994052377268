/*
 * Lays out and draws a pie with its value labels and legend. __chart_pie reserves room for the
 * legend, then runs __chart_pie_slices without drawing for one diameter after another until the
 * box of pie and labels fits the plot, and runs it a last time to draw. Both uses share one
 * routine, so the measured box matches what is painted. Within it a growing region holds
 * everything placed so far, and each label moves outwards until it is clear of that region. Angles
 * are fractions of a turn, clockwise from twelve o'clock.
 */
#include "print/charts/chart_pie.h"

#include <algorithm>
#include <cmath>

#include "print/charts/chart_axes.h"
#include "print/charts/chart_geometry.h"
#include "print/charts/chart_label.h"
#include "print/charts/chart_label_fit.h"
#include "print/charts/chart_legend.h"

namespace wolm {

namespace {

// In pixels: the least size accepted for the inner rectangle and the lower end of the diameter
// search.
constexpr int smallest = 10;
constexpr double overlap = 0.01;  // neighbouring slices overlap by this much of a turn

plat::point offset(plat::point p, double dx, double dy)
{
    return plat::point{static_cast<int>(p.x + dx), static_cast<int>(p.y + dy)};
}

// The label block placed at the anchor by the direction of its slice.
plat::rect place(plat::point a, double mid, int w, int h)
{
    // Within 0.025 of a turn (9 degrees) of the four main directions the block is centred on the
    // anchor; in between, one of its corners touches it. At mid 0.1 with the anchor at 100,50 a
    // block of 40 by 20 covers 100,30 to 140,50, so its lower left corner faces the pie.
    constexpr double tolerance = 0.025;
    int x = a.x, y = a.y;
    if (mid < tolerance || mid > 1 - tolerance) {
        x -= w / 2;
        y -= h;
    } else if (mid <= 0.25 - tolerance) {
        y -= h;
    } else if (mid < 0.25 + tolerance) {
        y -= h / 2;
    } else if (mid <= 0.5 - tolerance) {
    } else if (mid < 0.5 + tolerance) {
        x -= w / 2;
    } else if (mid <= 0.75 - tolerance) {
        x -= w;
    } else if (mid < 0.75 + tolerance) {
        x -= w;
        y -= h / 2;
    } else {
        x -= w;
        y -= h;
    }
    return plat::rect{x, y, x + w, y + h};
}

} // namespace

std::vector<chart_slice> chart_pie_fractions(const chart_state& s)
{
    std::vector<chart_slice> out;
    // A text axis has no values and so gives no slices.
    if (s.y_axis.values.empty())
        return out;
    const std::vector<double>& v = s.y_axis.values[0];
    const double sum = s.y_axis.sums[0];
    double running = 0, start = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Skipping zeros also keeps the division below sound: a value that gets this far makes the
        // sum greater than 0.
        if (v[i] == 0)
            continue;
        // Each end comes from the running total, not from adding up fractions, so the last slice
        // ends at exactly 1. The values 1, 0 and -3 give point 0 the part from 0 to 0.25 and point
        // 2 that from 0.25 to 1.
        running += std::fabs(v[i]);
        const double end = running / sum;
        out.push_back({static_cast<int>(i), start, end});
        start = end;
    }
    return out;
}

int chart_pull_out(int width)
{
    // __chart_pie_slices works out the same distance itself, so the two must be changed together.
    // Width 120 becomes 119 and gives 5; width 60 gives the least, 4.
    if (width % 2 == 0)
        --width;
    return std::max(4, width / 20);
}

plat::Region __chart_slice_region(const chart_rect& r, double start, double end)
{
    const double cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    const double radius = r.w / 2 + 10;
    // A rectangle on one side of the line through the centre at that fraction, made 10 pixels
    // larger than the radius so that it reaches past the rim. Sign -1 takes the side before the
    // line, 1 the side after it. For a slice from 0 to 0.25 the left half and then the lower half
    // are removed, leaving the upper right quarter.
    auto half_plane = [&](double fraction, double sign) {
        const double a = chart_two_pi * fraction;
        const double sn = std::sin(a) * radius, cs = std::cos(a) * radius;
        const plat::point p1{static_cast<int>(cx + sn), static_cast<int>(cy - cs)};
        const plat::point p4{static_cast<int>(cx - sn), static_cast<int>(cy + cs)};
        return std::vector<plat::point>{p1, offset(p1, sign * cs, sign * sn), offset(p4, sign * cs, sign * sn), p4};
    };
    plat::Region region = plat::Region::from_ellipse(r.box());
    region.subtract(plat::Region::from_polygon(half_plane(start, -1), true));
    region.subtract(plat::Region::from_polygon(half_plane(end, 1), true));
    return region;
}

chart_rect __chart_pie_slices(chart_state& s, plat::Canvas& dc, bool draw, const chart_rect& given, int vertical,
                              int line_index)
{
    chart_rect pie = given;
    if (pie.w % 2 == 0)
        --pie.w;
    if (pie.h % 2 == 0)
        --pie.h;
    const int pull = std::max(4, pie.w / 20);
    // Starts as the whole pie, so labels keep off slices that have not been handled yet.
    plat::Region region = plat::Region::from_ellipse(pie.box());
    std::vector<std::pair<plat::point, plat::point>> leaders;
    if (draw)
        dc.set_pen(s.contrast_colour, 1);
    const plat::brush background = plat::brush::solid(s.colour_in_use);
    const bool labelled = s.value_labels.present() && line_index < static_cast<int>(s.value_labels.by_lines.size());
    const std::vector<chart_slice> slices = chart_pie_fractions(s);
    for (std::size_t k = 0; k < slices.size(); ++k) {
        const chart_slice& slice = slices[k];
        const auto I = static_cast<std::size_t>(slice.point);
        const double mid = slice.start + (slice.end - slice.start) / 2;
        const bool pulled = s.pulled_out[I] != 0;
        chart_rect r = pie;
        if (pulled) {
            // Sine for x and minus cosine for y measure the angle from twelve o'clock: a slice
            // from 0 to 0.5 has its middle at 0.25 and moves straight to the right.
            r.x = static_cast<int>(pie.x + std::sin(chart_two_pi * mid) * pull);
            r.y = static_cast<int>(pie.y - std::cos(chart_two_pi * mid) * pull);
        }
        region.unite(__chart_slice_region(r, slice.start, slice.end));
        if (draw) {
            const bool next_pulled = k + 1 < slices.size() && s.pulled_out[static_cast<std::size_t>(slices[k + 1].point)];
            // The next slice is painted over the overlap, which leaves no seam. There is none
            // beside a pulled-out slice, where it would stick out into the gap, nor after the last
            // slice, where it would cover the first.
            const double extra = pulled || next_pulled || k + 1 == slices.size() ? 0 : overlap;
            // An end past the full turn is set to twelve o'clock: 0.995 with the overlap would be
            // 1.005.
            const double to = slice.end + extra > 1 ? 0 : slice.end + extra;
            const plat::point r1 = __chart_ellipse_point(r, slice.start, 0), r2 = __chart_ellipse_point(r, to, 0);
            // A white ground goes under the hatch, which also covers the overlap of the slice
            // before.
            if (s.monochrome) {
                dc.set_brush(plat::brush::solid(plat::make_rgb(255, 255, 255)));
                dc.pie(r.box(), r2, r1);
            }
            dc.set_brush(s.brushes[I]);
            dc.pie(r.box(), r2, r1);
            dc.set_brush(background);
        }
        if (!labelled)
            continue;
        chart_label& l = s.value_labels.by_lines[static_cast<std::size_t>(line_index)].labels[I];
        __chart_label_measure(l, dc, vertical != 0, nullptr);
        int gap = 3;
        plat::point anchor;
        plat::rect box;
        // Moves the label out one pixel at a time until its box, with a pixel of margin, meets
        // neither pie nor earlier labels. The box then joins the region, so later labels avoid it
        // too.
        for (;;) {
            anchor = __chart_ellipse_point(r, mid, gap);
            box = place(anchor, mid, l.block_width, l.block_height);
            if (!region.meets(plat::rect{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1}))
                break;
            ++gap;
        }
        region.unite(plat::Region::from_rect(plat::rect{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1}));
        if (draw) {
            __chart_label_draw(l, dc, box.left, box.top, &background);
            // The distance a slice was pulled out is allowed for: with a pull of 5 a line appears
            // only from a gap of 14.
            if (gap > 8 + (pulled ? pull : 0))
                leaders.emplace_back(__chart_ellipse_point(pie, mid, 0), anchor);
        }
    }
    if (!leaders.empty()) {
        // The leader lines show only outside the pie and the labels.
        const std::optional<plat::Region> kept = dc.clip();
        plat::Region c = kept ? *kept : plat::Region::from_rect(dc.area());
        c.exclusive_or(region);
        dc.set_clip(&c);
        for (const auto& [from, to] : leaders) {
            dc.move_to(from.x, from.y);
            dc.line_to(to.x, to.y);
        }
        dc.set_clip(kept ? &*kept : nullptr);
    }
    const plat::rect b = region.bounds();
    return chart_rect{b.left - 1, b.top - 1, b.right - b.left + 2, b.bottom - b.top + 2};
}

int __chart_pie(chart_state& s, plat::Canvas& dc, const chart_rect& inner,
                const std::vector<plat::extent>& legend_sizes)
{
    if (s.x_axis.kind == 'T' && s.y_axis.kind == 'T')
        return chart_no_values;
    if (inner.w < smallest || inner.h < smallest)
        return chart_plot_too_small;
    chart_rect plot, legend;
    const bool legend_shown = chart_legend_beside(s, dc, inner, legend_sizes, legend, plot);
    int vertical = 0, line_index = 0;
    const plat::Font font = s.value_labels.present()
                                ? __chart_label_fit(s, dc, 0, std::nullopt, std::nullopt, vertical, line_index)
                                : s.font;
    // The search below measures labels with this font, so it has to be selected first.
    dc.select_font(font);

    int lo = smallest, hi = std::min(plot.w, plot.h);
    int d = (hi - smallest) / 2 + smallest, previous = -1;
    chart_rect box;
    // Halving ends when the diameter no longer changes, so box belongs to the final d. From 10 to
    // 100 the first try is 55; if that fits the next is 77, otherwise 32.
    while (d != previous) {
        box = __chart_pie_slices(s, dc, false, chart_rect{plot.x, plot.y, d, d}, vertical, line_index);
        if (box.w > plot.w || box.h > plot.h)
            hi = d;
        else
            lo = d;
        previous = d;
        d = lo + (hi - lo) / 2;
    }
    chart_rect pie{plot.x, plot.y, d, d};
    // If even the final box exceeds the inner rectangle, the labels no longer count: the pie fills
    // the plot's shorter side and the clip cuts off what sticks out.
    if (box.w > inner.w || box.h > inner.h) {
        pie.w = pie.h = std::min(plot.w, plot.h);
        pie.x = plot.x + (plot.w - pie.w) / 2;
        pie.y = plot.y + (plot.h - pie.h) / 2;
    } else {
        // The box was measured with the pie at the plot's corner, so plot.x - box.x is how far the
        // labels reach to its left. With plot.x 0, plot.w 200, box.x -30 and box.w 160 the pie
        // goes to 50 and the box spans 20 to 180.
        pie.x = plot.x + (plot.w - box.w) / 2 + (plot.x - box.x);
        pie.y = plot.y + (plot.h - box.h) / 2 + (plot.y - box.y);
    }
    chart_clip(dc, plot);
    __chart_pie_slices(s, dc, true, pie, vertical, line_index);
    chart_drop_font(s, dc, font);
    if (legend_shown)
        chart_legend_draw(s, dc, inner, legend, legend_sizes);
    dc.set_clip(nullptr);
    return chart_ok;
}

} // namespace wolm
