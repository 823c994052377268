// The chart's text machinery: the contrast colour, the title condensed to
// fit, the legend's grid and placement, words and balanced wrapping, and
// the scored choice of how labels are laid out.
#include <gtest/gtest.h>

#include "print/charts/chart_label.h"
#include "print/charts/chart_label_fit.h"
#include "print/charts/chart_legend.h"
#include "tests/print/chart_fixture.h"

namespace {

using namespace wolm;
using chart_test::fake_canvas;
using chart_test::op;

TEST(ChartText, ContrastColour)
{
    struct row {
        plat::colour background, expected;
    };
    const plat::colour black = plat::make_rgb(0, 0, 0), white = plat::make_rgb(255, 255, 255);
    for (const row& r : {row{white, black}, row{plat::make_rgb(0, 0, 128), white}, row{plat::make_rgb(128, 128, 128), black},
                         row{plat::make_rgb(0, 123, 0), black}, row{plat::make_rgb(0, 122, 0), white}})
        EXPECT_EQ(chart_contrast(r.background), r.expected) << std::hex << r.background;
}

TEST(ChartText, TheTitleIsCondensedUntilItFits)
{
    fake_canvas dc;
    chart_spec s = chart_test::spec("B", "T", "a", "V", "1");
    s.title = "Erstattungen im Jahr";  // 20 characters of 4 pixels
    s.appearance = "0,0,128;y;2";
    auto st = chart_test::ready(dc, s);
    st->colour_in_use = plat::make_rgb(0, 0, 128);
    st->text_colour = chart_contrast(st->colour_in_use);
    chart_rect inner{10, 10, 40, 100};
    dc.log.clear();
    __chart_frame_title(*st, dc, chart_rect{0, 0, 60, 120}, inner);
    const std::vector<op> texts = dc.of("text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_LE(static_cast<int>(s.title.size()) * texts[0].font_width, 40);
    EXPECT_GE(texts[0].font_width, 1);
    EXPECT_EQ(texts[0].r.top, 10 + 2);  // below the frame
    EXPECT_EQ(texts[0].text_colour, plat::make_rgb(255, 255, 255));
    // The frame: two outlines; what is left lies inside them, below the title.
    EXPECT_EQ(dc.of("rect").size(), 2u);
    EXPECT_EQ(inner.x, 12);
    EXPECT_EQ(inner.w, 36);
    EXPECT_EQ(inner.y, 12 + (10 + 2 - 0) / 2 + 9);
}

TEST(ChartText, LegendGridAndPlace)
{
    std::vector<plat::extent> sizes(5, plat::extent{30, 10});
    // Below the plot with room for two cells: 2 columns, 3 rows.
    chart_legend_grid g = chart_legend_grid_for('B', 5, sizes, 10, 2 * 45 + 15, 100);
    EXPECT_EQ(g.cell_width, 5 + 10 + 30);
    EXPECT_EQ(g.columns, 2);
    EXPECT_EQ(g.rows, 3);
    EXPECT_EQ(g.width, 2 * 45 + 15);
    EXPECT_EQ(g.height, 3 * 10 + 2 * 5);
    // Right of it with room for two rows: 3 columns.
    g = chart_legend_grid_for('R', 5, sizes, 10, 500, 2 * 10 + 5);
    EXPECT_EQ(g.rows, 2);
    EXPECT_EQ(g.columns, 3);
    // Never fewer than one cell, never more than the entries.
    g = chart_legend_grid_for('T', 5, sizes, 10, 1, 1);
    EXPECT_EQ(g.columns, 1);
    g = chart_legend_grid_for('L', 2, sizes, 10, 1, 1000);
    EXPECT_EQ(g.rows, 2);

    // Entries fill the grid column by column.
    fake_canvas dc;
    chart_spec s = chart_test::spec("B", "T", "a;b;c;d;e", "V", "1;2;3;4;5");
    s.legend = "B";
    auto st = chart_test::ready(dc, s);
    std::vector<plat::extent> five(5, plat::extent{4, 9});
    const chart_legend_grid tight = chart_legend_grid_for('B', 5, five, st->em_w, 2 * (2 + 9 + 4) + 6, 100);
    ASSERT_EQ(tight.columns, 2);
    dc.log.clear();
    __chart_legend(*st, dc, true, chart_rect{0, 0, 2 * (2 + 9 + 4) + 6, 100}, five);
    const std::vector<op> texts = dc.of("text");
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].r.left, texts[2].r.left);  // a, b, c in the first column
    EXPECT_LT(texts[1].r.top, texts[2].r.top);
    EXPECT_GT(texts[3].r.left, texts[0].r.left);  // d starts the second
    EXPECT_EQ(texts[3].r.top, texts[0].r.top);

    // A right legend that needs more than the plot less 10 pixels and an em: none.
    s.legend = "R";
    auto right = chart_test::ready(dc, s);
    chart_rect legend, plot;
    EXPECT_FALSE(__chart_legend_place(*right, dc, chart_rect{0, 0, 20, 100}, five, legend, plot));
    EXPECT_EQ(plot.w, 20);
    EXPECT_TRUE(__chart_legend_place(*right, dc, chart_rect{0, 0, 200, 100}, five, legend, plot));
    EXPECT_EQ(plot.w, 200 - legend.w - right->em_w);
    EXPECT_EQ(legend.x + legend.w, 200);
}

TEST(ChartText, WordsAndWrapping)
{
    EXPECT_EQ(__chart_label_new("  Arzt   und\r\nZahnarzt ").pieces,
              (std::vector<std::string>{"Arzt", "und", "Zahnarzt"}));
    EXPECT_EQ(__chart_label_new("").pieces, std::vector<std::string>{""});
    fake_canvas dc;
    plat::font_request r;
    r.height = -10;  // 5 pixels a character
    dc.select_font(dc.create_font(r));
    const plat::extent blank = dc.text_extent(" ");
    struct row {
        const char* text;
        int lines;
        std::vector<std::string> expected;
    };
    const row rows[] = {
        {"Arzt und Zahnarzt", 2, {"Arzt und", "Zahnarzt"}},
        {"Arzt und Zahnarzt", 1, {"Arzt und Zahnarzt"}},
        {"Arzt und Zahnarzt", 5, {"Arzt", "und", "Zahnarzt"}},  // fewer lines than asked
        {"eins zwei drei vier", 2, {"eins zwei", "drei vier"}},
        {"Krankenhaus a b", 2, {"Krankenhaus", "a b"}},
    };
    for (const row& w : rows) {
        chart_label l = __chart_label_new(w.text);
        __chart_label_measure(l, dc, false, &blank);
        const chart_label wrapped = __chart_wrap(l, w.lines, dc);
        EXPECT_EQ(wrapped.pieces, w.expected) << w.text << " in " << w.lines;
        EXPECT_EQ(wrapped.block_height, static_cast<int>(w.expected.size()) * 10);
    }
    // Rotated, the pieces lie side by side.
    chart_label l = __chart_label_new("ab cde");
    __chart_label_measure(l, dc, true, nullptr);
    EXPECT_EQ(l.block_width, 20);
    EXPECT_EQ(l.block_height, 15);
}

TEST(ChartText, LabelFitScores)
{
    // A two-word label 100 pixels wide on one line (10 high), 60 on two
    // lines (20 high), in a slot of 90 at 72 dpi (a pixel is a point).
    chart_label_table t;
    t.labels.resize(1);
    t.max_words = 2;
    t.by_lines.resize(2);
    t.by_lines[0].widest = 100;
    t.by_lines[0].tallest = 10;
    t.by_lines[1].widest = 60;
    t.by_lines[1].tallest = 20;
    // The scores before the height penalty (a height given that is ample).
    chart_fit_candidate c = chart_fit_choose(t, 'H', 1, 90, 1000, 72, 72);
    EXPECT_DOUBLE_EQ(c.width_shrink, 0.1);
    EXPECT_EQ(c.score, 70);
    c = chart_fit_choose(t, 'H', 2, 90, 1000, 72, 72);
    EXPECT_EQ(c.score, 100);
    // Without a height: 0.6 a point of block height. Candidates in order:
    // 1H 70 - 6 = 64, 1V 95 - 60 = 35, 2H 100 - 12 = 88, 2V 95 - 36 = 59.
    c = chart_fit_choose(t, 'A', 0, 90, std::nullopt, 72, 72);
    EXPECT_EQ(c.lines, 2);
    EXPECT_EQ(c.vertical, 0);
    EXPECT_EQ(c.score, 88);
    // A preferred line count beyond the words is cut to them.
    c = chart_fit_choose(t, 'V', 7, 90, std::nullopt, 72, 72);
    EXPECT_EQ(c.lines, 2);
    EXPECT_EQ(c.vertical, 1);
    // No room given at all: 0.4 a point along, 0.6 across.
    c = chart_fit_choose(t, 'H', 1, std::nullopt, std::nullopt, 72, 72);
    EXPECT_EQ(c.score, static_cast<int>(static_cast<int>(100 - 0.4 * 100) - 0.6 * 10));
    // Equal scores: the earlier candidate stays.
    t.by_lines[1] = t.by_lines[0];
    c = chart_fit_choose(t, 'A', 0, 1000, 1000, 72, 72);
    EXPECT_EQ(c.lines, 1);
    EXPECT_EQ(c.vertical, 0);
}

TEST(ChartText, AShrunkLabelGetsACondensedFont)
{
    fake_canvas dc;
    chart_spec s = chart_test::spec("B", "T;n;1", "Laborleistungen;b", "V", "1;2");
    s.appearance = ";;;;;;H;1";
    auto st = chart_test::ready(dc, s);
    int vertical = 1, index = -1;
    const plat::Font f = __chart_label_fit(*st, dc, 1, 30, std::nullopt, vertical, index);
    EXPECT_EQ(vertical, 0);
    EXPECT_EQ(index, 0);
    ASSERT_NE(f, st->font);
    // 15 characters of 4 pixels in 30: shrink 0.5, half the average width.
    EXPECT_EQ(dc.fonts[f].width, 2);
    const plat::Font same = __chart_label_fit(*st, dc, 1, 1000, std::nullopt, vertical, index);
    EXPECT_EQ(same, st->font);
}

} // namespace
