#pragma once
// Bar series: vertical bars (categories along the horizontal axis) and
// horizontal bars, grouped side by side per category, optionally
// three-dimensional, with value labels that move off the bars. Both also
// run as a layout pass that only measures how far labels and 3-D tops
// stick out of the data rectangle and grows the margins by it.
#include "plat/canvas.h"
#include "print/charts/chart_state.h"

namespace wolm {

struct chart_bar_widths {
    double usable = 0;   // pixels of a category the bars use
    double width = 0;    // of one bar
    int depth = 0;       // of the 3-D faces; 0 flat
};

// Categories of a text axis: usable = pixels per step - 2 pad, split among
// the series, depth usable / (2M + 1); of a value axis: usable = pixels per
// value x the smallest step - pad (at least 4) for each bar, depth a third.
// With 3-D the depth is taken from usable; 3-D stays only with a depth
// above 1 and bars at least 4 wide, else it is off for this drawing.
chart_bar_widths chart_bar_widths_for(bool text_axis, double px_per_step, double px_per_value, double min_step,
                                    int pad, int series, bool three_d);

int __chart_bars(chart_state& state, plat::Canvas& dc, const chart_rect& data, bool draw, chart_margins& margins);
int __chart_hbars(chart_state& state, plat::Canvas& dc, const chart_rect& data, bool draw, chart_margins& margins);

// One bar of w x h at (x, y), with its 3-D faces of the depth (right and
// up for vertical bars, right and down for horizontal ones); its parts
// join the region. Drawn only with draw.
void __chart_bar_box(plat::Canvas& dc, int x, int y, int w, int h, bool draw, bool monochrome, int depth,
                     bool negative, bool horizontal, plat::Region& region, const plat::brush& fill,
                     plat::colour colour);

// Each component x 0.75, truncated.
plat::colour chart_dark(plat::colour c);

} // namespace wolm
