#pragma once
// Dashed lines of monochrome line charts: a pattern of 'd' (dash) and 'p'
// (point) letters, each followed by a gap, repeated along the whole
// polyline without starting again at its corners.
#include <string_view>
#include <vector>

#include "plat/canvas.h"

namespace wolm {

struct chart_dash_segment {
    double start = 0, length = 0;
    bool drawn = false;
};

// The segments of one period for lines of width b: a dash 2b + 10 long, a
// point b / 2 + 1, every gap 2b + 6 (each at least one pixel). The period
// is the last segment's start plus its length.
std::vector<chart_dash_segment> chart_dash_segments(int width, std::string_view pattern);

// The polyline in the selected pen, dashed by the pattern (empty: solid).
void __chart_dashed_polyline(plat::Canvas& dc, const std::vector<plat::point>& points, int width,
                             std::string_view pattern);

} // namespace wolm
