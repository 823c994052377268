/*
 * Tests the scroll bars of a window: their range and position, their showing and hiding, and the
 * messages that user actions turn into. The fixture makes a window whose procedure records each
 * scroll message in a list shared by the whole file. Simulated actions put messages in the queue,
 * and the procedure sees them when the pump runs, so a test has to act, pump and then look at the
 * list. The fixture empties the list and resets the destroy switch before each test, since both
 * outlive a single test.
 */
#include "plat/scrollbar.h"

#include <gtest/gtest.h>

#include <vector>

#include "plat/msg.h"
#include "plat/scrollbar_seam.h"
#include "plat/test_seam.h"
#include "plat/window.h"

namespace {

// One scroll message taken apart: the low word of wparam is the action and the high word the thumb
// position.
struct scroll_msg {
    unsigned message;
    int action;
    int thumb;
    intptr_t lparam;
};

std::vector<scroll_msg> seen;
// When set, the procedure destroys its own window on the next scroll message. It is a global
// because a window procedure is a plain function that has no access to the fixture.
bool destroy_on_scroll = false;

intptr_t scroll_proc(plat::Window w, unsigned m, uintptr_t wp, intptr_t lp)
{
    if (m == plat::msg::hscroll || m == plat::msg::vscroll) {
        // Recorded before the window may be destroyed, so the message that causes the destruction
        // is counted too.
        seen.push_back({m, plat::msg::low_word(wp), plat::msg::high_word(wp), lp});
        if (destroy_on_scroll)
            plat::destroy_window(w);
        return 0;
    }
    return plat::default_proc(w, m, wp, lp);
}

class ScrollbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The static makes the registration happen once per process, while SetUp runs for each
        // test.
        static bool registered = plat::register_class("scroll_rec", scroll_proc, 0);
        (void)registered;
        seen.clear();
        destroy_on_scroll = false;
        plat::create_params p;
        p.class_name = "scroll_rec";
        p.style = plat::ws_visible | plat::ws_caption;
        p.x = 50;
        p.y = 50;
        p.width = 300;
        p.height = 200;
        w = plat::create_window(p);
        ASSERT_NE(w, plat::no_window);
    }
    void TearDown() override
    {
        // Some tests have destroyed the window already, so this must also do no harm with a handle
        // that is no longer in use. Pumping afterwards keeps leftover messages out of the next
        // test.
        plat::destroy_window(w);
        plat::test::pump_until_idle();
    }
    plat::Window w = plat::no_window;
};

TEST_F(ScrollbarTest, PositionIsLimitedToRangeLessPage)
{
    // Range 0..109 with a page of 10: the last position is 100.
    ASSERT_TRUE(plat::scrollbar_set_range(w, plat::sb_vertical, 0, 109, 10));
    // The last position is maximum - page + 1, here 109 - 10 + 1 = 100. So 100 is kept, 150 comes
    // back as 100, and -5 is raised to the minimum 0. Setting a value out of range still returns
    // true.
    struct { int set, expected; } cases[] = {{40, 40}, {100, 100}, {150, 100}, {-5, 0}};
    for (auto c : cases) {
        ASSERT_TRUE(plat::scrollbar_set_position(w, plat::sb_vertical, c.set));
        EXPECT_EQ(plat::scrollbar_info(w, plat::sb_vertical).position, c.expected) << c.set;
    }
    const plat::scroll_info info = plat::scrollbar_info(w, plat::sb_vertical);
    EXPECT_EQ(info.minimum, 0);
    EXPECT_EQ(info.maximum, 109);
    EXPECT_EQ(info.page, 10);

    // A smaller range pulls the position in; page 0 counts as 1.
    plat::scrollbar_set_position(w, plat::sb_vertical, 100);
    // With the page counted as 1 the last position is 20 - 1 + 1 = 20, which pulls the old 100
    // down to 20.
    ASSERT_TRUE(plat::scrollbar_set_range(w, plat::sb_vertical, 5, 20, 0));
    EXPECT_EQ(plat::scrollbar_info(w, plat::sb_vertical).position, 20);
    // A maximum below the minimum is taken as the minimum.
    ASSERT_TRUE(plat::scrollbar_set_range(w, plat::sb_vertical, 7, 3, 4));
    EXPECT_EQ(plat::scrollbar_info(w, plat::sb_vertical).maximum, 7);
    EXPECT_EQ(plat::scrollbar_info(w, plat::sb_vertical).position, 7);
    // The other bar is independent.
    EXPECT_EQ(plat::scrollbar_info(w, plat::sb_horizontal).maximum, 0);
}

TEST_F(ScrollbarTest, ShowHideAndMissingWindows)
{
    EXPECT_FALSE(plat::scrollbar_shown(w, plat::sb_horizontal));
    ASSERT_TRUE(plat::scrollbar_show(w, plat::sb_horizontal, true));
    EXPECT_TRUE(plat::scrollbar_shown(w, plat::sb_horizontal));
    EXPECT_FALSE(plat::scrollbar_shown(w, plat::sb_vertical));
    ASSERT_TRUE(plat::scrollbar_show(w, plat::sb_vertical, true));
    ASSERT_TRUE(plat::scrollbar_show(w, plat::sb_horizontal, false));
    EXPECT_FALSE(plat::scrollbar_shown(w, plat::sb_horizontal));
    EXPECT_TRUE(plat::scrollbar_shown(w, plat::sb_vertical));
    // Showing a bar leaves the client area to the procedure as before.
    EXPECT_EQ(plat::client_width(w), 300);

    plat::scrollbar_set_range(w, plat::sb_vertical, 0, 50, 5);
    // From here on w is a handle without a window. The calls that change something return false,
    // and the query returns a maximum of 0 instead of the 50 set just before.
    plat::destroy_window(w);
    plat::test::pump_until_idle();
    EXPECT_FALSE(plat::scrollbar_show(w, plat::sb_vertical, true));
    EXPECT_FALSE(plat::scrollbar_shown(w, plat::sb_vertical));
    EXPECT_FALSE(plat::scrollbar_set_range(w, plat::sb_vertical, 0, 10, 1));
    EXPECT_FALSE(plat::scrollbar_set_position(w, plat::sb_vertical, 1));
    EXPECT_EQ(plat::scrollbar_info(w, plat::sb_vertical).maximum, 0);
}

TEST_F(ScrollbarTest, UserActionsBecomeMessagesAndLeaveThePositionToTheProcedure)
{
    plat::scrollbar_set_range(w, plat::sb_vertical, 0, 109, 10);
    plat::scrollbar_set_position(w, plat::sb_vertical, 50);
    plat::scrollbar_show(w, plat::sb_vertical, true);
    plat::scrollbar_set_range(w, plat::sb_horizontal, 0, 20, 5);
    plat::scrollbar_show(w, plat::sb_horizontal, true);

    using namespace plat::msg;
    ASSERT_TRUE(plat::test::scroll_action(w, plat::sb_vertical, sb_line_down));
    ASSERT_TRUE(plat::test::scroll_action(w, plat::sb_vertical, sb_line_up));
    // Line and page actions move nothing by themselves. The procedure here only records, so the
    // vertical position is still 50 at the end; a real procedure has to set the new position
    // itself.
    ASSERT_TRUE(plat::test::scroll_action(w, plat::sb_vertical, sb_page_down));
    ASSERT_TRUE(plat::test::scroll_action(w, plat::sb_horizontal, sb_page_up));
    EXPECT_TRUE(seen.empty());  // delivered by the pump, not from inside the bar
    plat::test::pump_until_idle();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].message, vscroll);
    EXPECT_EQ(seen[0].action, sb_line_down);
    EXPECT_EQ(seen[1].action, sb_line_up);
    EXPECT_EQ(seen[2].action, sb_page_down);
    EXPECT_EQ(seen[3].message, hscroll);
    EXPECT_EQ(seen[3].action, sb_page_up);
    for (const auto& s : seen)
        EXPECT_EQ(s.lparam, 0);
    EXPECT_EQ(plat::scrollbar_info(w, plat::sb_vertical).position, 50);
    EXPECT_EQ(plat::scrollbar_info(w, plat::sb_horizontal).position, 0);

    // Dragging: the thumb follows, tracking then the final position.
    seen.clear();
    ASSERT_TRUE(plat::test::scroll_action(w, plat::sb_vertical, sb_thumb_track, 70));
    // Letting go at 80 after tracking at 70 gives two messages, a last track to 80 and then the
    // final position. That makes three in all, and the bar stands at 80 although the procedure
    // never set it.
    ASSERT_TRUE(plat::test::scroll_action(w, plat::sb_vertical, sb_thumb_position, 80));
    plat::test::pump_until_idle();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].action, sb_thumb_track);
    EXPECT_EQ(seen[0].thumb, 70);
    EXPECT_EQ(seen[1].action, sb_thumb_track);
    EXPECT_EQ(seen[1].thumb, 80);
    EXPECT_EQ(seen[2].action, sb_thumb_position);
    EXPECT_EQ(seen[2].thumb, 80);
    EXPECT_EQ(plat::scrollbar_info(w, plat::sb_vertical).position, 80);

    // A hidden bar takes no actions.
    plat::scrollbar_show(w, plat::sb_horizontal, false);
    EXPECT_FALSE(plat::test::scroll_action(w, plat::sb_horizontal, sb_line_down));
}

TEST_F(ScrollbarTest, ProcedureMayDestroyItsWindowWhileScrolling)
{
    plat::scrollbar_set_range(w, plat::sb_vertical, 0, 30, 3);
    plat::scrollbar_show(w, plat::sb_vertical, true);
    destroy_on_scroll = true;
    // Both actions are accepted because the window still exists while they are queued. It
    // disappears when the pump delivers the first message, and the pump must then drop the second
    // instead of calling the procedure for a dead window.
    ASSERT_TRUE(plat::test::scroll_action(w, plat::sb_vertical, plat::msg::sb_line_down));
    ASSERT_TRUE(plat::test::scroll_action(w, plat::sb_vertical, plat::msg::sb_page_down));
    plat::test::pump_until_idle();
    EXPECT_FALSE(plat::window_exists(w));
    EXPECT_EQ(seen.size(), 1u);  // the second message found no window
}

} // namespace
