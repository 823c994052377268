// The mouse cursor per window level: the hourglass while the program works
// after a key (when the setting asks for it), the arrow while it waits for
// one, the drag cursor during a drag, and the list windows' cursor timer
// stopped by every reset.
#include <gtest/gtest.h>

#include "plat/cursor_shape.h"
#include "plat/test_seam.h"
#include "plat/timer.h"
#include "plat/window.h"
#include "runtime/busy_work.h"
#include "runtime/config_settings.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/str_obj.h"
#include "win/cursor_state.h"
#include "win/util_cursor.h"
#include "win/win_close.h"
#include "win/win_level.h"
#include "win/win_main_proc.h"
#include "win/win_start.h"

namespace {

using namespace wolm;
using plat::cursor_shape;

class CursorState : public ::testing::Test {
protected:
    plat::Window main = plat::no_window;
    void SetUp() override
    {
        str_pool_init();
        ini_settings_reset();
        key_queue.priority.count = key_queue.main.count = 0;
        ASSERT_EQ(win_start("qz4"), 1);
        main = levels[0].window;
    }
    void TearDown() override
    {
        wait_cursor_setting = 0;
        __win_set_cursor_shape(1);
        __win_close_all();
        plat::destroy_window(levels[0].window);
        plat::test::pump_until_idle();
        key_queue.priority.count = key_queue.main.count = 0;
    }
};

TEST_F(CursorState, ResetByTypeLevelAndState)
{
    struct reset_case {
        level_kind kind;  // of the current level
        int state;       // the level's state before
        int wait_setting;
        int shape_before;
        int type;
        cursor_shape shown;
        int state_after;
    } cases[] = {
        {level_kind::ordinary, 0, 0, 1, 4, cursor_shape::drag, 4},   // a drag starts
        {level_kind::ordinary, 4, 0, 3, 3, cursor_shape::arrow, 4},  // type 3: the arrow, the state stays
        {level_kind::common_dialog, 0, 1, 2, 0, cursor_shape::arrow, 0},  // a common dialog shows the arrow
        {level_kind::common_dialog, 1, 1, 3, 4, cursor_shape::drag, 4},   // but a drag is a drag everywhere
        {level_kind::ordinary, 0, 1, 2, 1, cursor_shape::arrow, 1},  // waiting for a key
        {level_kind::ordinary, 1, 1, 1, 0, cursor_shape::wait, 0},   // working, with the hourglass setting
        {level_kind::ordinary, 1, 0, 1, 0, cursor_shape::arrow, 0},  // working, the cursor left as it is
        {level_kind::ordinary, 1, 1, 3, 2, cursor_shape::drag, 1},   // type 2 sets no arrow for a waiting level
        {level_kind::ordinary, 4, 0, 1, 2, cursor_shape::drag, 4},   // the drag cursor comes back
        {level_kind::ordinary, 0, 1, 1, 5, cursor_shape::wait, 0},   // other types keep the state and show it
    };
    for (const reset_case& c : cases) {
        levels[0].kind = c.kind;
        levels[0].cursor_state = c.state;
        wait_cursor_setting = c.wait_setting;
        __win_set_cursor_shape(c.shape_before);
        plat::set_timer(main, timer_list_cursor, 60000);
        EXPECT_EQ(__win_reset_cursor(c.type), 1);
        EXPECT_EQ(plat::shown_cursor_shape(), c.shown) << "type " << c.type << ", state " << c.state;
        EXPECT_EQ(levels[0].cursor_state, c.state_after) << "type " << c.type << ", state " << c.state;
        // Every reset ends the list windows' cursor timer.
        EXPECT_FALSE(plat::kill_timer(main, timer_list_cursor)) << "type " << c.type;
    }
    levels[0].kind = level_kind::ordinary;
}

// The key wait shows the arrow while it waits and, once a key is taken,
// marks the level as working: the hourglass shows until the next wait.
TEST_F(CursorState, KeyWaitsSwitchTheStateOfTheLevel)
{
    wait_cursor_setting = 1;
    levels[0].cursor_state = 4;
    // Offscreen the window may hold no focus: an inactive program takes the
    // key whatever has the focus.
    const int active = app_active;
    app_active = 0;
    key_push_code('a');
    const str_obj* key = __key_get_string();
    ASSERT_EQ(key->len, 1);
    EXPECT_EQ(key->data[0], 'a');
    EXPECT_EQ(levels[0].cursor_state, 0);
    EXPECT_EQ(plat::shown_cursor_shape(), cursor_shape::wait);
    app_active = active;
}

// A long action shows the hourglass from its start (also when the program
// leaves the cursor alone otherwise), the arrow while it waits for a key
// inside, the hourglass again once the key is taken, and the arrow and the
// setting as before when the outermost action ends.
TEST_F(CursorState, LongActionsShowTheHourglassUntilTheyEnd)
{
    const int active = app_active;
    app_active = 0;
    levels[0].cursor_state = 0;
    ASSERT_EQ(wait_cursor_setting, 0);
    {
        const busy_work outer;
        EXPECT_EQ(plat::shown_cursor_shape(), cursor_shape::wait);
        {
            const busy_work inner;
            key_push_code('a');
            key_hooks.reset_cursor(1);  // as the key wait does before it waits
            EXPECT_EQ(plat::shown_cursor_shape(), cursor_shape::arrow);
            __key_get_string();
            EXPECT_EQ(plat::shown_cursor_shape(), cursor_shape::wait);
        }
        EXPECT_EQ(plat::shown_cursor_shape(), cursor_shape::wait) << "the outer action still runs";
        busy_tick();
    }
    EXPECT_EQ(plat::shown_cursor_shape(), cursor_shape::arrow);
    EXPECT_EQ(wait_cursor_setting, 0);
    EXPECT_EQ(busy_depth(), 0);
    app_active = active;
}

} // namespace
