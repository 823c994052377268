// The character screen with a recording drawing side: LOCATE clamping,
// PRINT fitting, wrapping and scrolling, CLS titles, SCREEN and colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/print_target.h"
#include "runtime/str_obj.h"

namespace {

struct printed {
    double row, column;
    std::string text;
    bool title;
};
// The hooks are lambdas without captures, so what they record lives at namespace scope, and SetUp
// empties it before each test.
std::vector<printed> items;
std::vector<std::vector<int>> scrolls;
int clears = 0;
// The level_info hook returns this as it stands at the moment of the call, so a test changes the
// geometry just by changing fields, without installing the hooks again.
wolm::con_level_info level;

class ConScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        wolm::str_pool_init();
        wolm::con_screen_reset();
        wolm::con_colours_reset();
        items.clear();
        scrolls.clear();
        clears = 0;
        level = wolm::con_level_info{};
        level.level = 2;
        // The usual level is 10 rows by 40 columns, small enough that a few characters reach the
        // last row and column.
        level.rows = level.level_rows = 10;
        level.cols = level.level_cols = 40;
        wolm::con_hooks h;
        h.level_info = [] { return level; };
        h.print_at = [](double r, double c, const char* t, int32_t n) { items.push_back({r, c, std::string(t, n), false}); };
        h.print_title = [](double r, double c, const char* t, int32_t n) { items.push_back({r, c, std::string(t, n), true}); };
        h.scroll = [](int n, int a, int b, int d, int e, int down) { scrolls.push_back({n, a, b, d, e, down}); };
        h.clear_window = [] { ++clears; };
        wolm::con_set_hooks(&h);
    }
    void TearDown() override { wolm::con_set_hooks(nullptr); }
    static void print(const std::string& s) { wolm::__con_print(s.data(), static_cast<int32_t>(s.size())); }
};

TEST_F(ConScreen, LocateClampsToLevelAndScreen)
{
    // Level 0 is limited to 24 by 80 and level 2 to its own 10 by 40: the request 99,200 becomes
    // 24,80 on the first and 10,40 on the second. Zero and negative values become 1.
    struct case_ {
        int level, row, col, want_row, want_col;
    } cases[] = {
        {0, 0, 0, 1, 1}, {0, 99, 200, 24, 80}, {0, -5, 50, 1, 50},
        {2, 99, 200, 10, 40}, {2, 5, 0, 5, 1},
    };
    for (const case_& c : cases) {
        level.level = c.level;
        wolm::__con_locate(c.row, c.col, 1);
        EXPECT_EQ(wolm::con_row, c.want_row) << c.row << "," << c.col << " on level " << c.level;
        EXPECT_EQ(wolm::con_col, c.want_col) << c.row << "," << c.col << " on level " << c.level;
    }
    level.level = 2;
    level.embedded = 1;
    // Only level_rows grows to 40; level.rows stays 10. Row 30 is kept although it lies beyond
    // both that and the 24 rows of the main grid.
    level.level_rows = 40;
    wolm::__con_locate(30, 1, 0);
    EXPECT_EQ(wolm::con_row, 30);  // an embedded level is not limited to the screen's rows
}

TEST_F(ConScreen, PrintThatFitsLeavesTheCursorAfterIt)
{
    wolm::__con_locate(3, 5, 0);
    print("Beihilfe");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].row, 3);
    EXPECT_EQ(items[0].column, 5);
    // Eight characters from column 5 fill columns 5 to 12, which leaves the cursor at 13.
    EXPECT_EQ(wolm::con_col, 13);
    EXPECT_EQ(wolm::con_row, 3);
}

TEST_F(ConScreen, LongTextWrapsIntoColumnOneAndScrollsAtTheLastRow)
{
    wolm::__con_locate(10, 31, 0);
    print("0123456789ABCDEFGHIJ");  // 10 fit in row 10, the rest goes to the next row
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "0123456789");
    EXPECT_EQ(items[1].text, "ABCDEFGHIJ");
    EXPECT_EQ(items[1].column, 1);
    EXPECT_EQ(items[1].row, 10);  // the last row stays the last row
    ASSERT_EQ(scrolls.size(), 1u);
    // One line is scrolled over rows 0 to 9 and columns 0 to 39. The hook counts from 0 while
    // LOCATE counts from 1, and the final 0 says that the text does not move down.
    EXPECT_EQ(scrolls[0], (std::vector<int>{1, 0, 9, 0, 39, 0}));
    EXPECT_EQ(wolm::con_col, 11);

    // A text longer than two rows.
    items.clear();
    wolm::__con_locate(2, 35, 0);
    print(std::string(100, 'x'));
    // Columns 35 to 40 take 6 characters, two full rows take 40 each and 14 remain: 6 + 40 + 40 +
    // 14 = 100. Starting in row 2, the text ends in row 5 with the cursor at column 15.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text.size(), 6u);
    EXPECT_EQ(items[1].text.size(), 40u);
    EXPECT_EQ(items[2].text.size(), 40u);
    EXPECT_EQ(items[3].text.size(), 14u);
    EXPECT_EQ(wolm::con_row, 5);
    EXPECT_EQ(wolm::con_col, 15);
}

TEST_F(ConScreen, LoneLineFeedAtTheLastRowScrollsAndKeepsTheRow)
{
    wolm::__con_locate(10, 7, 0);
    print("\n");
    EXPECT_EQ(wolm::con_row, 10);
    EXPECT_EQ(wolm::con_col, 1);
    EXPECT_EQ(scrolls.size(), 1u);
    EXPECT_TRUE(items.empty());
    // Away from the last row a line feed only moves the cursor, so the number of scrolls stays at
    // 1.
    wolm::__con_locate(4, 7, 0);
    print("\n");
    EXPECT_EQ(wolm::con_row, 5);
    EXPECT_EQ(scrolls.size(), 1u);
}

TEST_F(ConScreen, MainGridPutsTextThatFitsAsOneItem)
{
    // On the main grid the text may end exactly at the right edge, where the cursor would stand at
    // 81. It is held at 80, so the next text starts in column 80 and has room for one character
    // only.
    level.level = 0;
    level.rows = 24;
    level.cols = 80;
    wolm::__con_locate(1, 75, 0);
    print("abcdef");  // 75 + 6 = 81 fits W + 1
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(wolm::con_col, 80);  // LOCATE keeps the cursor on the screen
    print("gh");  // does not fit: "g" fills the row, "h" goes to the next one
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].text, "g");
    EXPECT_EQ(items[1].column, 80);
    EXPECT_EQ(items[2].text, "h");
    EXPECT_EQ(items[2].row, 2);
    EXPECT_EQ(items[2].column, 1);
    EXPECT_EQ(wolm::con_row, 2);
    EXPECT_EQ(wolm::con_col, 2);
}

TEST_F(ConScreen, ClsWithALongTitleShowsFiftySixCharactersFromColumnTwelve)
{
    level.cols = level.level_cols = 80;
    const std::string title(70, 'T');
    wolm::__con_cls(wolm::__str_temp(title.c_str()), 1, 0);
    EXPECT_EQ(clears, 1);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].title);
    // The title is cut to 56 characters and gets a blank on each side. Its column is 12, not the
    // (80 - 58) / 2 = 11 that centring would give; the short title below does follow that formula,
    // with (80 - 8) / 2 = 36.
    EXPECT_EQ(items[0].text, " " + std::string(56, 'T') + " ");
    EXPECT_EQ(items[0].row, 2);
    EXPECT_EQ(items[0].column, 12);
    EXPECT_EQ(wolm::con_title_shown, 1);
    EXPECT_EQ(wolm::con_foreground, wolm::colour_class[5][0]);

    items.clear();
    wolm::__con_cls(wolm::__str_temp("Belege"), 1, 0);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].column, (80 - 8) / 2);
    wolm::__con_cls(wolm::__str_temp(""), 1, 0);
    EXPECT_EQ(wolm::con_title_shown, 0);
}

TEST_F(ConScreen, Screen99FirstSetsTheSizeThenClears)
{
    wolm::con_set_screen_mode(99);
    EXPECT_EQ(clears, 0);
    wolm::con_set_screen_mode(99);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(wolm::con_row, 1);
    EXPECT_EQ(wolm::con_col, 1);
}

TEST_F(ConScreen, ColoursQueriesAndNormalising)
{
    wolm::__con_color(26, 1);
    EXPECT_EQ(wolm::__con_query_color(1), 10);
    EXPECT_EQ(wolm::__con_query_color(2), 1);
    // Background 1 counts as 16, the foreground keeps 10 of its 26, and the 16 taken from it turns
    // into the 128 of the attribute. The sum is 154.
    EXPECT_EQ(wolm::text_attribute, 16 + 10 + 128);
    wolm::__con_color_class(4);
    EXPECT_EQ(wolm::__con_query_color(0), 4);  // classes 3 and 4 are both 0/7; 4 is asked before 3
    wolm::__con_color(5, 5);
    EXPECT_EQ(wolm::__con_query_color(0), 1);  // no class has the pair
    int fg = 0, bg = 0;
    // Values out of range are replaced so that text stays visible. Foreground 40 with background 9
    // gives 7 on 0; a bad background behind foreground 0 becomes 7, and a bad foreground on
    // background 7 becomes 0. Foreground 31 is still accepted.
    struct case_ {
        int fg, bg, want_fg, want_bg;
    } cases[] = {{40, 9, 7, 0}, {3, 12, 3, 0}, {0, 12, 0, 7}, {31, 7, 31, 7}, {-1, 7, 0, 7}};
    for (const case_& c : cases) {
        wolm::__con_normalize_colors(&fg, &bg, c.fg, c.bg);
        EXPECT_EQ(fg, c.want_fg) << c.fg << "," << c.bg;
        EXPECT_EQ(bg, c.want_bg) << c.fg << "," << c.bg;
    }
}

TEST_F(ConScreen, PrintTargetReachesTheScreen)
{
    wolm::print_target_ops ops{};
    wolm::con_fill_print_target(ops);
    wolm::__con_locate(2, 3, 0);
    ops.screen_print("ab", 2);
    // Two characters from column 3 leave the cursor at 5, so the print target reports the screen's
    // own cursor and keeps no second count.
    EXPECT_EQ(ops.screen_column(), 5);
    ops.screen_line_end();
    EXPECT_EQ(wolm::con_row, 3);
    EXPECT_EQ(ops.screen_column(), 1);
}

} // namespace
