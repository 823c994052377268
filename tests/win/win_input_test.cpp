// Keys and mouse on the main window and level windows become key codes,
// events and posted messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "plat/key_state.h"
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
#include "runtime/sys_fatal.h"
#include "win/win_close.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_control.h"
#include "win/win_ctl_node.h"
#include "win/field_kind.h"
#include "win/win_private_msg.h"
#include "plat/control.h"
#include "win/util_grid.h"
#include "win/win_main_proc.h"
#include "win/win_mouse.h"
#include "win/win_open.h"
#include "win/win_post.h"
#include "win/win_proc_state.h"
#include "win/win_start.h"
#include "tests/support/key_drain.h"
#include "tests/support/offscreen_screen.h"

namespace {

// The main window fits its grid in readable cells on a screen of this size
// (on one of 800 x 600 it scrolls over the grid).
const bool on_a_large_screen = test_support::whole_program_on_screen("1280x1024");

using namespace wolm;
using test_support::take_queued_codes_but_switches;

std::vector<int> events_seen;
int config_runs = 0;
int app_end_answer = 0;
std::vector<int> app_end_calls;
std::vector<int> exits;

class WinInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        ini_settings_reset();
        event_clear_all();
        events_seen.clear();
        app_end_calls.clear();
        exits.clear();
        config_runs = 0;
        win_services = win_service_table{};
        win_services.config_dialog = [] { ++config_runs; };
        sys_set_app_end([](int mode) {
            app_end_calls.push_back(mode);
            return app_end_answer;
        });
        win_set_process_exit([](int code) { exits.push_back(code); });
        ASSERT_EQ(win_start("qz4"), 1);
        main = levels[0].window;
        window_depth_limit = 50;
        abort_key = key_escape;
        plat::activate_window(main);
        plat::set_focus(main);
        plat::test::pump_until_idle();
        ASSERT_EQ(app_active, 1);
        key_queue.priority.count = key_queue.main.count = 0;
    }
    void TearDown() override
    {
        __win_close_all();
        plat::destroy_window(main);
        plat::test::pump_until_idle();
        sys_set_app_end(nullptr);
        win_set_process_exit(nullptr);
        key_queue.priority.count = key_queue.main.count = 0;
    }
    // Opens a level window at row 5, column 10, 6 rows of 30 columns.
    plat::Window open_level()
    {
        win_pos_row = 5;
        win_pos_col = 10;
        EXPECT_EQ(__win_open(1, 2, 6, 30, 2, 2, "Ebene", 0), 1);
        plat::test::pump_until_idle();
        key_queue.priority.count = key_queue.main.count = 0;
        return levels[current_level].window;
    }
    // Client point of a grid cell on the main window.
    static int cell_x(int col) { return (col - 1) * cell_width + cell_width / 2; }
    static int cell_y(int row) { return keybar_height + (row - 1) * (cell_height + 1) + cell_height / 2; }
    plat::Window main = plat::no_window;
};

TEST_F(WinInput, KeysBecomeKeyCodes)
{
    using plat::vk::f1;
    struct row {
        int vk;
        unsigned mods;
        int code;
    };
    const row rows[] = {
        {f1, 0, 1059}, {f1 + 4, 0, 1063}, {f1 + 9, 0, 1068}, {f1 + 9, plat::mod_shift, 1093},
        {f1, plat::mod_shift, 1084}, {plat::vk::f11, 0, 1133}, {plat::vk::f12, 0, 1134},
        {plat::vk::f11, plat::mod_shift, 1135}, {plat::vk::f12, plat::mod_shift, 1136},
        {plat::vk::tab, 0, 9}, {plat::vk::tab, plat::mod_shift, 1015},
        {plat::vk::home, 0, 1071}, {plat::vk::home, plat::mod_shift, 1248},
        {plat::vk::end, plat::mod_shift, 1249}, {plat::vk::prior, 0, 1073}, {plat::vk::prior, plat::mod_shift, 1243},
        {plat::vk::next, plat::mod_shift, 1244}, {plat::vk::left, plat::mod_shift, 1242},
        {plat::vk::right, 0, 1077}, {plat::vk::up, plat::mod_shift, 1250}, {plat::vk::down, 0, 1080},
        {plat::vk::insert, plat::mod_shift, 1246}, {plat::vk::del, 0, 1083}, {plat::vk::del, plat::mod_shift, 1247},
        {plat::vk::oem_minus, plat::mod_control, 31}, {plat::vk::ret, 0, 13}, {plat::vk::escape, 0, 27},
        {plat::vk::home, plat::mod_control, 1071},  // Ctrl is ignored
    };
    for (const row& r : rows) {
        plat::test::key(r.vk, r.mods, "", main);
        EXPECT_EQ(take_queued_codes_but_switches(), std::vector<int>{r.code}) << "vk " << r.vk << " mods " << r.mods;
    }
    // Characters arrive in code page 850, on a level window as well.
    plat::test::type("a\xC3\xA4\xC3\x9F" "Z", main);
    EXPECT_EQ(take_queued_codes_but_switches(), (std::vector<int>{'a', 0x84, 0xE1, 'Z'}));
    const plat::Window level = open_level();
    plat::set_focus(level);
    plat::test::key(plat::vk::home, plat::mod_shift, "", level);
    plat::test::type("\xC3\xBC", level);
    EXPECT_EQ(take_queued_codes_but_switches(), (std::vector<int>{1248, 0x81}));
}

TEST_F(WinInput, KeysWaitForTheEndOfStartUp)
{
    main_ready = 0;
    plat::test::key(plat::vk::f1, 0, "", main);
    plat::test::type("x", main);
    main_ready = 1;
    EXPECT_TRUE(take_queued_codes_but_switches().empty());
}

// Losing the activation takes the focus rectangle and the control's keyboard
// hook away; gaining it brings the hook back and marks the activation
// pending, unless a menu has the user's attention.
TEST_F(WinInput, ApplicationActivationPutsTheControlHookAsideAndBack)
{
    static std::vector<std::string> hook_steps;
    hook_steps.clear();
    win_control_services.hook_away = [] { hook_steps.push_back("away"); };
    win_control_services.hook_back = [] { hook_steps.push_back("back"); };
    __win_focus_rect_cells(2, 2, 2, 10);
    ASSERT_NE(focus_rect.top, -9999);
    menu_area = 1;
    plat::send_message(main, plat::msg::activate_app, 0, 0);
    EXPECT_EQ(app_active, 0);
    EXPECT_EQ(menu_area, 0);
    EXPECT_EQ(focus_rect.top, -9999);
    pending_activation = 0;
    menu_area = 1;
    plat::send_message(main, plat::msg::activate_app, 1, 0);
    EXPECT_EQ(app_active, 1);
    EXPECT_EQ(pending_activation, 0);  // a menu has the attention
    menu_area = 0;
    plat::send_message(main, plat::msg::activate_app, 1, 0);
    EXPECT_EQ(pending_activation, 1);
    EXPECT_EQ(hook_steps, (std::vector<std::string>{"away", "back", "back"}));
    win_control_services = win_control_service_table{};
    plat::test::pump_until_idle();
}

// The program gains the activation again while the cursor stands in a
// field with an edit box of its own: the box asked for the keys as the
// cursor came to it, but the window system had taken the activation away
// meanwhile (a message closed before the window manager focused it), so
// the request was dropped. The keys go back to the box, not to the level's
// window alone; without such a box they go to the level's window.
TEST_F(WinInput, ActivationRegainedGivesTheKeysBackToTheFieldsOwnBox)
{
    const plat::Window level = open_level();
    const plat::Window box = plat::create_control({.kind = plat::control_kind::edit,
                                                   .style = plat::ctl_multi_line,
                                                   .window_style = plat::ws_visible,
                                                   .id = 100,
                                                   .text = "",
                                                   .x = 4,
                                                   .y = 4,
                                                   .width = 120,
                                                   .height = 40,
                                                   .parent = level});
    ASSERT_NE(box, plat::no_window);
    control_node node;
    node.kind = field_kind_edit;
    node.window = box;
    levels[current_level].control_list = &node;
    for (const int box_has_cursor : {1, 0}) {
        node.focus = box_has_cursor;
        plat::set_focus(level);
        plat::send_message(main, plat::msg::activate_app, 0, 0);
        plat::post_message(main, wmu::activate_level, static_cast<uintptr_t>(box), current_level);
        plat::test::pump_until_idle();
        ASSERT_EQ(plat::focus_window(), level) << "the request made while inactive is dropped";
        plat::send_message(main, plat::msg::activate_app, 1, 0);
        plat::test::pump_until_idle();
        EXPECT_EQ(plat::focus_window(), box_has_cursor ? box : level) << box_has_cursor;
    }
    levels[current_level].control_list = nullptr;
}

TEST_F(WinInput, AltF12OpensTheConfigurationOnTheNextPump)
{
    plat::test::key(plat::vk::f12, plat::mod_alt, "", main);
    EXPECT_EQ(config_runs, 0);
    plat::test::pump_until_idle();
    EXPECT_EQ(config_runs, 1);
    EXPECT_TRUE(take_queued_codes_but_switches().empty());
}

TEST_F(WinInput, ClicksOnTheMainWindow)
{
    plat::test::mouse(main, cell_x(7), cell_y(3), plat::test::left, plat::test::click);
    EXPECT_EQ(take_queued_codes_but_switches(), std::vector<int>{key_click});
    EXPECT_EQ(mouse_pos.level, 0);
    EXPECT_EQ(mouse_pos.col, 7);
    EXPECT_EQ(mouse_pos.row, 3);
    EXPECT_NEAR(mouse_pos.col_exact, 7.5, 0.1);

    plat::test::mouse(main, cell_x(2), cell_y(2), plat::test::right, plat::test::click);
    EXPECT_EQ(take_queued_codes_but_switches(), std::vector<int>{key_escape});  // no event 182: the abort key

    event_handlers[event_right_click] = [](int arg) { events_seen.push_back(arg); };
    event_arguments[event_right_click] = 182;
    plat::test::mouse(main, cell_x(2), cell_y(2), plat::test::right, plat::test::click);
    EXPECT_TRUE(events_seen.empty());  // posted, runs with the next pump
    plat::test::pump_until_idle();
    EXPECT_EQ(events_seen, std::vector<int>{182});
    EXPECT_TRUE(take_queued_codes_but_switches().empty());

    plat::test::mouse(main, cell_x(4), cell_y(4), plat::test::left, plat::test::double_click);
    std::vector<int> codes = take_queued_codes_but_switches();
    EXPECT_NE(std::find(codes.begin(), codes.end(), key_double_click), codes.end());
}

TEST_F(WinInput, ClickBehindAnOpenLevelRaisesEvent132)
{
    event_handlers[event_click_behind] = [](int arg) { events_seen.push_back(arg); };
    event_arguments[event_click_behind] = 132;
    open_level();
    plat::test::mouse(main, cell_x(1), cell_y(20), plat::test::left, plat::test::click);
    EXPECT_EQ(events_seen, std::vector<int>{132});
    EXPECT_EQ(mouse_pos.level, 0);
    EXPECT_EQ(mouse_pos.row, 20);
    EXPECT_TRUE(take_queued_codes_but_switches().empty());
}

TEST_F(WinInput, ClicksOnALevelWindow)
{
    const plat::Window level = open_level();
    const int x = 3 * cell_width + 1, y = 2 * (cell_height + 1) + 1;
    plat::test::mouse(level, x, y, plat::test::left, plat::test::click);
    EXPECT_EQ(take_queued_codes_but_switches(), std::vector<int>{key_click});
    EXPECT_EQ(mouse_pos.level, 1);
    EXPECT_EQ(mouse_pos.col, 4);
    EXPECT_EQ(mouse_pos.row, 3);

    plat::test::mouse(level, x, y, plat::test::left, plat::test::double_click);
    std::vector<int> codes = take_queued_codes_but_switches();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), key_double_click), 1);

    // Right button inside a running list: -3 on press, -4 on release.
    levels[1].input_mode = 5;
    plat::test::mouse(level, x, y, plat::test::right, plat::test::click);
    EXPECT_EQ(take_queued_codes_but_switches(), (std::vector<int>{key_list_right_click, key_list_right_release}));
    levels[1].input_mode = 0;
    plat::test::mouse(level, x, y, plat::test::right, plat::test::click);
    EXPECT_EQ(take_queued_codes_but_switches(), std::vector<int>{key_escape});
}

// Two clicks on one place in quick succession arrive as a press and a
// double click. A drawn button and a key of the key bar take the second as a
// press of their own, as a push button does: a button clicked again right
// after a message (answered by a key) on the same place ran only once.
TEST_F(WinInput, ADoubleClickPressesADrawnButtonOrAKeyOfTheKeyBarTwice)
{
    static int presses = 0, releases = 0;
    static bool on_object = true;
    win_services.objects_mouse_down = [](plat::Window, int, int) {
        presses += on_object ? 1 : 0;
        return on_object;
    };
    win_services.objects_mouse_up = [](plat::Window, int, int, int press) {
        releases += on_object && press == 0 ? 1 : 0;
        return on_object;
    };
    win_services.keybar_mouse_down = [](int, int y) {
        presses += y <= keybar_height ? 1 : 0;
        return y <= keybar_height;
    };
    win_services.keybar_mouse_up = [](int, int y) {
        releases += y <= keybar_height ? 1 : 0;
        return y <= keybar_height;
    };

    struct click_case {
        const char* where;
        bool level, object;
        int presses;
        bool double_click_code;
    };
    const plat::Window level = open_level();
    for (const click_case& c : {click_case{"drawn button on a level", true, true, 2, false},
                                click_case{"key of the key bar", false, true, 2, false},
                                click_case{"field on a level", true, false, 0, true}}) {
        presses = releases = 0;
        on_object = c.object;
        const plat::Window w = c.level ? level : main;
        const int x = c.level ? 3 * cell_width + 1 : cell_width, y = c.level ? 2 * (cell_height + 1) + 1 : 4;
        plat::test::mouse(w, x, y, plat::test::left, plat::test::double_click);
        plat::test::pump_until_idle();
        const std::vector<int> codes = take_queued_codes_but_switches();
        EXPECT_EQ(presses, c.presses) << c.where;
        EXPECT_EQ(releases, c.presses) << c.where;
        EXPECT_EQ(std::count(codes.begin(), codes.end(), key_double_click), c.double_click_code ? 1 : 0) << c.where;
    }
}

TEST_F(WinInput, CloseBoxOfALevelIsTheAbortKey)
{
    const plat::Window level = open_level();
    plat::test::close_request(level);
    plat::test::pump_until_idle();
    EXPECT_TRUE(plat::window_exists(level));
    EXPECT_EQ(current_level, 1);
    EXPECT_EQ(take_queued_codes_but_switches(), std::vector<int>{key_escape});
}

TEST_F(WinInput, WheelOnAListLevelGoesAheadOfTypedKeys)
{
    const plat::Window level = open_level();
    levels[1].list_role = 1;
    key_push_code('t');
    plat::test::wheel(level, 5, 5, -1);
    plat::test::wheel(level, 5, 5, 1);
    EXPECT_EQ(take_queued_codes_but_switches(), (std::vector<int>{key_down, key_up, 't'}));
    levels[1].list_role = 0;
    plat::test::wheel(level, 5, 5, -1);
    EXPECT_TRUE(take_queued_codes_but_switches().empty());
}

TEST_F(WinInput, ClosingTheMainWindowAsksTheApplication)
{
    app_end_answer = 1;  // refused
    plat::test::close_request(main);
    EXPECT_EQ(app_end_calls, std::vector<int>{5});
    EXPECT_TRUE(exits.empty());
    EXPECT_TRUE(plat::window_exists(main));
    app_end_answer = 0;
    plat::test::close_request(main);
    EXPECT_EQ(exits, std::vector<int>{0});
}

TEST_F(WinInput, MainWindowFitsTheGridAndResizingKeepsIt)
{
    const plat::rect r = plat::window_rect(main);
    EXPECT_EQ(r.width(), grid_cols * cell_width);
    EXPECT_EQ(r.height(), grid_rows * (cell_height + 1) + keybar_height + status_height);
    // A size that is no exact fit is snapped; rows and columns stay.
    plat::move_window(main, r.left, r.top, r.width() + 50, r.height() - 37);
    plat::test::pump_until_idle();
    const plat::rect s = plat::window_rect(main);
    EXPECT_EQ(grid_cols, 80);
    EXPECT_EQ(grid_rows, 24);
    EXPECT_EQ(s.width(), grid_cols * cell_width);
    EXPECT_EQ(s.height(), __win_main_client_top() + grid_rows * (cell_height + 1) + status_height);
    EXPECT_GE(cell_height, 4);
}

} // namespace
