// Pie charts: the slices' fractions, the pull-out distance, the refusals,
// the slices drawn clockwise from twelve o'clock with their small overlap,
// a pulled-out slice moved along its middle, and a whole pie with labels
// and legend fitted into its plot.
#include <gtest/gtest.h>

#include <cmath>

#include "print/charts/chart_geometry.h"
#include "print/charts/chart_pie.h"
#include "tests/print/chart_fixture.h"

namespace {

using namespace wolm;
using chart_test::fake_canvas;
using chart_test::op;

chart_spec pie(const char* values, const char* labels = "a;b;c")
{
    chart_spec s = chart_test::spec("P", "T", labels, "V", values);
    return s;
}

TEST(ChartPie, Fractions)
{
    struct row {
        const char* values;
        std::vector<std::vector<double>> slices;  // point, start, end
    };
    const row rows[] = {
        {"1;1;2", {{0, 0, 0.25}, {1, 0.25, 0.5}, {2, 0.5, 1}}},
        {"5;0;5", {{0, 0, 0.5}, {2, 0.5, 1}}},  // no slice for 0
        {"-3;1", {{0, 0, 0.75}, {1, 0.75, 1}}},  // absolute values
        {"0;0", {}},
    };
    for (const row& r : rows) {
        fake_canvas dc;
        const auto st = chart_test::ready(dc, pie(r.values));
        const std::vector<chart_slice> got = chart_pie_fractions(*st);
        ASSERT_EQ(got.size(), r.slices.size()) << r.values;
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].point, static_cast<int>(r.slices[k][0])) << r.values;
            EXPECT_DOUBLE_EQ(got[k].start, r.slices[k][1]) << r.values;
            EXPECT_DOUBLE_EQ(got[k].end, r.slices[k][2]) << r.values;
        }
    }
    EXPECT_EQ(chart_pull_out(201), 10);
    EXPECT_EQ(chart_pull_out(200), 9);  // drawn as 199
    EXPECT_EQ(chart_pull_out(60), 4);   // the least
}

TEST(ChartPie, Refusals)
{
    fake_canvas dc;
    auto st = chart_test::ready(dc, pie("1;2;3"));
    dc.log.clear();
    EXPECT_EQ(__chart_pie(*st, dc, chart_rect{0, 0, 9, 200}, {}), chart_plot_too_small);
    EXPECT_EQ(__chart_pie(*st, dc, chart_rect{0, 0, 200, 9}, {}), chart_plot_too_small);
    auto texts = chart_test::ready(dc, chart_test::spec("P", "T", "a;b", "T", "c;d"));
    dc.log.clear();
    EXPECT_EQ(__chart_pie(*texts, dc, chart_rect{0, 0, 200, 200}, {}), chart_no_values);
    EXPECT_TRUE(dc.log.empty());
}

TEST(ChartPie, SlicesClockwiseWithTheirOverlap)
{
    fake_canvas dc;
    auto st = chart_test::ready(dc, pie("1;1*;2"));
    dc.log.clear();
    __chart_pie_slices(*st, dc, true, chart_rect{0, 0, 201, 201}, 0, 0);
    const std::vector<op> slices = dc.of("pie");
    ASSERT_EQ(slices.size(), 3u);
    const chart_rect r{0, 0, 201, 201};
    // Counter-clockwise on the device from the end to the start: the first
    // slice runs from twelve to three o'clock. A pulled-out neighbour takes
    // its overlap away.
    EXPECT_EQ(slices[0].points[1], __chart_ellipse_point(r, 0, 0));
    EXPECT_EQ(slices[0].points[0], __chart_ellipse_point(r, 0.25, 0));
    // The pulled-out slice moved 10 pixels along its middle (0.375 turns).
    const int dx = static_cast<int>(std::sin(chart_two_pi * 0.375) * 10);
    const int dy = static_cast<int>(-std::cos(chart_two_pi * 0.375) * 10);
    EXPECT_EQ(slices[1].r.left, dx);
    EXPECT_EQ(slices[1].r.top, dy);
    EXPECT_EQ(slices[1].r.right - slices[1].r.left, 201);
    // The last slice ends at twelve o'clock again, without overlap.
    EXPECT_EQ(slices[2].points[0], __chart_ellipse_point(r, 1.0, 0));

    // Without pulled-out slices the first two are drawn 0.01 turn longer.
    fake_canvas plain;
    auto st2 = chart_test::ready(plain, pie("1;1;2"));
    plain.log.clear();
    __chart_pie_slices(*st2, plain, true, chart_rect{0, 0, 200, 200}, 0, 0);
    const std::vector<op> p = plain.of("pie");
    ASSERT_EQ(p.size(), 3u);
    const chart_rect odd{0, 0, 199, 199};  // an even size is made odd
    EXPECT_EQ(p[0].r.right, 199);
    EXPECT_EQ(p[0].points[0], __chart_ellipse_point(odd, 0.26, 0));
    EXPECT_EQ(p[1].points[0], __chart_ellipse_point(odd, 0.51, 0));
    EXPECT_EQ(p[1].points[1], __chart_ellipse_point(odd, 0.25, 0));
}

TEST(ChartPie, APieWithLabelsAndLegendFitsItsPlot)
{
    fake_canvas dc;
    chart_spec s = pie("30;50;20", "Arzt;Klinik;Apotheke");
    s.legend = "R";
    s.y_axis = "V;n;1;;;;;;y;;;0";
    auto st = chart_test::ready(dc, s);
    std::vector<plat::extent> sizes;
    for (const std::string& t : st->legend_texts)
        sizes.push_back(dc.text_extent(t));
    dc.log.clear();
    const chart_rect inner{0, 0, 400, 240};
    EXPECT_EQ(__chart_pie(*st, dc, inner, sizes), chart_ok);
    const std::vector<op> slices = dc.of("pie");
    ASSERT_EQ(slices.size(), 3u);
    const plat::rect& r = slices[0].r;
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.bottom, 240);
    EXPECT_GT(r.right - r.left, 100);  // the halving search found a large pie
    std::vector<std::string> texts = dc.texts();
    for (const char* t : {"30", "50", "20", "Arzt", "Klinik", "Apotheke"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    // Each value label lies outside the pie's circle.
    for (const op& o : dc.of("text")) {
        if (o.text == "50") {
            const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
            EXPECT_GT(std::hypot(o.r.left - cx, o.r.top - cy), (r.right - r.left) / 2.0 - 10);
        }
    }
}

} // namespace
