/*
 * Turns a pattern of letters into drawn and blank stretches and walks a polyline with them. The
 * first function lays out one period as contiguous segments, and the second steps along each edge,
 * drawing or only moving the pen. The position within the period is carried from edge to edge, so
 * both functions rely on segments that start at 0 and leave no holes.
 */
#include "print/charts/chart_dash.h"

#include <algorithm>
#include <cmath>

namespace wolm {

// For width 2 the pattern "dp" gives 14 drawn, 10 blank, 2 drawn, 10 blank, a period of 36. A
// negative width counts as 0, and a character other than 'd' makes a point.
std::vector<chart_dash_segment> chart_dash_segments(int width, std::string_view pattern)
{
    const int b = std::max(0, width);
    std::vector<chart_dash_segment> out;
    double at = 0;
    for (char c : pattern) {
        const double drawn = std::max(1, c == 'd' ? 2 * b + 10 : b / 2 + 1);
        out.push_back({at, drawn, true});
        at += drawn;
        const double gap = std::max(1, 2 * b + 6);
        out.push_back({at, gap, false});
        at += gap;
    }
    return out;
}

void __chart_dashed_polyline(plat::Canvas& dc, const std::vector<plat::point>& points, int width,
                             std::string_view pattern)
{
    if (points.empty())
        return;
    if (pattern.empty()) {
        dc.move_to(points[0].x, points[0].y);
        for (std::size_t i = 1; i < points.size(); ++i)
            dc.line_to(points[i].x, points[i].y);
        return;
    }
    const std::vector<chart_dash_segment> segments = chart_dash_segments(width, pattern);
    const double period = segments.back().start + segments.back().length;
    double phase = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double x0 = points[i - 1].x, y0 = points[i - 1].y;
        const double dx = points[i].x - x0, dy = points[i].y - y0;
        const double length = std::hypot(dx, dy);
        double along = 0;
        dc.move_to(points[i - 1].x, points[i - 1].y);
        // An edge between two equal points has length 0 and skips this loop, which also keeps the
        // divisions by length below from dividing by zero.
        while (along < length) {
            std::size_t k = segments.size() - 1;
            for (std::size_t s = 0; s < segments.size(); ++s)
                if (phase >= segments[s].start && phase < segments[s].start + segments[s].length) {
                    k = s;
                    break;
                }
            // A step ends at the segment's end or at the corner, whichever comes first, so a dash
            // cut by a corner goes on along the next edge.
            const double step = std::min(segments[k].start + segments[k].length - phase, length - along);
            along += step;
            const int x = static_cast<int>(x0 + dx * along / length), y = static_cast<int>(y0 + dy * along / length);
            if (segments[k].drawn)
                dc.line_to(x, y);
            else
                dc.move_to(x, y);
            phase += step;
            if (phase >= period)
                phase -= period;
        }
    }
}

} // namespace wolm
