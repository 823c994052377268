#pragma once
// The one drawing entry of the charts: every target (window object,
// bitmap, clipboard, printer or preview page) ends here. It prepares the
// surface (a picture in memory unless the chart draws straight into the
// caller's surface), colours, pens and fonts, paints background, frame and
// title, measures the legend and hands over to the axis chart or the pie;
// a picture drawn in memory goes to the caller's surface, a file or the
// clipboard at the end.
#include <string>
#include <vector>

#include "plat/canvas.h"
#include "print/charts/chart_state.h"

namespace wolm {

// Black on a bright background, white on a dark one: (b + 4g + 2r) / 7
// above 69 is bright.
plat::colour chart_contrast(plat::colour background);

// Draws the chart. outer: the whole chart area (background, frame); inner:
// where title, legend and plot go (pixels of dc). bitmap_name: null draws
// on dc (a picture made in memory is copied to the outer rectangle, less
// the main window's scroll offset on level 0); blank puts the picture on
// the clipboard; else the picture is written as a ".BMP" file of that
// name. background: the caller's colour behind the chart. 0, or the pie's
// 7401 / 7402.
int __chart_draw(int level, chart_state& state, const std::string* bitmap_name, plat::Canvas& dc,
                 const chart_rect& outer, const chart_rect& inner, plat::colour background);

// Background and frame on the outer rectangle; the title at the top of the
// inner one, which is then reduced to what is left for legend and plot.
void __chart_frame_title(chart_state& state, plat::Canvas& dc, const chart_rect& outer, chart_rect& inner);

} // namespace wolm
