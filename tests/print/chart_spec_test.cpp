// The chart description: its items and number formats, the checks before
// anything is parsed, and the model parsed from it (counts, values,
// ranges, steps, labels, legend texts, colours, the pie's axes).
#include <gtest/gtest.h>

#include <clocale>

#include "print/charts/chart_defaults.h"
#include "print/charts/chart_items.h"
#include "print/charts/chart_parse.h"
#include "print/charts/chart_render.h"
#include "tests/print/chart_fixture.h"

namespace {

using namespace wolm;

chart_spec bar_spec() { return chart_test::spec("B", "T", "a;b;c", "V", "1;2;3"); }

std::unique_ptr<chart_state> parse(const chart_spec& s, int colour_mode = 1)
{
    chart_test::fake_canvas dc;
    return __chart_parse(dc, 1, 100, colour_mode, s);
}

TEST(ChartItems, FormsOfTheItems)
{
    chart_items items("y; 12;;-3x;2.5e1;255,128,0;255,0;J", ';');
    EXPECT_TRUE(chart_yes(items.next()));
    EXPECT_EQ(chart_whole(items.next()), 12);
    EXPECT_FALSE(chart_real(items.next()).has_value());  // empty: automatic
    EXPECT_EQ(chart_whole(items.next()), -3);
    EXPECT_DOUBLE_EQ(*chart_real(items.next()), 25.0);
    EXPECT_EQ(chart_colour(items.next()), plat::make_rgb(255, 128, 0));
    EXPECT_FALSE(chart_colour(items.next()).has_value());  // one comma: no colour
    EXPECT_TRUE(chart_yes(items.next()));
    EXPECT_FALSE(items.next().has_value());
    EXPECT_FALSE(chart_yes(std::nullopt));
    EXPECT_EQ(chart_whole(std::nullopt), 0);
    EXPECT_EQ(chart_letter(std::nullopt), '\0');
    EXPECT_EQ(chart_items("", ';').count(), 1u);
}

TEST(ChartItems, NumberFormatsWithoutTheLocale)
{
    // The users' locale has a decimal comma; the charts print points.
    const char* before = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    struct row {
        double value;
        const char* format;
        const char* text;
    };
    for (const row& r : {row{2.5, "+1", "+2.5"}, row{0, "+1", "0.0"}, row{-2.5, "+1", "-2.5"}, row{2.5, "2", "2.50"},
                         row{2.5, " 0", "2"}, row{1234.5, "", "1234"}, row{40, "1", "40.0"}})
        EXPECT_EQ(chart_format(r.value, r.format), r.text) << r.value << " in " << r.format;
    EXPECT_DOUBLE_EQ(chart_atof(" 1.5e2xyz"), 150.0);
    EXPECT_DOUBLE_EQ(chart_atof("+7.25"), 7.25);
    EXPECT_DOUBLE_EQ(chart_atof("12*"), 12.0);
    EXPECT_DOUBLE_EQ(chart_atof("abc"), 0.0);
    std::setlocale(LC_NUMERIC, before ? before : "C");
}

TEST(ChartSpec, TheChecksComeFirstAndInTheirOrder)
{
    struct row {
        const char* kind;
        const char* separator;
        const char* legend;
        const char* x_axis;
        const char* y_axis;
        int code;
    };
    const row rows[] = {
        {"B", "", "N", "T", "V", 0},                // empty separator: ';'
        {"B", "|", "N", "T", "V", 0},
        {"B", ",", "N", "T", "V", chart_bad_separator},
        {"B", "x", "N", "T", "V", chart_bad_separator},
        {"B", "7", "N", "T", "V", chart_bad_separator},
        {"B", "\n", "N", "T", "V", chart_bad_separator},
        {"X", ";", "N", "T", "V", chart_bad_kind},  // the legend is fine, the kind not
        {"X", ";", "Q", "T", "V", chart_bad_legend},
        {"B", ";", "", "T", "V", chart_bad_legend},
        {"", ";", "B", "T", "V", chart_bad_kind},
        {"P", ";", "R", "Z", "V", chart_bad_x_axis},
        {"L", ";", "T", "T", "", chart_bad_y_axis},
    };
    for (const row& r : rows) {
        chart_spec s = bar_spec();
        s.kind = r.kind;
        s.separator = r.separator;
        s.legend = r.legend;
        s.x_axis = r.x_axis;
        s.y_axis = r.y_axis;
        EXPECT_EQ(chart_validate(s), r.code) << r.kind << r.separator << r.legend << r.x_axis << r.y_axis;
        if (r.code == 0) {
            EXPECT_FALSE(s.separator.empty());
        }
    }
    // The place and the bitmap name are checked by the render, after the letters.
    chart_place place;
    place.row = 1;
    place.column = 1;
    place.height = 0;
    place.width = 5;
    EXPECT_EQ(__chart_render(5, 0, plat::no_window, 0, nullptr, -1, "", 0, place, 100, bar_spec()), chart_bad_place);
    place.height = 3;
    place.row = -1;
    EXPECT_EQ(__chart_render(5, 0, plat::no_window, 0, nullptr, -1, "", 0, place, 100, bar_spec()), chart_bad_place);
    EXPECT_EQ(__chart_render(-1, 1, plat::no_window, 0, nullptr, -1, "   ", 0, place, 100, bar_spec()),
              chart_no_bitmap_name);
    chart_spec bad = bar_spec();
    bad.legend = "X";
    EXPECT_EQ(__chart_render(-1, 1, plat::no_window, 0, nullptr, -1, "   ", 0, place, 100, bad), chart_bad_legend);
}

TEST(ChartSpec, CountsAndValues)
{
    chart_spec s = bar_spec();
    s.series = "";
    s.x_data = "10;20;30";
    s.y_axis = "V";
    s.y_data = "1";
    auto st = parse(s);
    EXPECT_EQ(st->series_count, 1);
    EXPECT_EQ(st->points, 3);
    EXPECT_EQ(st->entries, 3);  // a bar chart of one series colours its points
    EXPECT_EQ(st->y_axis.values[0], (std::vector<double>{1, 0, 0}));

    s.series = "a;b;c";
    s.y_data = "1,2;4,5,6;";
    st = parse(s);
    EXPECT_EQ(st->series_count, 3);
    EXPECT_EQ(st->entries, 3);
    EXPECT_EQ(st->y_axis.values[0], (std::vector<double>{1, 4, 0}));
    EXPECT_EQ(st->y_axis.values[1], (std::vector<double>{2, 5, 0}));
    EXPECT_EQ(st->y_axis.values[2], (std::vector<double>{0, 6, 0}));
    EXPECT_DOUBLE_EQ(st->y_axis.sums[1], 7);
    EXPECT_DOUBLE_EQ(st->y_axis.min_step, 3);  // the smallest step of any series: 1 to 4, 2 to 5
}

TEST(ChartSpec, RangesAndSteps)
{
    struct row {
        const char* axis;
        const char* data;
        double min, max;
        int steps;
    };
    const row rows[] = {
        {"V;n;1;;;;50", "0;40;80", 0, 50, 1},      // maximum kept, minimum from the data
        {"V;n;1;;;;-5", "0;40;80", 0, 80, 1},      // maximum not above the minimum: the data's range
        {"V;n;1;;;-50;150;4", "0;40;80", -50, 150, 4},
        {"V;n;1;;;;;0", "0;40;80", 0, 80, 1},      // 0 steps: one
        {"V;n;1;;;;;-3", "0;40;80", 0, 80, 1},     // fewer than none: one
        {"V;n;1", "7;7;7", 0, 14, 1},              // all equal: a range around them
        {"V;n;1", "0;0;0", -1, 1, 1},
        {"V;n;1", "-4;-4;-4", -8, 0, 1},
    };
    for (const row& r : rows) {
        chart_spec s = bar_spec();
        s.y_axis = r.axis;
        s.y_data = r.data;
        const auto st = parse(s);
        EXPECT_DOUBLE_EQ(st->y_axis.min, r.min) << r.axis << " over " << r.data;
        EXPECT_DOUBLE_EQ(st->y_axis.max, r.max) << r.axis << " over " << r.data;
        EXPECT_EQ(st->y_axis.steps, r.steps) << r.axis;
        EXPECT_EQ(static_cast<int>(st->y_tick_labels.size()), r.steps + 1) << r.axis;
    }
}

TEST(ChartSpec, TickLabelsAndTheZeroTick)
{
    chart_spec s = bar_spec();
    s.y_axis = "V;y;1; EUR;0;-50;150;4";
    auto st = parse(s);
    EXPECT_EQ(st->y_tick_labels, (std::vector<std::string>{"-50 EUR", "0 EUR", "50 EUR", "100 EUR", "150 EUR"}));
    EXPECT_EQ(st->y_axis.zero_tick, 1);
    EXPECT_EQ(st->y_axis.tick_count, 5);
    // Label sides beyond 0..2 mean both sides.
    s.y_axis = "V;n;7";
    EXPECT_EQ(parse(s)->y_axis.label_sides, 2);
    s.y_axis = "V;n;-1";
    EXPECT_EQ(parse(s)->y_axis.label_sides, 2);
    // The horizontal text axis: one label per category.
    ASSERT_EQ(st->x_tick_labels.labels.size(), 3u);
    EXPECT_EQ(st->x_tick_labels.labels[1].pieces, std::vector<std::string>{"b"});
}

TEST(ChartSpec, ValueLabels)
{
    struct row {
        const char* x_axis;
        const char* y_axis;
        const char* label;
    };
    const row rows[] = {
        // vertical value and percentage, no prefix, suffix " EUR": no blank after a suffix
        {"T", "V;n;1;;;;;;y;; EUR;2;y;;1", "12.00 EUR40.0%"},
        {"T;n;1;y", "V;n;1;;;;;;y;;;0", "b 12"},
        {"T;n;1;y", "V;n;1;;;;;;y;=;;0", "b=12"},
        {"T", "V;n;1;;;;;;n;;;;y; Anteil;0", "40% Anteil"},
        {"T", "V;n;1;;;;;;y;ca. ;;1;y;;0", "ca. 12.0 40%"},  // the prefix once, then a blank
    };
    for (const row& r : rows) {
        chart_spec s = bar_spec();
        s.x_axis = r.x_axis;
        s.y_axis = r.y_axis;
        s.y_data = "10;12;8";
        const auto st = parse(s);
        ASSERT_EQ(st->value_labels.labels.size(), 3u) << r.y_axis;
        std::string joined;
        for (const std::string& p : st->value_labels.labels[1].pieces)
            joined += (joined.empty() ? "" : " ") + p;
        EXPECT_EQ(joined, r.label) << r.x_axis << " / " << r.y_axis;
    }
    // No label flag: no value labels.
    EXPECT_FALSE(parse(bar_spec())->value_labels.present());
    // A composition longer than 1023 characters is cut.
    chart_spec s = bar_spec();
    s.y_axis = "V;n;1;;;;;;y;" + std::string(1500, 'p') + ";;0";
    const auto st = parse(s);
    ASSERT_TRUE(st->value_labels.present());
    EXPECT_EQ(st->value_labels.labels[0].pieces[0].size(), 1023u);
    // A percentage of a series without any value is 0.
    s = bar_spec();
    s.y_axis = "V;n;1;;;;;;n;;;;y;;0";
    s.y_data = "0;0;0";
    EXPECT_EQ(parse(s)->value_labels.labels[0].pieces[0], "0%");
}

TEST(ChartSpec, LegendTextsColoursAndThePie)
{
    chart_spec s = bar_spec();
    s.legend = "B";
    s.series = "Arzt;Zahnarzt";
    s.y_data = "1,2;3,4;5,6";
    s.colours = "255,0,0;255,0";
    auto st = parse(s);
    EXPECT_EQ(st->legend_texts, (std::vector<std::string>{"Arzt", "Zahnarzt"}));
    ASSERT_EQ(st->colours.size(), 2u);
    EXPECT_EQ(st->colours[0], plat::make_rgb(255, 0, 0));
    EXPECT_EQ(st->colours[1], chart_palette[1]);  // "255,0" is no colour
    EXPECT_EQ(st->brushes[1], plat::brush::solid(chart_palette[1]));
    // Monochrome: hatches, and for lines black pens with dash patterns.
    s.kind = "L";
    s.appearance = ";;;y";
    st = parse(s);
    EXPECT_TRUE(st->monochrome);
    EXPECT_EQ(st->brushes[0], chart_hatches[0]);
    EXPECT_EQ(st->pen_colours[0], plat::make_rgb(0, 0, 0));
    EXPECT_EQ(st->dashes[1], "d");
    // Monochrome by the colour mode when the appearance leaves it blank.
    s.appearance = "";
    EXPECT_TRUE(parse(s, 2)->monochrome);
    EXPECT_FALSE(parse(s, 1)->monochrome);
    {
        chart_test::fake_canvas two;
        two.colour_count = 2;
        EXPECT_TRUE(__chart_parse(two, 1, 100, 0, s)->monochrome);
    }

    // A pie with its values on the horizontal side: the axes are exchanged.
    chart_spec p = chart_test::spec("P", "V", "1;2*;3", "T", "Arzt;Klinik;Apotheke");
    p.legend = "R";
    st = parse(p);
    EXPECT_EQ(st->y_axis.kind, 'V');
    EXPECT_EQ(st->y_axis.values[0], (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(st->legend_texts, (std::vector<std::string>{"Arzt", "Klinik", "Apotheke"}));
    EXPECT_EQ(st->pulled_out, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(st->entries, 3);
    // A legend of values where no axis holds texts: "%g" of the first series.
    s = bar_spec();
    s.legend = "R";
    s.x_axis = "V";
    s.x_data = "1.5;2;1e7";
    s.y_data = "1;2;3";
    EXPECT_EQ(parse(s)->legend_texts, (std::vector<std::string>{"1.5", "2", "1e+07"}));
}

} // namespace
