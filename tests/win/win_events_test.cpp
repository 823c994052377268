// Raised events, posted call-backs and private messages, and control and
// menu commands turned into key codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/config_settings.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/str_obj.h"
#include "win/caret_place.h"
#include "win/cursor_state.h"
#include "win/keybar_bind.h"
#include "win/keybar_state.h"
#include "win/win_close.h"
#include "win/win_control.h"
#include "win/win_level.h"
#include "win/win_open.h"
#include "win/win_post.h"
#include "win/win_private.h"
#include "win/win_private_msg.h"
#include "win/win_proc_state.h"
#include "win/win_start.h"
#include "tests/support/key_drain.h"

namespace {

using namespace wolm;
using test_support::take_queued_codes_but_switches;

std::vector<int> calls;
std::vector<int> reloads;
std::string check_variable;

// Field controls of the tests: field 300 of level 2 is a button with a
// call-back; field 5 of level 1 a check box.
bool find_control(int id, int low, int high, bool, control_ref* out)
{
    for (int level = low; level <= high; ++level) {
        if (level == 2 && id == key_control_code(2, 300)) {
            *out = control_ref{'B', 2, 300, false, false, [](int arg) { calls.push_back(arg); }, 77, nullptr};
            return true;
        }
        if (level == 1 && id == key_control_code(1, 5)) {
            *out = control_ref{'C', 1, 5, false, false, [](int arg) { calls.push_back(arg); }, 12, nullptr};
            return true;
        }
    }
    return false;
}

class WinEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        ini_settings_reset();
        event_clear_all();
        calls.clear();
        reloads.clear();
        check_variable = "X";
        win_services = win_service_table{};
        win_control_services = win_control_service_table{};
        win_control_services.find = find_control;
        win_control_services.toggle_check = [](const control_ref&) {
            check_variable = check_variable == "X" ? " " : "X";
        };
        ASSERT_EQ(win_start("qz4"), 1);
        win_services.reload_edit_field = [](int level) { reloads.push_back(level); };
        main = levels[0].window;
        window_depth_limit = 50;
        ctl_event_mode = 1;
        field_edit_active = 0;
        plat::activate_window(main);
        plat::test::pump_until_idle();
        key_queue.priority.count = key_queue.main.count = 0;
    }
    void TearDown() override
    {
        __win_drop_posted_callbacks();
        field_edit_active = 0;
        __win_close_all();
        plat::destroy_window(main);
        plat::test::pump_until_idle();
        win_control_services = win_control_service_table{};
        key_queue.priority.count = key_queue.main.count = 0;
    }
    void open_levels(int n)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(__win_open(1, 2, 5, 20, 2, 2, "L", 0), 1);
        plat::test::pump_until_idle();
        key_queue.priority.count = key_queue.main.count = 0;
    }
    plat::Window main = plat::no_window;
};

TEST_F(WinEvents, RaisedEventsRunAndWakeTheFieldEditor)
{
    __win_raise_event(132);  // unregistered, no field edit: nothing at all
    EXPECT_TRUE(take_queued_codes_but_switches().empty());
    field_edit_active = 1;
    __win_raise_event(132);  // unregistered during a field edit: still the wake-up
    EXPECT_EQ(take_queued_codes_but_switches(), std::vector<int>{key_request_redisplay});

    event_handlers[183] = [](int arg) {
        calls.push_back(arg);
        field_edit_active = 0;  // a nested dialogue may change it; it is put back
    };
    event_arguments[183] = 9;
    __win_raise_event(183);
    EXPECT_EQ(calls, std::vector<int>{9});
    EXPECT_EQ(field_edit_active, 1);
    EXPECT_EQ(take_queued_codes_but_switches(), std::vector<int>{key_request_redisplay});
    event_arguments[183] = 0;  // a handler without argument does not fire
    __win_raise_event(183);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(WinEvents, MenuAndControlCommandsBecomeKeyCodes)
{
    open_levels(2);
    struct row {
        int id;
        std::vector<int> codes;
    };
    const row rows[] = {
        {2251, {2251}}, {2000, {2000}}, {1100, {'1'}}, {1103, {'4'}}, {1104, {abort_key}},
        {1110, {'J'}}, {1111, {'N'}}, {1112, {key_up}}, {1120, {' '}},
        {1196 + 4 * 2 + 2, {key_page_down}},  // an arrow button of the current level
    };
    for (const row& r : rows) {
        __win_control_command(main, plat::msg::make_wparam(r.id, 0), 0, 1);
        EXPECT_EQ(take_queued_codes_but_switches(), r.codes) << r.id;
    }
    // A control event of field 300 on level 2 (FF 03 02 FA 32) replaces the
    // control events still queued.
    ctl_event_mode = 0;
    field_edit_active = 1;
    key_push_code(key_control_code(1, 9));
    key_push_code('k');
    __win_control_command(levels[2].window, plat::msg::make_wparam(key_control_code(2, 300), 0), 1, 1);
    EXPECT_EQ(take_queued_codes_but_switches(), (std::vector<int>{'k', 7324}));
}

TEST_F(WinEvents, ButtonClickQueuesOrRunsItsCallBack)
{
    open_levels(2);
    const uintptr_t clicked = plat::msg::make_wparam(key_control_code(2, 300), 0);
    // ctl_event_mode 1 and no field edit: nothing is queued, nothing runs.
    __win_control_command(levels[2].window, clicked, 1, 1);
    plat::test::pump_until_idle();
    EXPECT_TRUE(take_queued_codes_but_switches().empty());
    EXPECT_TRUE(calls.empty());
    // During a field edit the click is a control event for the mask engine.
    field_edit_active = 1;
    __win_control_command(levels[2].window, clicked, 1, 1);
    EXPECT_EQ(take_queued_codes_but_switches(), std::vector<int>{7324});
    // ctl_event_mode 0: the call-back is posted and runs on the next pump;
    // during a field edit the field is shown again with its variable's value.
    ctl_event_mode = 0;
    field_edit_active = 0;
    __win_control_command(levels[2].window, clicked, 1, 1);
    EXPECT_TRUE(calls.empty());
    field_edit_active = 1;
    plat::test::pump_until_idle();
    EXPECT_EQ(calls, std::vector<int>{77});
    EXPECT_EQ(take_queued_codes_but_switches(), std::vector<int>{key_request_redisplay});
    EXPECT_EQ(reloads, std::vector<int>{2});
}

TEST_F(WinEvents, CallBackThatSwitchesTheKeyBarFindsItRestored)
{
    open_levels(2);
    char* key_texts[fk_key_count] = {};
    __fk_set_texts(0, 0, key_texts);
    // The call-back puts the bar into the slot texts of a list window.
    post_callback(wmu::callback_button, 1, {[](int) { __fk_set_texts(1, 0, fkey_slot_texts); }, 0, 0, 2, 300});
    plat::test::pump_until_idle();
    EXPECT_EQ(bar_text_mode, 0);
}

// The call-back's routine may move or hide the caret and change the
// level's mouse cursor; the interrupted field edit goes on with both as
// they were.
TEST_F(WinEvents, CallBackThatMovesTheCaretFindsItBack)
{
    open_levels(1);
    __win_place_caret(2, 5, 1, 1, "abc", 0, 0);
    levels[1].cursor_state = 1;
    auto* record = new callback_record{[](int) {
                                           __win_place_caret(4, 10, 0, 1, "wxyz", 3, 1);
                                           levels[1].cursor_state = 4;
                                       },
                                       0, 0, 1, 300};
    plat::post_message(main, wmu::callback_list, 1, reinterpret_cast<intptr_t>(record));
    plat::test::pump_until_idle();
    const level_caret_state& c = levels[1].caret;
    EXPECT_EQ(c.row, 2);
    EXPECT_EQ(c.column, 5);
    EXPECT_EQ(c.show, 1);
    EXPECT_EQ(c.amount_position, 0);
    EXPECT_EQ(c.date_flag, 0);
    EXPECT_EQ(levels[1].cursor_state, 1);
}

TEST_F(WinEvents, CheckBoxThroughTheCallBackPathToggles)
{
    open_levels(1);
    ctl_event_mode = 0;  // foreign: the call-back path
    __win_control_command(levels[1].window, plat::msg::make_wparam(key_control_code(1, 5), 0), 1, 1);
    EXPECT_EQ(check_variable, " ");
    __win_control_command(levels[1].window, plat::msg::make_wparam(key_control_code(1, 5), 0), 1, 1);
    EXPECT_EQ(check_variable, "X");
    plat::test::pump_until_idle();
    EXPECT_EQ(calls, (std::vector<int>{12, 12}));
}

TEST_F(WinEvents, QueuedCallBacksCanBeDroppedUnrun)
{
    ASSERT_TRUE(post_callback(wmu::callback_list, 3, {[](int arg) { calls.push_back(arg); }, 0, 0, 0, 1}));
    plat::post_message(main, wmu::wake, 0, 0);
    __win_drop_posted_callbacks();
    EXPECT_EQ(plat::posted_count(), 1);
    plat::test::pump_until_idle();
    EXPECT_TRUE(calls.empty());
}

TEST_F(WinEvents, CallBackWithoutMainWindowIsNeitherQueuedNorKept)
{
    const int before = plat::posted_count();
    levels[0].window = plat::no_window;
    const bool posted = post_callback(wmu::callback_list, 3, {[](int arg) { calls.push_back(arg); }, 0, 0, 0, 1});
    levels[0].window = main;
    EXPECT_FALSE(posted);
    EXPECT_EQ(plat::posted_count(), before);
    ASSERT_TRUE(post_callback(wmu::callback_list, 4, {[](int arg) { calls.push_back(arg); }, 0, 0, 0, 1}));
    plat::test::pump_until_idle();
    EXPECT_EQ(calls, std::vector<int>{4});
}

TEST_F(WinEvents, MoveMainAndValueSlot)
{
    win_post_move_main(10, 20, 800, 600);
    EXPECT_EQ(plat::posted_count(), 1);
    // Run just the posted message (the resize it causes would snap the size).
    plat::posted_message m{};
    plat::remove_posted([&m](const plat::posted_message& p) {
        m = p;
        return true;
    });
    plat::send_message(m.window, m.message, m.wparam, m.lparam);
    const plat::rect r = plat::window_rect(main);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.width(), 800);
    EXPECT_EQ(r.height(), 600);

    EXPECT_EQ(plat::send_message(main, wmu::value, 2, 4711), 1);
    EXPECT_EQ(plat::send_message(main, wmu::value, 3, 0), 4711);
    EXPECT_EQ(plat::send_message(main, wmu::value, 7, 0), 1);
}

TEST_F(WinEvents, CommandsBeforeStartUpEndAreIgnored)
{
    main_ready = 0;
    EXPECT_EQ(__win_control_command(main, plat::msg::make_wparam(2251, 0), 0, 1), 0);
    main_ready = 1;
    EXPECT_TRUE(take_queued_codes_but_switches().empty());
}

} // namespace
