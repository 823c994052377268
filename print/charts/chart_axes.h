#pragma once
// Line and bar charts on two axes: the layout inside the inner rectangle
// (legend, plot, margins that value labels of bars need), the axes (label
// space, plot frame, ticks, grid lines, tick labels, pixels per step, the
// zero lines) and the value-to-pixel rules the series use.
//
// Scales are plain: a value axis runs exactly from its minimum to its
// maximum in equal steps. The frame of thickness T grows outward from the
// plot; ticks and grid lines are T pixels thick and T + 1 long.
#include <vector>

#include "plat/canvas.h"
#include "print/charts/chart_state.h"

namespace wolm {

// Draws a line or bar chart in the inner rectangle (after background,
// frame and title). 0.
int __chart_axis_chart(chart_state& state, plat::Canvas& dc, const chart_rect& inner,
                       const std::vector<plat::extent>& legend_sizes);

// Lays the axes out in the plot rectangle with the margins and, with draw,
// draws them; sets each axis's pixels per step and zero position. The data
// rectangle.
chart_rect __chart_axes(chart_state& state, plat::Canvas& dc, bool draw, const chart_rect& plot,
                        const chart_margins& margins);

// The series of a bar chart: vertical bars, horizontal bars or markers by
// the axes' kinds. 1 when no margin was added.
int __chart_bars_dispatch(chart_state& state, plat::Canvas& dc, const chart_rect& data, bool draw,
                          chart_margins& margins);

// The margins of a bar chart: layout passes (at most 10) until the value
// labels fit; left and right together never take more than half the data
// width, top and bottom never more than half its height.
chart_margins chart_bar_margins(chart_state& state, plat::Canvas& dc, const chart_rect& plot);

// Clips the surface to the rectangle.
void chart_clip(plat::Canvas& dc, const chart_rect& r);

} // namespace wolm
