#pragma once
// Pie charts: the slices of the first value series clockwise from twelve
// o'clock, pulled-out slices moved along their middle direction, value
// labels around the pie (with a leader line when they had to move far) and
// the legend. The diameter is found by halving so that the pie with its
// labels fits the plot.
#include <vector>

#include "plat/canvas.h"
#include "print/charts/chart_state.h"

namespace wolm {

struct chart_slice {
    int point = 0;                // its point (and colour entry)
    double start = 0, end = 0;    // fractions of a turn from twelve o'clock
};

// The slices of the values: each |value| / the sum of absolute values; a
// value of 0 makes none.
std::vector<chart_slice> chart_pie_fractions(const chart_state& state);

// How far a pulled-out slice moves on a pie of that width (made odd):
// width / 20, at least 4.
int chart_pull_out(int width);

// Draws the pie in the inner rectangle: 0, 7401 when it is narrower or
// lower than 10 pixels, 7402 when neither axis holds values.
int __chart_pie(chart_state& state, plat::Canvas& dc, const chart_rect& inner,
                const std::vector<plat::extent>& legend_sizes);

// Lays out (and with draw draws) the slices and labels of a pie in the
// rectangle: the box of pie and labels.
chart_rect __chart_pie_slices(chart_state& state, plat::Canvas& dc, bool draw, const chart_rect& pie, int vertical,
                              int line_index);

// The region of one slice from start to end of the ellipse in r.
plat::Region __chart_slice_region(const chart_rect& r, double start, double end);

} // namespace wolm
