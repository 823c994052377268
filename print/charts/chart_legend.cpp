/*
 * Arranges the legend entries in a grid, reserves a strip at one side of the plot for them and
 * draws them there. Placing comes first: it sizes the grid without drawing, cuts the legend and a
 * gap of one em off the plot, and reports whether enough was left. Drawing then receives the
 * legend rectangle from that step and works the same grid out again from its size, so the
 * rectangle must be passed on unchanged.
 */
#include "print/charts/chart_legend.h"

#include <algorithm>

#include "print/charts/chart_dash.h"
#include "print/charts/chart_label.h"

namespace wolm {

chart_legend_grid chart_legend_grid_for(char legend, int entries, const std::vector<plat::extent>& sizes, int em_width,
                                      int available_width, int available_height)
{
    chart_legend_grid g;
    g.gap_across = static_cast<int>(1.5 * em_width);
    g.gap_down = em_width / 2;
    g.symbol_gap = em_width / 2;
    int widest = 0;
    for (const plat::extent& e : sizes) {
        g.symbol = std::max(g.symbol, e.cy);
        widest = std::max(widest, e.cx);
    }
    g.cell_width = g.symbol_gap + g.symbol + widest;
    // At least 1, so that the clamps below have valid bounds and the grid has one cell even
    // without entries.
    const int n = std::max(1, entries);
    if (legend == 'B' || legend == 'T') {
        // One gap is added to the room because the last column needs none. With cells of 57, gaps
        // of 15 and a width of 200, 215 / 72 gives 2 columns; five entries then take 3 rows, and
        // the legend is 2 * 57 + 15 = 129 wide. The clamp keeps one column even where it does not
        // fit, which the placing then turns down.
        g.columns = std::clamp((available_width + g.gap_across) / std::max(1, g.cell_width + g.gap_across), 1, n);
        g.rows = (n + g.columns - 1) / g.columns;
    } else {
        g.rows = std::clamp((available_height + g.gap_down) / std::max(1, g.symbol + g.gap_down), 1, n);
        g.columns = (n + g.rows - 1) / g.rows;
    }
    g.width = g.columns * g.cell_width + (g.columns - 1) * g.gap_across;
    g.height = g.rows * g.symbol + (g.rows - 1) * g.gap_down;
    return g;
}

chart_rect __chart_legend(chart_state& s, plat::Canvas& dc, bool draw, const chart_rect& area,
                          const std::vector<plat::extent>& sizes)
{
    const chart_legend_grid g = chart_legend_grid_for(s.legend, s.entries, sizes, s.em_w, area.w, area.h);
    if (draw) {
        const plat::brush background = plat::brush::solid(s.colour_in_use);
        const int h = g.symbol;
        for (int e = 0; e < s.entries && e < static_cast<int>(sizes.size()); ++e) {
            const auto E = static_cast<std::size_t>(e);
            // Division picks the column and the remainder the row: with 3 rows, entry 4 goes to
            // column 1, row 1.
            const int x = area.x + (e / g.rows) * (g.cell_width + g.gap_across);
            const int y = area.y + (e % g.rows) * (h + g.gap_down);
            if (s.kind == 'L' && s.monochrome && !s.markers) {
                // The first corner is repeated at the end to close the outline, so that the dash
                // pattern runs round all four sides.
                const std::vector<plat::point> square{
                    {x, y}, {x + h - 1, y}, {x + h - 1, y + h - 1}, {x, y + h - 1}, {x, y}};
                dc.set_pen(s.pen_colours[E], 1);
                __chart_dashed_polyline(dc, square, 1, s.dashes[E]);
                // The thin contrast pen is put back, so that the dashed entry's colour does not
                // stay selected.
                dc.set_pen(s.contrast_colour, 1);
            } else {
                dc.set_brush(s.brushes[E]);
                dc.rectangle(plat::rect{x, y, x + h, y + h});
                dc.set_brush(background);
            }
            __chart_text_box(dc, x + h + g.symbol_gap, y, s.legend_texts[E], sizes[E].cx, sizes[E].cy, false,
                             &background);
        }
    }
    return chart_rect{area.x, area.y, g.width, g.height};
}

bool __chart_legend_place(chart_state& s, plat::Canvas& dc, const chart_rect& plot,
                          const std::vector<plat::extent>& sizes, chart_rect& legend, chart_rect& plot_out)
{
    const chart_rect size = __chart_legend(s, dc, false, plot, sizes);
    const int e = s.em_w;
    plot_out = plot;
    legend = size;
    if (s.legend == 'R' || s.legend == 'L') {
        // The plot must keep at least 10 pixels beside the legend and its gap. A plot 300 wide
        // with a legend of 129 and an em of 10 keeps 161.
        if (plot.w < size.w + e + 10 || plot.h < size.h)
            return false;
        plot_out.w -= size.w + e;
        legend.x = s.legend == 'R' ? plot.x + plot.w - size.w : plot.x;
        if (s.legend == 'L')
            plot_out.x = plot.x + size.w + e;
        legend.y = plot.y + (plot.h - size.h) / 2;
        return true;
    }
    if (s.legend == 'T' || s.legend == 'B') {
        if (plot.h < size.h + e + 10 || plot.w < size.w)
            return false;
        plot_out.h -= size.h + e;
        legend.x = plot.x + (plot.w - size.w) / 2;
        legend.y = s.legend == 'B' ? plot.y + plot.h - size.h : plot.y;
        if (s.legend == 'T')
            plot_out.y = plot.y + size.h + e;
        return true;
    }
    return false;
}

bool chart_legend_beside(chart_state& s, plat::Canvas& dc, const chart_rect& inner,
                           const std::vector<plat::extent>& sizes, chart_rect& legend, chart_rect& plot)
{
    plot = inner;
    // The legend rectangle has a usable position only when true is returned: with 'N' it is not
    // touched, and after a failed placing it holds just the size at the plot's corner.
    if (s.legend == 'N' || !__chart_legend_place(s, dc, inner, sizes, legend, plot)) {
        plot = inner;
        return false;
    }
    return true;
}

void chart_legend_draw(chart_state& s, plat::Canvas& dc, const chart_rect& inner, const chart_rect& legend,
                         const std::vector<plat::extent>& sizes)
{
    const plat::Region clip = plat::Region::from_rect(inner.box());
    dc.set_clip(&clip);
    // The legend's own size yields the grid of the placing again: (129 + 15) / 72 is 2 columns
    // once more.
    __chart_legend(s, dc, true, legend, sizes);
}

} // namespace wolm
