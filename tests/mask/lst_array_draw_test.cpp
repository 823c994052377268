// How array lists show their rows on real windows: the header on a level of
// its own, columns as wide as their widest cell, alignment by header and
// cell markers, row colour markers, fixed columns under a horizontal
// offset, and a picture of a two-column list with header and bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "list_fixture.h"
#include "mask/lst_array_draw.h"
#include "runtime/con_colour.h"
#include "runtime/config_settings.h"
#include "win/look_palette.h"

namespace {

using namespace wolm;
using namespace list_test;

using ArrayListDrawing = ListWindows;

// The text item whose text begins with t on a row of a level, or null.
const paint_item* starting_with(int level, int row, const std::string& t)
{
    for (paint_item* i = gr_paint_first(level); i; i = i->next)
        if (i->kind == paint_text && static_cast<int>(i->row) == row && i->text.rfind(t, 0) == 0)
            return i;
    return nullptr;
}

bool rgb_is(const int* rgb, int palette_index)
{
    const palette_entry& p = palette[palette_index & 15];
    return rgb[0] == p.rgb[0] && rgb[1] == p.rgb[1] && rgb[2] == p.rgb[2];
}

TEST_F(ArrayListDrawing, HeaderColumnsAndBar)
{
    rows_array rows({"qz4.ini;Einstellungen", "abrp.dbf;Positionen", "preisz;Preise zeitlich", "scan.dbf;Belege"});
    struct seen_t {
        int header_level = 0, rows_level = 0, role = 0, width1 = 0, width2 = 0;
        std::string header, row2, bar_row;
        bool bar_highlighted = false, other_plain = false;
    } seen;
    keys({key_down});
    look([&] {
        const array_list_state& s = list();
        seen.header_level = s.header_level;
        seen.rows_level = s.rows_level;
        seen.role = levels[s.header_level].list_role;
        seen.width1 = s.layout.width[1];
        seen.width2 = s.layout.width[2];
        seen.header = shown(s.header_level, 1);
        seen.row2 = shown(s.rows_level, 2);
        const paint_item* bar = item_of(s.rows_level, 2, "abrp.dbf");
        const paint_item* plain = item_of(s.rows_level, 1, "qz4.ini");
        seen.bar_highlighted = bar && bar->state.out_highlight == 1;
        seen.other_plain = plain && plain->state.out_highlight == 0;
        picture("array_list_header_bar.png");
    }, key_return);
    list_call c;
    c.header = "Datei;Bezeichnung";
    c.title = "Dateiauswahl";
    EXPECT_EQ(open(rows, c), 2);
    EXPECT_EQ(seen.rows_level, seen.header_level + 1);
    EXPECT_EQ(seen.role, 2);
    EXPECT_EQ(seen.width1, 9);   // "abrp.dbf" + 1
    EXPECT_EQ(seen.width2, 16);  // "Preise zeitlich" + 1
    EXPECT_EQ(seen.header, "Datei|Bezeichnung");
    EXPECT_EQ(seen.row2, "abrp.dbf|Positionen");
    EXPECT_TRUE(seen.bar_highlighted);
    EXPECT_TRUE(seen.other_plain);
}

TEST_F(ArrayListDrawing, AlignmentByHeaderAndCellMarkers)
{
    rows_array rows({"a;12;x", "bb;7;@yy", "ccc;345;z"});
    double amount_right = 0, amount_left = 0, right_cell = 0, centred = 0;
    look([&] {
        const array_list_state& s = list();
        const int level = s.rows_level;
        // Column 2 ("@" in the header) is right-aligned: text ends half a
        // cell before the column's end (columns start at 1 + start).
        const paint_item* twelve = item_of(level, 1, "12");
        const paint_item* seven = item_of(level, 2, "7");
        amount_right = twelve ? twelve->column + lst_measure("12") : 0;
        amount_left = seven ? seven->column + lst_measure("7") : 0;
        // A cell "@" beats the header's centre mark of column 3.
        const paint_item* yy = item_of(level, 2, "yy");
        const paint_item* x = item_of(level, 1, "x");
        right_cell = yy ? yy->column + lst_measure("yy") : 0;
        centred = x ? x->column : 0;
    }, key_escape);
    list_call c;
    c.header = "Art;@Betrag;#Mitte";
    open(rows, c);
    const double end2 = 1 + 4 + 7;  // columns of 4 ("ccc"+1) and 7 ("Betrag"+1)
    EXPECT_DOUBLE_EQ(amount_right, end2 - 0.5);
    EXPECT_DOUBLE_EQ(amount_left, end2 - 0.5);
    const double end3 = end2 + 6;  // "Mitte" + 1
    EXPECT_DOUBLE_EQ(right_cell, end3 - 0.5);
    EXPECT_DOUBLE_EQ(centred, end2 + (6 - lst_measure("x")) / 2);
}

TEST_F(ArrayListDrawing, RowColourMarkers)
{
    ini_settings.gr_standard_color = 0;
    rows_array rows({"\\3Text", "\\-3Text", "Text"});
    const paint_item *full = nullptr, *background = nullptr;
    std::string shown_full;
    int full_attribute = -1;
    int text_rgb[3] = {}, back_rgb[3] = {}, back_only_text[3] = {}, back_only_back[3] = {};
    keys({key_down, key_down});
    look([&] {
        const int level = list().rows_level;
        full = item_of(level, 1, "Text");
        background = item_of(level, 2, "Text");
        shown_full = shown(level, 1);
        if (full) {
            full_attribute = full->state.text_attribute_;
            for (int i = 0; i < 3; ++i) {
                text_rgb[i] = full->state.out_text_rgb[i];
                back_rgb[i] = full->state.out_back_rgb[i];
            }
        }
        if (background)
            for (int i = 0; i < 3; ++i) {
                back_only_text[i] = background->state.out_text_rgb[i];
                back_only_back[i] = background->state.out_back_rgb[i];
            }
    }, key_escape);
    list_call c;
    c.markers = "";
    c.colour_marker = "\\";
    open(rows, c);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(shown_full, "Text");  // the marker is not shown
    EXPECT_EQ(full_attribute, con_attribute(colour_class[3][0], colour_class[3][1]));
    EXPECT_TRUE(rgb_is(text_rgb, colour_class[3][0]));
    EXPECT_TRUE(rgb_is(back_rgb, colour_class[3][1]));
    EXPECT_EQ(back_only_text[0], -1);  // only the background of class 3
    EXPECT_TRUE(rgb_is(back_only_back, colour_class[3][1]));
}

TEST_F(ArrayListDrawing, FixedColumnsStayUnderAHorizontalOffset)
{
    const std::string wide(100, 'w');
    rows_array rows({"F1;F2;drei;ABCDEFGHIJKLMNOPQRSTUVWXYZ;" + wide});
    list_fixed_columns = 2;
    // The paint items die with the list's window: keep what is looked at.
    constexpr double absent = -1;
    double first = absent, second = absent, fourth = absent;
    bool third_drawn = true;
    double boundary = 0;
    auto column_of = [](const paint_item* item) { return item ? item->column : absent; };
    keys({key_right});
    look([&] {
        const array_list_state& s = list();
        const int level = s.rows_level;
        ASSERT_EQ(s.h_offset, 10);
        boundary = 1 + s.layout.start(3);
        first = column_of(item_of(level, 1, "F1"));
        second = column_of(item_of(level, 1, "F2"));
        third_drawn = starting_with(level, 1, "drei") != nullptr;
        fourth = column_of(starting_with(level, 1, "FGH"));
    }, key_escape);
    list_call c;
    c.markers = ";";
    open(rows, c);
    // Widths 3, 3, 5, 27: the fixed columns stay at 1 and 4; column 3 (from
    // 7 - 10) lies wholly left of the scrolling area, which starts at 7;
    // column 4 (from 12 - 10 = 2) loses the characters left of it, A to E.
    EXPECT_DOUBLE_EQ(first, 1.5);
    EXPECT_DOUBLE_EQ(second, 4.5);
    EXPECT_FALSE(third_drawn);
    ASSERT_NE(fourth, absent);
    EXPECT_GE(fourth, boundary);
    EXPECT_LT(fourth, boundary + 1);
}

} // namespace
