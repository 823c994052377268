/*
 * Checks how a window's scroll bars are set, first one bar at a time with __win_set_scrollbar(),
 * then both at once for a level with win_level_scrollbars(). The tests run on a bare window with
 * default message handling and read the outcome back through the platform's scroll bar queries.
 * The level tests put that window into the global levels table and set the list_ globals by hand,
 * so these are put back after each test.
 */
#include "win/win_scrollbar.h"
#include "win/win_scrollbar_level.h"

#include <gtest/gtest.h>

#include "plat/scrollbar.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "win/win_level.h"

namespace {

intptr_t plain_proc(plat::Window w, unsigned m, uintptr_t wp, intptr_t lp)
{
    return plat::default_proc(w, m, wp, lp);
}

class WinScrollbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static bool registered = plat::register_class("win_scrollbar_test", plain_proc, 0);
        (void)registered;
        plat::create_params p;
        p.class_name = "win_scrollbar_test";
        p.style = plat::ws_visible;
        p.width = 320;
        p.height = 240;
        w = plat::create_window(p);
        ASSERT_NE(w, plat::no_window);
    }
    void TearDown() override
    {
        plat::destroy_window(w);
        plat::test::pump_until_idle();
    }
    plat::Window w = plat::no_window;
};

// A bar can be moved no further than its range end less the page plus 1, so the end is set to
// maximum + page - 1: with 100 and 20 that is 119, and 119 - 20 + 1 gives back 100. Without a page
// the end is the maximum itself, 7 in the last case. A position outside the limits is brought to
// the nearer one: 9 becomes 7, and -3 becomes 0.
TEST_F(WinScrollbarTest, ShowsRangeEndingOnePageAfterTheMaximum)
{
    struct {
        int bar, page, minimum, maximum, position;
        plat::scroll_bar which;
        int range_end, expected_position;
    } cases[] = {
        {1, 20, 1, 100, 1, plat::sb_vertical, 119, 1},      // ordinary window, 20 rows
        {0, 60, 1, 100, 1, plat::sb_horizontal, 159, 1},    // ordinary window, 60 columns
        {0, 40, 0, 35, 0, plat::sb_horizontal, 74, 0},      // list wider than its window
        {1, 12, 0, 7, 9, plat::sb_vertical, 18, 7},         // position past the maximum
        {1, 0, 0, 7, -3, plat::sb_vertical, 7, 0},          // no page, position below the minimum
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wolm::__win_set_scrollbar(w, c.bar, c.page, c.minimum, c.maximum, c.position), 1);
        EXPECT_TRUE(plat::scrollbar_shown(w, c.which)) << c.range_end;
        const plat::scroll_info info = plat::scrollbar_info(w, c.which);
        EXPECT_EQ(info.minimum, c.minimum);
        EXPECT_EQ(info.maximum, c.range_end);
        EXPECT_EQ(info.page, c.page);
        EXPECT_EQ(info.position, c.expected_position) << c.range_end;
    }
}

TEST_F(WinScrollbarTest, KeepsPositionOnMinusOneAndHidesEmptyRange)
{
    wolm::__win_set_scrollbar(w, 1, 10, 0, 50, 40);
    // A position of -1 asks for the current one, so 40 survives the change from 0..50 to 0..60.
    wolm::__win_set_scrollbar(w, 1, 10, 0, 60, -1);
    EXPECT_EQ(plat::scrollbar_info(w, plat::sb_vertical).position, 40);
    // A shorter range takes the kept position to its new end.
    wolm::__win_set_scrollbar(w, 1, 10, 0, 30, -1);
    EXPECT_EQ(plat::scrollbar_info(w, plat::sb_vertical).position, 30);
    EXPECT_TRUE(plat::scrollbar_shown(w, plat::sb_vertical));

    // Minimum not below maximum: the bar goes away, the other one stays.
    wolm::__win_set_scrollbar(w, 0, 5, 0, 20, 0);
    // The range 0..0 has nowhere to scroll to; hiding the bar still returns 1.
    EXPECT_EQ(wolm::__win_set_scrollbar(w, 1, 10, 0, 0, 0), 1);
    EXPECT_FALSE(plat::scrollbar_shown(w, plat::sb_vertical));
    EXPECT_TRUE(plat::scrollbar_shown(w, plat::sb_horizontal));
    wolm::__win_set_scrollbar(w, 0, 5, 9, 3, 0);
    EXPECT_FALSE(plat::scrollbar_shown(w, plat::sb_horizontal));

    // A large maximum does not wrap the range end around.
    wolm::__win_set_scrollbar(w, 1, 100, 0, 2147483600, 5);
    // 2147483600 + 100 - 1 would be 52 more than an int can hold, so the end stops at the largest
    // int.
    EXPECT_EQ(plat::scrollbar_info(w, plat::sb_vertical).maximum, 2147483647);

    // Unknown bars and missing windows are ignored.
    EXPECT_EQ(wolm::__win_set_scrollbar(w, 2, 10, 0, 50, 0), 1);
    plat::destroy_window(w);
    EXPECT_EQ(wolm::__win_set_scrollbar(w, 1, 10, 0, 50, 0), 1);
    EXPECT_FALSE(plat::scrollbar_shown(w, plat::sb_vertical));
}

// The bars a new level window starts with, from the open parameters.
class LevelScrollbarTest : public WinScrollbarTest {
protected:
    void SetUp() override
    {
        WinScrollbarTest::SetUp();
        win_level_window = wolm::levels[level].window;
        wolm::levels[level].window = w;
        wolm::levels[level].visible_cols = 40;
    }
    void TearDown() override
    {
        // The slot gets its former window back before the base class destroys w, so that levels
        // does not keep a destroyed window.
        wolm::levels[level].window = win_level_window;
        wolm::list_open_kind = 0;
        wolm::list_vscroll_range = 0;
        wolm::list_visible_rows = 0;
        wolm::list_total_cols = 0;
        WinScrollbarTest::TearDown();
    }
    bool shown(plat::scroll_bar bar) { return plat::scrollbar_shown(w, bar); }
    static constexpr int level = 3;
    plat::Window win_level_window = plat::no_window;
};

TEST_F(LevelScrollbarTest, OrdinaryWindowBarsFollowTheScrollBarArgument)
{
    // The argument is a pair of bits: 1 asks for the horizontal bar, 2 for the vertical one, 3 for
    // both.
    struct { int arg; bool vertical, horizontal; } cases[] = {{0, false, false}, {1, false, true}, {2, true, false}, {3, true, true}};
    for (const auto& c : cases) {
        // Both bars are hidden first, so one left over from the previous case cannot pass for a
        // new one.
        plat::scrollbar_show(w, plat::sb_vertical, false);
        plat::scrollbar_show(w, plat::sb_horizontal, false);
        EXPECT_EQ(wolm::win_level_scrollbars(level, 12.5, 40.0, c.arg), 1);
        EXPECT_EQ(shown(plat::sb_vertical), c.vertical) << c.arg;
        EXPECT_EQ(shown(plat::sb_horizontal), c.horizontal) << c.arg;
    }
    // The values read from here on are those of the last case, where both bars are set; 12.5 rows
    // give a page of 12.
    const plat::scroll_info v = plat::scrollbar_info(w, plat::sb_vertical);
    EXPECT_EQ(v.page, 12);
    EXPECT_EQ(v.minimum, 1);
    EXPECT_EQ(v.maximum, 100 + 12 - 1);
    EXPECT_EQ(v.position, 1);
    const plat::scroll_info h = plat::scrollbar_info(w, plat::sb_horizontal);
    EXPECT_EQ(h.page, 40);
    EXPECT_EQ(h.maximum, 100 + 40 - 1);
    EXPECT_EQ(h.position, 1);
}

TEST_F(LevelScrollbarTest, ListWindowsGetBarsForWhatDoesNotFit)
{
    // Array list, 60 columns in a 40-column window, 30 more rows than shown.
    wolm::list_open_kind = 2;
    // For a list the limits start at 0: a range of 31 gives a vertical maximum of 30, and 60
    // columns less the 40 shown give a horizontal maximum of 20. The vertical page is
    // list_visible_rows, 8, not the 9 passed in.
    wolm::list_vscroll_range = 31;
    wolm::list_visible_rows = 8;
    wolm::list_total_cols = 60;
    wolm::win_level_scrollbars(level, 9, 40, 3);  // the argument is for ordinary windows only
    ASSERT_TRUE(shown(plat::sb_horizontal));
    plat::scroll_info h = plat::scrollbar_info(w, plat::sb_horizontal);
    EXPECT_EQ(h.page, 40);
    EXPECT_EQ(h.minimum, 0);
    EXPECT_EQ(h.maximum, 20 + 40 - 1);
    EXPECT_EQ(h.position, 0);
    ASSERT_TRUE(shown(plat::sb_vertical));
    plat::scroll_info v = plat::scrollbar_info(w, plat::sb_vertical);
    EXPECT_EQ(v.page, 8);
    EXPECT_EQ(v.maximum, 30 + 8 - 1);
    EXPECT_EQ(v.position, 0);

    // A browse list that fits: no bars (its scroll buttons are elsewhere).
    plat::scrollbar_show(w, plat::sb_vertical, false);
    plat::scrollbar_show(w, plat::sb_horizontal, false);
    wolm::list_open_kind = 1;
    // A range of 5 brings no vertical bar for this kind of list, and 40 columns in 40 leave
    // nothing to scroll sideways.
    wolm::list_vscroll_range = 5;
    wolm::list_total_cols = 40;
    wolm::win_level_scrollbars(level, 9, 40, 0);
    EXPECT_FALSE(shown(plat::sb_horizontal));
    EXPECT_FALSE(shown(plat::sb_vertical));

    // No window on the level: nothing happens.
    wolm::levels[level].window = plat::no_window;
    EXPECT_EQ(wolm::win_level_scrollbars(level, 9, 40, 3), 1);
}

} // namespace
