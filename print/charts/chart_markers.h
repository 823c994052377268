#pragma once
// Point markers: circles of radius 5 with their value labels to the right,
// for bar charts whose axes give no bars and for line charts of one point.
#include "plat/canvas.h"
#include "print/charts/chart_state.h"

namespace wolm {

void __chart_markers(chart_state& state, plat::Canvas& dc, const chart_rect& data);

} // namespace wolm
