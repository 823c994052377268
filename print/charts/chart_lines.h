#pragma once
// Line series of two or more points: straight or smoothed lines, square
// markers, dashed lines in monochrome, and value labels placed in one of
// eight directions around their points, away from markers, from each other
// and inside the data rectangle.
#include <vector>

#include "plat/canvas.h"
#include "print/charts/chart_state.h"

namespace wolm {

int __chart_lines(chart_state& state, plat::Canvas& dc, const chart_rect& data);

// The smoothed polyline through the points (at least 3, with the two
// extrapolated end points first and last: N + 2 entries): 9 points of the
// spline between each two neighbours. Computed along the vertical axis
// (exchange) when the horizontal values do not run one way, reversed so
// that the independent coordinate runs one way; step is the horizontal
// pixels per step of a text axis, else 0 (the points' own distances).
// Empty when two entries share their independent coordinate.
std::vector<plat::point> chart_smooth(const std::vector<plat::point>& points, bool exchange, bool reverse,
                                        double step);

} // namespace wolm
