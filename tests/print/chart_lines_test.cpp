// Line series: marker sizes, dash patterns, directions and the snapped
// label direction, the spline through the points (also computed along the
// vertical axis), and labels placed around their points.
#include <gtest/gtest.h>

#include "print/charts/chart_dash.h"
#include "print/charts/chart_geometry.h"
#include "print/charts/chart_lines.h"
#include "tests/print/chart_fixture.h"

namespace {

using namespace wolm;
using chart_test::fake_canvas;
using chart_test::op;

TEST(ChartLines, MarkerSizes)
{
    fake_canvas dc;
    chart_state s;
    struct row {
        int width, monochrome, size;
    };
    for (const row& r : {row{1, 0, 7}, row{1, 1, 15}, row{2, 0, 8}, row{2, 1, 14}, row{6, 1, 16}, row{0, 0, 4}}) {
        s.line_width = r.width;
        s.monochrome = r.monochrome;
        EXPECT_EQ(chart_marker_size(s, dc), r.size) << r.width << " " << r.monochrome;
    }
    // Drawn straight on a device the size counts in points.
    s.line_width = 1;
    s.monochrome = 0;
    s.direct = 1;
    s.zoom = 200;
    dc.dpi = 144;
    EXPECT_EQ(chart_marker_size(s, dc), 28);
}

TEST(ChartLines, DashPatterns)
{
    const std::vector<chart_dash_segment> s = chart_dash_segments(1, "dp");
    ASSERT_EQ(s.size(), 4u);
    EXPECT_DOUBLE_EQ(s[0].length, 12);
    EXPECT_TRUE(s[0].drawn);
    EXPECT_DOUBLE_EQ(s[1].length, 8);
    EXPECT_FALSE(s[1].drawn);
    EXPECT_DOUBLE_EQ(s[2].length, 1);
    EXPECT_DOUBLE_EQ(s[3].start + s[3].length, 29);  // the period
    // The pattern runs on round a corner: a 20-pixel edge then a 29-pixel one.
    fake_canvas dc;
    __chart_dashed_polyline(dc, {{0, 0}, {20, 0}, {20, 29}}, 1, "dp");
    std::vector<std::pair<plat::point, plat::point>> lines;
    for (const op& o : dc.of("line"))
        lines.emplace_back(o.points[0], o.points[1]);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].second.x, 12);                 // the dash
    EXPECT_EQ(lines[1].first.x, 20);                  // the point starts where the edge turns
    EXPECT_EQ(lines[1].second.y, 1);
    EXPECT_EQ(lines[2].first.y, 9);                   // the next dash after the gap
    EXPECT_EQ(lines[2].second.y, 21);
    // An empty pattern: one solid polyline.
    fake_canvas solid;
    __chart_dashed_polyline(solid, {{0, 0}, {20, 0}, {20, 29}}, 3, "");
    EXPECT_EQ(solid.of("line").size(), 2u);
}

TEST(ChartLines, DirectionsAndTheLabelDirection)
{
    EXPECT_DOUBLE_EQ(__chart_direction({0, 0}, {0, -5}), 0);
    EXPECT_DOUBLE_EQ(__chart_direction({0, 0}, {5, 0}), 0.25);
    EXPECT_DOUBLE_EQ(__chart_direction({0, 0}, {0, 5}), 0.5);
    EXPECT_DOUBLE_EQ(__chart_direction({0, 0}, {-5, 0}), 0.75);
    EXPECT_NEAR(__chart_direction({0, 0}, {5, -5}), 0.125, 1e-4);
    // A peak: both neighbours lower; the label goes above the point.
    const plat::point left{0, 10}, top{10, 0}, right{20, 10};
    const double a1 = __chart_direction(top, left), a2 = __chart_direction(top, right);
    EXPECT_NEAR(a1, 0.625, 1e-4);
    EXPECT_NEAR(a2, 0.375, 1e-4);
    EXPECT_DOUBLE_EQ(chart_label_direction(a1, a2), 0);
    // A valley: below it.
    EXPECT_DOUBLE_EQ(chart_label_direction(__chart_direction(top, {0, -10}), __chart_direction(top, {20, -10})),
                     0.5);
    struct row {
        double m, snapped;
    };
    for (const row& r : {row{0.02, 0}, row{0.98, 0}, row{0.1, 0.125}, row{0.27, 0.25}, row{0.4, 0.375},
                         row{0.52, 0.5}, row{0.6, 0.625}, row{0.76, 0.75}, row{0.9, 0.875}})
        EXPECT_DOUBLE_EQ(chart_snap_direction(r.m), r.snapped) << r.m;
    // 3.1416 for pi leaves the sine just below 1: truncated, 21.
    EXPECT_EQ(__chart_ellipse_point(chart_rect{0, 0, 20, 10}, 0.25, 2), (plat::point{21, 5}));
    const plat::point up = __chart_ellipse_point(chart_rect{0, 0, 20, 10}, 0, 0);
    EXPECT_EQ(up.x, 10);
    EXPECT_EQ(up.y, 0);
}

TEST(ChartLines, TheSplineGoesThroughThePoints)
{
    // y = x^2 sampled: the spline meets every point and lies near the curve between.
    std::vector<double> x{0, 1, 2, 3, 4}, y{0, 1, 4, 9, 16}, b, c, d;
    __chart_spline(5, x, y, b, c, d);
    for (int i = 0; i < 4; ++i) {
        const auto I = static_cast<std::size_t>(i);
        EXPECT_NEAR(__chart_spline_eval(1.0, y[I], b[I], c[I], d[I]), y[I + 1], 1e-9);
        EXPECT_NEAR(__chart_spline_eval(0.5, y[I], b[I], c[I], d[I]), (x[I] + 0.5) * (x[I] + 0.5), 1e-9);
    }
    // Fewer than three points: no spline.
    __chart_spline(2, x, y, b, c, d);
    EXPECT_EQ(b, (std::vector<double>{0, 0}));

    // Along the horizontal axis: 10 steps per interval, the points kept.
    const std::vector<plat::point> p{{-10, 30}, {0, 20}, {10, 10}, {20, 20}, {30, 30}};
    std::vector<plat::point> curve = chart_smooth(p, false, false, 0);
    ASSERT_EQ(curve.size(), 10u * 4 + 1);
    for (std::size_t i = 0; i < p.size(); ++i)
        EXPECT_EQ(curve[10 * i], p[i]);
    // Horizontal values 3, 1, 2 with vertical ones rising: computed along
    // the vertical axis and turned back; the curve still meets the points.
    const std::vector<plat::point> q{{50, 40}, {30, 30}, {10, 20}, {20, 10}, {30, 0}};
    curve = chart_smooth(q, true, false, 0);
    ASSERT_EQ(curve.size(), 41u);
    for (std::size_t i = 0; i < q.size(); ++i)
        EXPECT_EQ(curve[10 * i], q[i]);
    for (std::size_t i = 1; i < curve.size(); ++i)
        EXPECT_LE(curve[i].y, curve[i - 1].y);  // y runs one way, x turns
    // Two points at one pixel of the independent axis: no curve.
    EXPECT_TRUE(chart_smooth({{0, 0}, {0, 5}, {3, 9}}, false, false, 0).empty());
}

TEST(ChartLines, LinesMarkersAndLabels)
{
    fake_canvas dc;
    chart_spec s = chart_test::spec("L", "T;n;1", "Jan;Feb;Mar", "V;n;1;;;0;100;;y;;;0", "10;90;10");
    s.options = "1;n;y";
    auto st = chart_test::ready(dc, s);
    const chart_rect data{0, 0, 300, 200};
    st->x_axis.px_per_step = 100;
    dc.log.clear();
    __chart_lines(*st, dc, data);
    // One polyline of two edges, three markers of side 7.
    EXPECT_EQ(dc.of("line").size(), 2u);
    const std::vector<op> squares = dc.of("rect");
    ASSERT_EQ(squares.size(), 3u);
    EXPECT_EQ(squares[1].r.right - squares[1].r.left, 7);
    // The peak's label ("90") above its point, centred on it.
    const plat::point peak{0 + static_cast<int>(100 + 50 - 1), static_cast<int>(200 - 0.9 * 200)};
    for (const op& o : dc.of("text")) {
        if (o.text == "90") {
            EXPECT_LT(o.r.top + 9, peak.y);
            EXPECT_NEAR(o.r.left + 8 / 2, peak.x, 1);
        }
    }
    EXPECT_EQ(dc.texts().size(), 3u);
}

TEST(ChartLines, ALabelThatFitsNowhereIsStillDrawn)
{
    fake_canvas dc;
    chart_spec s = chart_test::spec("L", "T;n;1", "a;b", "V;n;1;;;0;10;;y;Wert sehr lang ;;0", "5;6");
    auto st = chart_test::ready(dc, s);
    st->x_axis.px_per_step = 10;
    dc.log.clear();
    __chart_lines(*st, dc, chart_rect{0, 0, 20, 12});
    int drawn = 0;
    for (const std::string& t : dc.texts())
        drawn += t.find("Wert") != std::string::npos;
    EXPECT_EQ(drawn, 2);  // both labels
}

} // namespace
