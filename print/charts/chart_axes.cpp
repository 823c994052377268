/*
 * Places a chart's axes, finds out how much margin its bars need and paints axes and series in
 * order. __chart_axis_chart splits off the legend; for bar charts chart_bar_margins then runs axes
 * and bars with draw off, pass after pass, while the bars raise the margins. __chart_axes shrinks
 * the plot to the data rectangle and leaves pixels per step and zero positions in the chart state,
 * where the bars read them. So the axes have to run before the series and with the same margins,
 * in a layout pass as in the final drawing.
 */
#include "print/charts/chart_axes.h"

#include <algorithm>

#include "print/charts/chart_bars.h"
#include "print/charts/chart_label.h"
#include "print/charts/chart_label_fit.h"
#include "print/charts/chart_legend.h"
#include "print/charts/chart_lines.h"
#include "print/charts/chart_markers.h"

namespace wolm {

namespace {

// A larger margin changes the scale, which moves the labels and may ask for more room again; the
// cap ends the loop when the margins do not settle.
constexpr int layout_passes = 10;

// Grid positions of an axis: the ticks of a value axis, the boundaries of
// the categories of a text axis.
int positions(const chart_axis& a) { return a.kind == 'V' ? a.tick_count : a.tick_count + 1; }

// A tick or grid line T pixels thick: T lines side by side.
template <typename Line>
void thick(int t, Line line)
{
    // T = 1 gives the offset 0, T = 2 gives -1 and 0, T = 3 gives -1, 0 and 1.
    for (int d = -(t / 2); d < t / 2 + t % 2; ++d)
        line(d);
}

void line(plat::Canvas& dc, int x1, int y1, int x2, int y2)
{
    dc.move_to(x1, y1);
    dc.line_to(x2, y2);
}

} // namespace

void chart_clip(plat::Canvas& dc, const chart_rect& r)
{
    const plat::Region region = plat::Region::from_rect(r.box());
    dc.set_clip(&region);
}

// Takes room off the plot step by step, and the order matters: the width of the y labels decides
// what is left for the x labels, whose height then decides the height of the data. With draw off
// the same sums run and the zero positions are still stored.
chart_rect __chart_axes(chart_state& s, plat::Canvas& dc, bool draw, const chart_rect& plot_given,
                        const chart_margins& m)
{
    chart_axis& ax = s.x_axis;
    chart_axis& ay = s.y_axis;
    chart_rect p = plot_given;
    const int t = std::max(1, s.frame_thickness);
    const int tick = t + 1;
    const int gap = s.em_w / 6;
    // 0 stands for "no tick on zero", and the bars then compute their own base line. Cleared here
    // so that no position of an earlier pass survives.
    ax.zero_pos = ay.zero_pos = 0;
    const int h_positions = positions(ax), v_positions = positions(ay);

    dc.select_font(s.font);
    int wy = 0, top_h = 0, bottom_h = 0;
    for (std::size_t k = 0; k < s.y_tick_labels.size(); ++k) {
        const plat::extent e = dc.text_extent(s.y_tick_labels[k]);
        wy = std::max(wy, e.cx);
        if (k == 0)
            bottom_h = e.cy;
        if (k + 1 == s.y_tick_labels.size())
            top_h = e.cy;
    }
    // With gap 2, widest label 30 and T = 1 (tick 2) a strip takes 35 pixels. Labels on both sides
    // cost 70 of the width, but the left edge moves by 35.
    const int sy = gap + wy + tick + 1;
    if (ay.label_sides >= 1) {
        p.x += sy;
        p.w -= sy * ay.label_sides;
    }

    const int slot = static_cast<int>((p.w - m.left - m.right) / static_cast<double>(h_positions - 1) - s.pad);
    int vertical = 0, line_index = 0;
    const plat::Font x_font = __chart_label_fit(s, dc, 1, slot, std::nullopt, vertical, line_index);
    dc.select_font(x_font);
    std::vector<chart_label>* x_labels = nullptr;
    int hx = 0;
    if (line_index < static_cast<int>(s.x_tick_labels.by_lines.size())) {
        x_labels = &s.x_tick_labels.by_lines[static_cast<std::size_t>(line_index)].labels;
        for (chart_label& l : *x_labels) {
            __chart_label_measure(l, dc, vertical != 0, nullptr);
            hx = std::max(hx, l.block_height);
        }
    }

    // Labels of a value axis are centred on their ticks, so the outer two stick out by half their
    // width. A first label 40 wide needs 21 pixels: none extra beside a y label strip of 35, all
    // 21 when there is neither strip nor margin.
    if (ax.kind == 'V' && ax.label_sides >= 1 && x_labels && !x_labels->empty()) {
        const int left = std::max(0, x_labels->front().block_width / 2 + 1 - (ay.label_sides >= 1 ? sy : 0) - m.left);
        p.x += left;
        p.w -= left;
        const int right = std::max(0, x_labels->back().block_width / 2 + 1 - (ay.label_sides == 2 ? sy : 0) - m.right);
        p.w -= right;
    }

    const int sx = gap + hx + tick + 1;
    if (ax.label_sides == 2)
        p.y += sx;
    p.h -= sx * ax.label_sides;

    int top_pad = 0, bottom_pad = 0;
    // Half of the outermost y labels may reach past the data. Beside a value axis just tick and
    // gap count as free, and the x labels are moved outward by the pad below. A text axis offers
    // its whole label band, so its labels stay in place and the pads are cleared after use.
    if (ay.kind == 'V') {
        const int beside = ax.kind == 'V' ? tick + gap : sx;
        top_pad = std::max(0, top_h / 2 + 1 - (ax.label_sides == 2 ? beside : 0) - m.top - t);
        p.y += top_pad;
        p.h -= top_pad;
        bottom_pad = std::max(0, bottom_h / 2 + 1 - (ax.label_sides >= 1 ? beside : 0) - m.bottom - t);
        p.h -= bottom_pad;
        if (ax.kind == 'T')
            top_pad = bottom_pad = 0;
    }

    // The further lines of the frame lie outside the rectangle: T = 3 moves the corner by 2 and
    // takes 4 off width and height.
    if (t > 1) {
        p.x += t - 1;
        p.y += t - 1;
        p.w -= 2 * (t - 1);
        p.h -= 2 * (t - 1);
    }

    // Kept as fractions and truncated once per position, so that rounding errors do not add up
    // along the axis.
    ax.px_per_step = (p.w - m.left - m.right) / static_cast<double>(h_positions - 1);
    ay.px_per_step = (p.h - m.top - m.bottom) / static_cast<double>(v_positions - 1);

    const plat::brush background = plat::brush::solid(s.colour_in_use);
    if (draw) {
        dc.set_brush(plat::brush::none());
        for (int k = 0; k < t; ++k)
            dc.rectangle(plat::rect{p.x - k, p.y - k, p.x + p.w + k, p.y + p.h + k});
        dc.set_brush(background);
    }

    for (int k = 0; k < h_positions; ++k) {
        int xk = static_cast<int>(p.x + m.left + k * ax.px_per_step);
        // Without a margin the outer ticks have to cover the frame's own lines: for T = 3 the
        // centre is p.x - 1 and the lines take p.x - 2 to p.x, as the frame does.
        if (k == 0 && m.left == 0)
            xk = p.x + 1 - t / 2 - t % 2;
        if (k == h_positions - 1 && m.right == 0)
            xk = p.x + p.w + t / 2 - 1;
        // Stored before the draw test, because the bars need it in the layout passes too.
        if (k == ax.zero_tick)
            ax.zero_pos = xk;
        if (!draw)
            continue;
        thick(t, [&](int d) {
            if (ax.grid)
                line(dc, xk + d, p.y, xk + d, p.y + p.h);
            if (ax.label_sides >= 1)
                line(dc, xk + d, p.y + p.h - 1 + t, xk + d, p.y + p.h - 1 + t + tick);
            if (ax.label_sides == 2)
                line(dc, xk + d, p.y - t + 1 - tick, xk + d, p.y - t + 1);
        });
        // A text axis has one boundary more than categories; the last one gets no label.
        if (k < ax.tick_count && ax.label_sides >= 1 && x_labels && k < static_cast<int>(x_labels->size())) {
            const chart_label& l = (*x_labels)[static_cast<std::size_t>(k)];
            const int lx = ax.kind == 'T' ? static_cast<int>(xk + (ax.px_per_step - l.block_width) / 2)
                                          : xk - l.block_width / 2;
            __chart_label_draw(l, dc, lx, p.y + p.h + tick + gap + bottom_pad - 1 + t, &background);
            if (ax.label_sides == 2)
                __chart_label_draw(l, dc, lx, p.y - tick - gap - top_pad - l.block_height - t + 1, &background);
        }
    }

    // The y labels were measured in this font, and the x labels may use another.
    dc.select_font(s.font);
    for (int k = 0; k < v_positions; ++k) {
        int yk = static_cast<int>(p.y + p.h - m.bottom - k * ay.px_per_step);
        if (k == 0 && m.bottom == 0)
            yk = p.y + p.h + t / 2 - 1;
        if (k == v_positions - 1 && m.top == 0)
            yk = p.y + 1 - t / 2 - t % 2;
        if (k == ay.zero_tick)
            ay.zero_pos = yk;
        if (!draw)
            continue;
        thick(t, [&](int d) {
            if (ay.grid)
                line(dc, p.x, yk + d, p.x + p.w, yk + d);
            if (ay.label_sides >= 1)
                line(dc, p.x - t + 1 - tick, yk + d, p.x - t + 1, yk + d);
            if (ay.label_sides == 2)
                line(dc, p.x + p.w - 1 + t, yk + d, p.x + p.w - 1 + t + tick, yk + d);
        });
        if (ay.label_sides < 1)
            continue;
        // Positions count from the bottom up, the categories of a text axis from the top down.
        // With 3 categories, position 0 gives index 3 and no label, position 1 the lowest category
        // 2, position 3 the top one 0; each label stands below its position.
        const int index = ay.kind == 'T' ? v_positions - k - 1 : k;
        if (index >= static_cast<int>(s.y_tick_labels.size()) || (ay.kind == 'T' && index >= ay.tick_count))
            continue;
        const std::string& text = s.y_tick_labels[static_cast<std::size_t>(index)];
        const plat::extent e = dc.text_extent(text);
        const int ly = ay.kind == 'T' ? static_cast<int>(yk + (ay.px_per_step - e.cy) / 2) : yk - e.cy / 2;
        __chart_text_box(dc, p.x - tick - gap - e.cx - t, ly, text, e.cx, e.cy, false, &background);
        if (ay.label_sides == 2)
            __chart_text_box(dc, p.x + p.w + tick + gap - 1 + t, ly, text, e.cx, e.cy, false, &background);
    }

    chart_drop_font(s, dc, x_font);
    return p;
}

int __chart_bars_dispatch(chart_state& s, plat::Canvas& dc, const chart_rect& data, bool draw, chart_margins& m)
{
    const chart_axis& h = s.x_axis;
    const chart_axis& v = s.y_axis;
    if (h.kind == 'T' && v.kind == 'V')
        return __chart_bars(s, dc, data, draw, m);
    if (h.kind == 'V' && v.kind == 'T')
        return __chart_hbars(s, dc, data, draw, m);
    if (h.kind == 'V' && v.kind == 'V') {
        if (h.increasing || h.decreasing)
            return __chart_bars(s, dc, data, draw, m);
        if (v.increasing || v.decreasing)
            return __chart_hbars(s, dc, data, draw, m);
    }
    // Markers ask for no margin, so the 1 ends the margin loop after its first pass.
    if (draw)
        __chart_markers(s, dc, data);
    return 1;
}

chart_margins chart_bar_margins(chart_state& s, plat::Canvas& dc, const chart_rect& plot)
{
    chart_margins m;
    for (int pass = 0; pass < layout_passes; ++pass) {
        const chart_rect data = __chart_axes(s, dc, false, plot, m);
        const bool nothing_added = __chart_bars_dispatch(s, dc, data, false, m) != 0;
        // Both margins give way in proportion to their size. With width 400, left 150 and right
        // 100 the excess is 50: left loses 30 and right 20, leaving 120 and 80. The loop ends
        // here, since a further pass could raise them again.
        if (m.left + m.right > data.w / 2) {
            const int excess = m.left + m.right - data.w / 2;
            const int sum = m.left + m.right;
            const int left = m.left, right = m.right;
            m.left -= static_cast<int>(static_cast<double>(excess) * left / sum);
            m.right -= static_cast<int>(static_cast<double>(excess) * right / sum);
            break;
        }
        if (m.top + m.bottom > data.h / 2) {
            const int excess = m.top + m.bottom - data.h / 2;
            const int sum = m.top + m.bottom;
            const int top = m.top, bottom = m.bottom;
            m.top -= static_cast<int>(static_cast<double>(excess) * top / sum);
            m.bottom -= static_cast<int>(static_cast<double>(excess) * bottom / sum);
            break;
        }
        if (nothing_added)
            break;
    }
    return m;
}

int __chart_axis_chart(chart_state& s, plat::Canvas& dc, const chart_rect& inner,
                       const std::vector<plat::extent>& legend_sizes)
{
    chart_rect plot, legend;
    const bool legend_shown = chart_legend_beside(s, dc, inner, legend_sizes, legend, plot);
    if (s.kind == 'L') {
        chart_clip(dc, plot);
        const chart_rect data = __chart_axes(s, dc, true, plot, chart_margins{});
        // One pixel less on each side keeps the series off the frame.
        chart_clip(dc, chart_rect{data.x + 1, data.y + 1, data.w - 2, data.h - 2});
        if (s.points == 1)
            __chart_markers(s, dc, data);
        else
            __chart_lines(s, dc, data);
    } else {
        chart_margins m = chart_bar_margins(s, dc, plot);
        chart_clip(dc, plot);
        // Laid out once more, because the margins may have changed after the axes of the last
        // pass; the bars need the scale and zero line that belong to m.
        const chart_rect data = __chart_axes(s, dc, true, plot, m);
        chart_clip(dc, chart_rect{data.x + 1, data.y + 1, data.w - 2, data.h - 2});
        __chart_bars_dispatch(s, dc, data, true, m);
    }
    if (legend_shown)
        chart_legend_draw(s, dc, inner, legend, legend_sizes);
    dc.set_clip(nullptr);
    return chart_ok;
}

} // namespace wolm
