/*
 * Draws a circle of radius 5 for each point of each series and, when value labels exist, the label
 * to its right. The label font is chosen and selected before the loops because each label is
 * measured with it just before drawing. That choice also sets vertical and line_index, which pick
 * the label layout. The font is dropped once the loops end.
 */
#include "print/charts/chart_markers.h"

#include "print/charts/chart_label.h"
#include "print/charts/chart_label_fit.h"

namespace wolm {

void __chart_markers(chart_state& s, plat::Canvas& dc, const chart_rect& r)
{
    const chart_axis& hx = s.x_axis;
    const chart_axis& vy = s.y_axis;
    int vertical = 0, line_index = 0;
    const bool labelled = s.value_labels.present();
    const plat::Font font =
        labelled ? __chart_label_fit(s, dc, 0, std::nullopt, std::nullopt, vertical, line_index) : s.font;
    dc.select_font(font);
    const plat::brush background = plat::brush::solid(s.colour_in_use);
    for (int i = 0; i < s.points; ++i)
        for (int j = 0; j < s.series_count; ++j) {
            const auto I = static_cast<std::size_t>(i), J = static_cast<std::size_t>(j);
            const int px = hx.kind == 'T' ? static_cast<int>(r.x + i * hx.px_per_step + hx.px_per_step / 2)
                                          : static_cast<int>(r.x + (hx.values[J][I] - hx.min) / (hx.max - hx.min) * r.w);
            // Values grow upwards while pixels grow downwards, hence the subtraction: with r.y 50,
            // r.h 200 and an axis from 0 to 10, 2.5 lands at 200.
            const int py = vy.kind == 'T'
                               ? static_cast<int>(r.y + i * vy.px_per_step + vy.px_per_step / 2)
                               : static_cast<int>(r.y + r.h - (vy.values[J][I] - vy.min) / (vy.max - vy.min) * r.h);
            dc.set_pen(s.text_colour, 1);
            dc.set_brush(s.brushes[static_cast<std::size_t>(s.entry(j, i))]);
            dc.ellipse(plat::rect{px - 5, py - 5, px + 5, py + 5});
            dc.set_pen(s.contrast_colour, 1);
            dc.set_brush(background);
            if (!labelled || line_index >= static_cast<int>(s.value_labels.by_lines.size()))
                continue;
            // Labels lie series by series, as __chart_parse adds them: with 3 points, series 1 at
            // point 2 is label 5.
            chart_label& l = s.value_labels.by_lines[static_cast<std::size_t>(line_index)]
                                 .labels[static_cast<std::size_t>(j * s.points + i)];
            __chart_label_measure(l, dc, vertical != 0, nullptr);
            __chart_label_draw(l, dc, px + 5 + 3, py - l.block_height / 2 - 1, &background);
        }
    chart_drop_font(s, dc, font);
}

} // namespace wolm
