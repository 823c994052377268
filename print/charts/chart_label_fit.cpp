/*
 * Chooses among the wrapped label sets of a table and supplies the font to draw the winner with.
 * The scoring is a pure calculation on the widest and tallest block of each line count; the font
 * step feeds it the preferences and resolution, then turns the winning shrink into a smaller
 * character width or height. A font made here belongs to the caller, who hands it to the dropping
 * function after drawing.
 */
#include "print/charts/chart_label_fit.h"

#include <algorithm>

#include "print/charts/chart_font.h"

namespace wolm {

chart_fit_candidate chart_fit_choose(const chart_label_table& table, char orientation, int lines,
                                       std::optional<int> available_width, std::optional<int> available_height,
                                       int dpi_x, int dpi_y)
{
    const int most = table.max_words;
    if (lines > most)
        lines = most;
    std::vector<int> orientations;
    if (orientation == 'H')
        orientations = {0};
    else if (orientation == 'V')
        orientations = {1};
    else
        orientations = {0, 1};
    // An empty table gives first 1 and last 0, so the loop does not run and the default candidate
    // is returned.
    const int first = lines == 0 ? 1 : lines, last = lines == 0 ? most : lines;
    chart_fit_candidate best;
    bool any = false;
    for (int l = first; l <= last; ++l) {
        const auto& v = table.by_lines[static_cast<std::size_t>(l - 1)];
        const double w = v.widest, h = v.tallest;
        for (int vertical : orientations) {
            chart_fit_candidate c;
            c.lines = l;
            c.vertical = vertical;
            // Turning exchanges the sides: a turned block takes its height along the horizontal
            // axis and its width across it.
            const double along = vertical ? h : w, across = vertical ? w : h;
            // A block of no extent has nothing to shrink.
            if (available_width) {
                // A block 80 wide in a room of 60 gets a width shrink of 20 / 80 = 0.25. The
                // height is tested only when no width is given, so at most one of the two shrinks
                // is set.
                if (*available_width < along && along > 0) {
                    if (!vertical)
                        c.width_shrink = (w - *available_width) / w;
                    else
                        c.height_shrink = (h - *available_width) / h;
                }
            } else if (available_height && *available_height < across && across > 0) {
                if (!vertical)
                    c.height_shrink = (h - *available_height) / h;
                else
                    c.width_shrink = (w - *available_height) / w;
            }
            // A width shrink of 0.25 costs 75 and leaves 25; the same height shrink costs 22.5 and
            // leaves 77.
            double score = static_cast<int>(100 - (c.width_shrink * 300 + c.height_shrink * 90));
            if (vertical)
                score -= 5;
            // At 96 dpi a block 48 pixels long is 36 points and costs 14.4, so 100 becomes 85.
            if (!available_width)
                score = static_cast<int>(score - 0.4 * (along * 72 / dpi_x));
            if (!available_height)
                score = static_cast<int>(score - 0.6 * (across * 72 / dpi_y));
            c.score = static_cast<int>(score);
            // Scores can fall below zero, so the first candidate is taken whatever its score. A
            // later one must be strictly better: on a tie fewer lines win, then horizontal.
            if (!any || c.score > best.score) {
                best = c;
                any = true;
            }
        }
    }
    return best;
}

plat::Font __chart_label_fit(chart_state& state, plat::Canvas& dc, int which, std::optional<int> available_width,
                             std::optional<int> available_height, int& orientation, int& line_index)
{
    const chart_label_table& table = which == 1 ? state.x_tick_labels : state.value_labels;
    orientation = 0;
    line_index = 0;
    if (table.max_words < 1)
        return state.font;
    const chart_fit_candidate c =
        chart_fit_choose(table, which == 1 ? state.axis_label_orientation : state.value_label_orientation,
                           which == 1 ? state.axis_label_lines_pref : state.value_label_lines_pref, available_width,
                           available_height, dc.dpi_x(), dc.dpi_y());
    orientation = c.vertical;
    line_index = c.lines - 1;
    const int escapement = c.vertical ? 900 : 0;
    if (c.width_shrink == 0 && c.height_shrink == 0)
        return c.vertical ? state.font_90 : state.font;
    const plat::Font before = dc.select_font(state.font);
    const plat::font_metrics m = dc.metrics();
    dc.select_font(before);
    if (c.width_shrink != 0) {
        const double a = m.ave_char_width;
        // An average width of 8 shrunk by 0.25 becomes 6. The floor of 1 keeps the result apart
        // from the 0 passed for a dimension that is not set.
        return __chart_font(dc, state.general_font, nullptr, 0, escapement,
                            std::max(1, static_cast<int>(a - c.width_shrink * a)), state.zoom);
    }
    const double t = m.height;
    return __chart_font(dc, state.general_font, nullptr, std::max(1, static_cast<int>(t - c.height_shrink * t)),
                        escapement, 0, state.zoom);
}

void chart_drop_font(const chart_state& s, plat::Canvas& dc, plat::Font f)
{
    // The general font is selected first, so that f is no longer in use when it is deleted.
    dc.select_font(s.font);
    if (f != s.font && f != s.font_90)
        dc.delete_font(f);
}

} // namespace wolm
