#pragma once
// The legend: one entry per colour entry, a symbol (a filled square, or the
// dash pattern of a monochrome line) and its text, in a grid that fills
// column by column; below or above the plot as many columns as the width
// holds, left or right of it as many rows as the height holds.
#include <vector>

#include "plat/canvas.h"
#include "print/charts/chart_state.h"

namespace wolm {

struct chart_legend_grid {
    int columns = 1, rows = 1;
    int width = 0, height = 0;    // of the whole legend
    int cell_width = 0;           // symbol gap + symbol + widest text
    int symbol = 0;               // side of the symbol: the tallest text
    int gap_across = 0, gap_down = 0, symbol_gap = 0;
};

// The grid of `entries` texts of these sizes in the room given.
chart_legend_grid chart_legend_grid_for(char legend, int entries, const std::vector<plat::extent>& sizes, int em_width,
                                      int available_width, int available_height);

// Sizes the legend in `area` and, when draw is set, draws it at the area's
// top left. The legend's rectangle.
chart_rect __chart_legend(chart_state& state, plat::Canvas& dc, bool draw, const chart_rect& area,
                          const std::vector<plat::extent>& sizes);

// Places the legend beside the plot: true with its rectangle and the plot
// that is left; false when it does not fit (the plot is then unchanged).
bool __chart_legend_place(chart_state& state, plat::Canvas& dc, const chart_rect& plot,
                          const std::vector<plat::extent>& sizes, chart_rect& legend, chart_rect& plot_out);

// The legend beside the plot when one is asked for and it fits: true with
// its rectangle, plot then being what is left of the inner rectangle (the
// whole of it otherwise).
bool chart_legend_beside(chart_state& state, plat::Canvas& dc, const chart_rect& inner,
                           const std::vector<plat::extent>& sizes, chart_rect& legend, chart_rect& plot);
// Draws a legend placed beside the plot, clipped to the inner rectangle.
void chart_legend_draw(chart_state& state, plat::Canvas& dc, const chart_rect& inner, const chart_rect& legend,
                         const std::vector<plat::extent>& sizes);

} // namespace wolm
