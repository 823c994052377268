// Axes and plot layout of line and bar charts, worked by hand with the
// fake surface (a 9-point font is 9 pixels high and 4 wide at 72 dpi):
// the frame and ticks at thickness 1 and 3, a value axis through zero,
// category boundaries, bar widths with and without depth, and the
// bounded layout passes of bar labels.
#include <gtest/gtest.h>

#include "print/charts/chart_axes.h"
#include "print/charts/chart_bars.h"
#include "tests/print/chart_fixture.h"

namespace {

using namespace wolm;
using chart_test::fake_canvas;
using chart_test::op;

// The lines of the log that run vertically from y1 to y2.
std::vector<int> vertical_lines_at(const fake_canvas& dc, int y1, int y2)
{
    std::vector<int> xs;
    for (const op& o : dc.of("line"))
        if (o.points[0].x == o.points[1].x && o.points[0].y == y1 && o.points[1].y == y2)
            xs.push_back(o.points[0].x);
    return xs;
}

TEST(ChartAxes, FrameAndTicksAtThicknessOneAndThree)
{
    for (int t : {1, 3}) {
        fake_canvas dc;
        chart_spec s = chart_test::spec("B", "T;n;1", "a;b;c", "V;n;1;;;0;100;4", "10;20;30");
        s.appearance = ";;" + std::to_string(t);
        auto st = chart_test::ready(dc, s);
        dc.log.clear();
        const chart_rect p = __chart_axes(*st, dc, true, chart_rect{0, 0, 400, 300}, chart_margins{});
        // t outlines, growing outward from the data rectangle.
        std::vector<plat::rect> frames;
        for (const op& o : dc.of("rect"))
            if (o.brush.kind == plat::brush::style::none)
                frames.push_back(o.r);
        ASSERT_EQ(static_cast<int>(frames.size()), t) << t;
        for (int k = 0; k < t; ++k) {
            EXPECT_EQ(frames[k].left, p.x - k);
            EXPECT_EQ(frames[k].right, p.x + p.w + k);
            EXPECT_EQ(frames[k].bottom, p.y + p.h + k);
        }
        // The ticks below the plot: t + 1 long, t lines thick, the first
        // covering the frame's left lines, the last its right lines.
        const int y1 = p.y + p.h - 1 + t;
        const std::vector<int> xs = vertical_lines_at(dc, y1, y1 + t + 1);
        ASSERT_EQ(static_cast<int>(xs.size()), 4 * t) << t;  // 4 boundaries of 3 categories
        EXPECT_EQ(xs.front(), p.x - t + 1);                  // the outermost frame line
        EXPECT_EQ(xs[static_cast<std::size_t>(t - 1)], p.x);
        EXPECT_EQ(xs.back(), p.x + p.w - 1 + t - 1);
        EXPECT_EQ(xs[xs.size() - static_cast<std::size_t>(t)], p.x + p.w - 1);
        // Category labels centred between their boundaries.
        const std::vector<op> texts = dc.of("text");
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(texts[0].text, "a");
        EXPECT_EQ(texts[0].r.left, static_cast<int>(p.x + 1 - t / 2 - t % 2 + (st->x_axis.px_per_step - 4) / 2));
    }
}

TEST(ChartAxes, AValueAxisThroughZero)
{
    fake_canvas dc;
    auto st = chart_test::ready(dc, chart_test::spec("B", "T;n;1", "a;b", "V;y;1;;0;-50;150;4", "10;-20"));
    const chart_rect p = __chart_axes(*st, dc, true, chart_rect{10, 10, 300, 200}, chart_margins{});
    EXPECT_EQ(st->y_tick_labels, (std::vector<std::string>{"-50", "0", "50", "100", "150"}));
    EXPECT_EQ(st->y_axis.zero_tick, 1);
    EXPECT_DOUBLE_EQ(st->y_axis.px_per_step, p.h / 4.0);
    EXPECT_EQ(st->y_axis.zero_pos, static_cast<int>(p.y + p.h - st->y_axis.px_per_step));
    // Grid lines across the plot at every tick, labels left of the ticks.
    int grid = 0;
    for (const op& o : dc.of("line"))
        if (o.points[0].y == o.points[1].y && o.points[0].x == p.x && o.points[1].x == p.x + p.w)
            ++grid;
    EXPECT_EQ(grid, 5);
    for (const op& o : dc.of("text")) {
        if (o.text == "0") {
            EXPECT_EQ(o.r.left, p.x - 2 - 4 / 6 - 4 - 1);  // tick, gap (em / 6), its width, the frame
        }
    }
    // Labels on neither side: no label space, no ticks.
    fake_canvas bare;
    auto none = chart_test::ready(bare, chart_test::spec("L", "V;n;0", "1;2", "V;n;0", "1;2"));
    const chart_rect q = __chart_axes(*none, bare, true, chart_rect{0, 0, 200, 100}, chart_margins{});
    EXPECT_EQ(q.x, 0);
    EXPECT_EQ(q.w, 200);
    EXPECT_TRUE(bare.texts().empty());
    EXPECT_TRUE(bare.of("line").empty());
}

TEST(ChartBars, WidthsAndDepth)
{
    // Three series in steps of 100 pixels, pad 4.
    chart_bar_widths w = chart_bar_widths_for(true, 100, 0, 0, 4, 3, false);
    EXPECT_DOUBLE_EQ(w.usable, 92);
    EXPECT_NEAR(w.width, 30.67, 0.005);
    EXPECT_EQ(w.depth, 0);
    w = chart_bar_widths_for(true, 100, 0, 0, 4, 3, true);
    EXPECT_EQ(w.depth, 13);
    EXPECT_DOUBLE_EQ(w.usable, 79);
    EXPECT_NEAR(w.width, 26.33, 0.005);
    // Narrow categories: the depth would be 1, so the bars stay flat.
    w = chart_bar_widths_for(true, 13, 0, 0, 4, 1, true);
    EXPECT_EQ(w.depth, 0);
    EXPECT_DOUBLE_EQ(w.width, 5);
    // Bars at their values: the smallest step, at least 4 pixels.
    w = chart_bar_widths_for(false, 0, 2, 1, 4, 1, false);
    EXPECT_DOUBLE_EQ(w.width, 4);
    w = chart_bar_widths_for(false, 0, 30, 1, 4, 1, true);
    EXPECT_EQ(w.depth, 8);
    EXPECT_DOUBLE_EQ(w.width, 18);
}

TEST(ChartBars, ThreeSeriesShareTheirEdges)
{
    fake_canvas dc;
    auto st = chart_test::ready(dc, chart_test::spec("B", "T;n;0", "a;b;c;d", "V;n;0;;;0;100", "10,20,30;5,5,5;1,2,3;50,60,70",
                                                     "x;y;z"));
    st->pad = 4;
    st->x_axis.px_per_step = 100;
    dc.log.clear();
    chart_margins m;
    __chart_bars(*st, dc, chart_rect{0, 0, 400, 200}, true, m);
    std::vector<plat::rect> bars;
    for (const op& o : dc.of("rect"))
        bars.push_back(o.r);
    ASSERT_EQ(bars.size(), 12u);
    EXPECT_EQ(bars[0].left, 4);                // 4 pixels into the category
    EXPECT_EQ(bars[1].left, bars[0].right - 1);  // neighbours share a column
    EXPECT_EQ(bars[2].left, bars[1].right - 1);
    EXPECT_EQ(bars[2].right - bars[0].left, 93);  // 92 pixels plus one
    EXPECT_EQ(bars[3].left, 104);
    // Heights from the base line: 30 of 0..100 in 200 pixels.
    EXPECT_EQ(bars[2].bottom - bars[2].top, static_cast<int>(2.0 * 30 + 1));
}

TEST(ChartBars, LayoutPassesNeverTakeMoreThanHalf)
{
    fake_canvas dc;
    // Tall value labels of several lines above every bar.
    chart_spec s = chart_test::spec("B", "T;n;1", "a;b", "V;n;1;;;0;100;;y;Betrag von ;; Euro;0", "100;100");
    s.appearance = ";;;;H;3;;;30";
    auto st = chart_test::ready(dc, s);
    const chart_rect plot{0, 0, 300, 200};
    const chart_margins m = chart_bar_margins(*st, dc, plot);
    const chart_rect data = __chart_axes(*st, dc, false, plot, m);
    EXPECT_GT(m.top, 0);
    EXPECT_LE(m.top + m.bottom, data.h / 2 + 1);
    // Labels that fit add nothing: one pass, no margin.
    fake_canvas small;
    auto fits = chart_test::ready(small, chart_test::spec("B", "T;n;1", "a;b", "V;n;1;;;0;100;;y", "10;20"));
    const chart_margins none = chart_bar_margins(*fits, small, plot);
    EXPECT_EQ(none.top + none.bottom + none.left + none.right, 0);
}

TEST(ChartBars, TheKindOfSeriesFollowsTheAxes)
{
    struct row {
        const char* x_axis;
        const char* x_data;
        const char* y_axis;
        const char* y_data;
        const char* drawn;  // what the series leave in the log
    };
    const row rows[] = {
        {"T", "a;b", "V", "1;2", "rect"},
        {"V", "1;2", "T", "a;b", "rect"},
        {"V", "1;2;3", "V", "5;1;4", "rect"},     // horizontal values rising: bars at their values
        {"V", "3;1;2", "V", "1;2;3", "rect"},     // vertical values rising: horizontal bars
        {"V", "3;1;2", "V", "1;3;2", "ellipse"},  // neither: markers
        {"T", "a;b", "T", "c;d", "ellipse"},
    };
    for (const row& r : rows) {
        fake_canvas dc;
        auto st = chart_test::ready(dc, chart_test::spec("B", r.x_axis, r.x_data, r.y_axis, r.y_data));
        const chart_rect data = __chart_axes(*st, dc, false, chart_rect{0, 0, 300, 200}, chart_margins{});
        dc.log.clear();
        chart_margins m;
        __chart_bars_dispatch(*st, dc, data, true, m);
        EXPECT_FALSE(dc.of(r.drawn).empty()) << r.x_axis << r.x_data << " / " << r.y_axis << r.y_data;
        EXPECT_TRUE(dc.of(std::string(r.drawn) == "rect" ? "ellipse" : "rect").empty()) << r.x_data;
    }
}

} // namespace
