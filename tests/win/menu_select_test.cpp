// The menu bar on the real main window: activation and its refusals, a
// selection through the key wait, the abandon step (windows closed, state
// and pool mark restored, the interrupted routine never continues), the
// permission event, reopening at the item just run, and a screenshot.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plat/menu.h"
#include "plat/pump.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/config_settings.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"
#include "tests/support/temp_dir.h"
#include "win/menu_build.h"
#include "win/menu_keys.h"
#include "win/menu_run.h"
#include "win/menu_select.h"
#include "win/menu_tree.h"
#include "win/win_close.h"
#include "win/win_hooks.h"
#include "win/win_level.h"
#include "win/win_open.h"
#include "win/win_proc_state.h"
#include "win/win_start.h"

namespace wolm {
struct mask_dialog {
    bool freed = false;
};
} // namespace wolm

namespace {

using namespace wolm;

int app_current_mask = 0;
int app_nested = 0;
int app_nav = 0;
std::vector<std::string> ran;      // menu_choice of each action started
std::vector<std::string> steps;    // hooks of the abandon step, in order
std::vector<int> kbhook_removed;
bool first_continued = false;
int nested_result = 0;
mask_dialog level0_dialog;         // registered for level 0 at activation
mask_dialog later_dialog;          // registered for level 0 by the abandoned action
mask_dialog level1_dialog;

std::string choice() { return menu_choice.data ? std::string(menu_choice.data, menu_choice.len) : std::string(); }

int level_windows()
{
    int n = 0;
    for (int level = 1; level < win_level_slots; ++level)
        if (levels[level].window != plat::no_window && plat::window_exists(levels[level].window))
            ++n;
    return n;
}

std::vector<int> highlighted()
{
    int path[8] = {};
    const int n = plat::highlighted_menu_path(levels[0].window, path, 8);
    return std::vector<int>(path, path + n);
}

// What the chosen item does: the application's routine 512 reads menu_choice.
struct pool_seen {
    int32_t index = -1, mark = -1;
} at_second;
int second_level = -1, second_windows = -1, second_mask = -1, second_nested = -1;
int next_key = 0;  // pushed by the first action before it waits for a key
bool enter_in_action = false;  // "Belege" leaves an Enter in the priority buffer

void menu_routine(int argument)
{
    ASSERT_EQ(argument, 512);
    ran.push_back(choice());
    if (choice() == "Personen") {
        pool_frame frame;                  // the routine's pool mark
        __str_temp("eins");
        __str_temp("zwei");
        temp_pool.pool_index += 2;
        ASSERT_EQ(__win_open(1, 2, 5, 20, 2, 2, "Personen", 0), 1);
        levels[1].dialog = &level1_dialog;
        levels[0].dialog = &later_dialog;
        app_current_mask = 7;
        app_nested = 1;
        // The user chooses on the main window's bar, which makes it active.
        plat::activate_window(levels[0].window);
        key_push_code(next_key);
        nested_result = __key_get();       // a menu choice here abandons this routine
        first_continued = true;
        return;
    }
    if (enter_in_action) {
        enter_in_action = false;
        key_push_priority_code(key_return);
    }
    second_level = current_level;
    second_windows = level_windows();
    second_mask = app_current_mask;
    second_nested = app_nested;
    at_second.index = temp_pool.pool_index;
    at_second.mark = temp_pool.routine_mark;
}

void refuse_partner(int)
{
    if (choice() == "Partner")
        event_result = 0.0;
}

// While "Partner" is being asked about, the user chooses "Belege".
int permission_calls = 0;
void choose_belege_meanwhile(int)
{
    if (choice() == "Partner" && ++permission_calls == 1) {
        __menu_select(2003);
        permission_calls = 100;  // never reached: the outer question is left
    }
}

class MenuSelect : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        ini_settings_reset();
        msg_set_sink([](int, const char*) {});
        win_dialog_hooks = win_dialog_hook_table{};
        win_dialog_hooks.free_context = [](mask_dialog* d) { d->freed = true; };
        win_dialog_hooks.remove_kbhook = [](int type) { kbhook_removed.push_back(type); };
        menu_hooks = menu_hook_table{};
        menu_hooks.tile_cleanup = [] { steps.push_back("tile"); };
        menu_hooks.lists_reset = [] { steps.push_back("lists"); };
        menu_hooks.runtime_masks_reset = [] { steps.push_back("runtime masks"); };
        menu_hooks.caret_recreate = [] { steps.push_back("caret"); };
        menu_hooks.preview_cleanup = [] { steps.push_back("preview"); };
        ASSERT_EQ(win_start("qz4"), 1);
        main_ready = 1;
        window_depth_limit = 50;
        abort_key = key_escape;
        plat::activate_window(levels[0].window);
        plat::test::pump_until_idle();
        key_queue.priority.count = key_queue.main.count = 0;
        event_clear_all();
        menu_install_key_hooks();
        ran.clear();
        steps.clear();
        kbhook_removed.clear();
        first_continued = false;
        enter_in_action = false;
        nested_result = 0;
        level0_dialog = later_dialog = level1_dialog = mask_dialog{};
        app_current_mask = 1;
        app_nested = 0;
        // 1 Stammdaten: Personen (id 1), Partner (id 2); 2 Belege STRG/B (id 3).
        auto define = [](const char* path, const char* text, const char* subs) {
            return __menu_define_item(0, path, text, subs, menu_routine, 512);
        };
        ASSERT_EQ(define("1", "&Stammdaten", "&Personen;P&artner"), 0);
        ASSERT_EQ(define("2", "&Belege STRG/B", ""), 0);
    }
    void TearDown() override
    {
        for (auto& l : levels)
            l.dialog = nullptr;
        __win_close_all();
        menu_native_reset(0);
        menu_free_tree(0);
        menu_selection = menu_selection_t{};
        menu_hooks = menu_hook_table{};
        key_hooks.menu_active = nullptr;
        key_hooks.menu_key_test = nullptr;
        key_hooks.menu_select = nullptr;
        event_clear_all();
        plat::destroy_window(levels[0].window);
        plat::test::pump_until_idle();
        msg_set_sink(nullptr);
        key_queue.priority.count = key_queue.main.count = 0;
    }
    void activate()
    {
        levels[0].dialog = &level0_dialog;
        ASSERT_EQ(menu_activate(0, "", &app_nav, &app_current_mask, &app_nested), 0);
        ASSERT_TRUE(plat::app_is_active());
    }
};

TEST_F(MenuSelect, ActivationRefusalsAndTheBarOnTheMainWindow)
{
    menu_free_tree(0);
    EXPECT_EQ(__menu_run(0, 0, 0, 0, 0, "", &app_nav, &app_current_mask, &app_nested), menu_not_defined);
    ASSERT_EQ(__menu_define_item(0, "1", "&Stammdaten", "&Personen;P&artner", menu_routine, 512), 0);
    ASSERT_EQ(__menu_define_item(0, "2", "&Belege STRG/B", "", menu_routine, 512), 0);
    EXPECT_EQ(__menu_run(1, 0, 0, 0, 0, "", &app_nav, &app_current_mask, &app_nested), menu_not_defined);

    ASSERT_EQ(__win_open(1, 2, 5, 20, 2, 2, "Maske", 0), 1);
    EXPECT_EQ(__menu_run(0, 0, 0, 0, 0, "", &app_nav, &app_current_mask, &app_nested), menu_levels_open);
    __win_close_all();
    plat::activate_window(levels[0].window);  // the desktop's part when a window closes
    plat::test::pump_until_idle();

    // Activation opens the bar at the start item; a second run is refused.
    ASSERT_EQ(menu_activate(0, "P&artner", &app_nav, &app_current_mask, &app_nested), 0);
    EXPECT_TRUE(menu_is_shown(0));
    EXPECT_EQ(highlighted(), (std::vector<int>{0, 1}));
    EXPECT_GT(plat::menu_bar_height(levels[0].window), 0);
    EXPECT_EQ(__menu_run(0, 0, 0, 0, 0, "", &app_nav, &app_current_mask, &app_nested), menu_already_shown);
    const std::string shot = test_support::output_dir() + "/menu_bar_open.png";
    EXPECT_TRUE(plat::test::save_png(levels[0].window, shot));
    plat::close_menus(levels[0].window);

    // Alt letters: "s" opens "Stammdaten" ("b" chooses "Belege", below);
    // "x" is nobody's.
    ASSERT_EQ(menu_alt_letter_handler, &__menu_alt_letter);
    EXPECT_EQ(__menu_alt_letter(1, 's'), 1);
    ASSERT_FALSE(highlighted().empty());
    EXPECT_EQ(highlighted()[0], 0);
    EXPECT_EQ(__menu_alt_letter(0, 'x'), 0);
    plat::close_menus(levels[0].window);
    // An empty top-level item is left out of the bar and not counted.
    ASSERT_EQ(__menu_define_item(0, "2", "", "", menu_routine, 512), 0);
    ASSERT_EQ(__menu_define_item(0, "3", "&\x9A" "bersicht", "&Jahre", menu_routine, 512), 0);
    EXPECT_EQ(plat::menu_item_count(menu_native[0].menu), 2);
    EXPECT_EQ(__menu_alt_letter(1, 0x81), 1);  // "ü" finds "&Ü"
    EXPECT_EQ(highlighted(), (std::vector<int>{1}));
    plat::close_menus(levels[0].window);
    ASSERT_EQ(__menu_define_item(0, "2", "&Belege STRG/B", "", menu_routine, 512), 0);

    // Greying the bar, and a definition while shown rebuilds it at once.
    const plat::Menu bar = menu_native[0].menu;
    EXPECT_EQ(__menu_disable_bar(0), 1);
    EXPECT_FALSE(plat::menu_item_enabled(bar, 0));
    EXPECT_EQ(__menu_disable_bar(1), 1);
    EXPECT_TRUE(plat::menu_item_enabled(menu_native[0].menu, 0));
    ASSERT_EQ(__menu_define_item(0, "4", "&Hilfe F1", "", menu_routine, 512), 0);
    EXPECT_EQ(plat::menu_item_count(menu_native[0].menu), 4);
    EXPECT_EQ(__menu_refresh_icons(), 0);
    EXPECT_EQ(plat::menu_item_count(menu_native[0].menu), 4);
}

TEST_F(MenuSelect, ChoiceFromTheBarRunsThroughTheKeyWaitAndReopensTheBar)
{
    activate();
    // The user chooses "Belege" on the bar: a command message, then a key.
    ASSERT_TRUE(plat::trigger_menu_command(menu_native[0].menu, 2003));
    plat::test::pump_until_idle();
    EXPECT_EQ(__key_get(), key_consumed_end);
    EXPECT_EQ(ran, (std::vector<std::string>{"Belege"}));
    EXPECT_EQ(highlighted(), (std::vector<int>{1}));
    EXPECT_EQ(menu_selection.nesting, 0);
    EXPECT_EQ(menu_selection.action_running, 0);

    // The accelerator Ctrl+B does the same; a queued Enter then chooses the
    // highlighted item again.
    plat::close_menus(levels[0].window);
    enter_in_action = true;
    key_push_code(2);  // Ctrl+B
    EXPECT_EQ(__key_get(), key_consumed_end);
    EXPECT_EQ(key_queue.priority.count, 0);
    plat::test::pump_until_idle();
    EXPECT_EQ(__key_get(), key_consumed_end);
    EXPECT_EQ(ran, (std::vector<std::string>{"Belege", "Belege", "Belege"}));

    // Alt+B, the letter of a title without a menu of its own, chooses it
    // at once, as a click on it does.
    plat::close_menus(levels[0].window);
    EXPECT_EQ(__menu_alt_letter(1, 'b'), 1);
    plat::test::pump_until_idle();
    ASSERT_GT(key_queued(), 0) << "no choice came";
    EXPECT_EQ(__key_get(), key_consumed_end);
    EXPECT_EQ(ran.size(), 4u);
    EXPECT_EQ(ran.back(), "Belege");
}

TEST_F(MenuSelect, SecondChoiceAbandonsTheRunningActionAndItsWindows)
{
    activate();
    pool_frame outer;
    __str_temp("vorher");
    ++temp_pool.pool_index;
    temp_pool.routine_mark = temp_pool.pool_index;
    const int32_t mark = temp_pool.routine_mark;
    ASSERT_EQ(menu_activate(0, "", &app_nav, &app_current_mask, &app_nested), menu_already_shown);
    menu_selection.saved_routine_mark = mark;  // as if activated here

    next_key = 2003;  // "Belege" chosen while "Personen" waits for a key
    EXPECT_EQ(__menu_select(2001), 1);

    EXPECT_EQ(ran, (std::vector<std::string>{"Personen", "Belege"}));
    EXPECT_FALSE(first_continued);
    EXPECT_EQ(second_level, 0);
    EXPECT_EQ(second_windows, 0);
    EXPECT_EQ(second_mask, 1);
    EXPECT_EQ(second_nested, 0);
    EXPECT_EQ(at_second.mark, mark);
    EXPECT_EQ(at_second.index, mark);
    EXPECT_EQ(temp_pool.routine_mark, mark);
    EXPECT_TRUE(level1_dialog.freed);
    EXPECT_TRUE(later_dialog.freed);
    EXPECT_FALSE(level0_dialog.freed);
    EXPECT_EQ(levels[0].dialog, &level0_dialog);
    EXPECT_EQ(kbhook_removed, std::vector<int>{0});
    EXPECT_EQ(steps, (std::vector<std::string>{"tile", "lists", "runtime masks", "caret", "preview"}));
    EXPECT_EQ(choice(), "Belege");
    EXPECT_EQ(menu_selection.nesting, 0);
    EXPECT_EQ(menu_selection.action_running, 0);
    EXPECT_EQ(highlighted(), (std::vector<int>{1}));
}

TEST_F(MenuSelect, RefusedChoiceLeavesTheRunningActionAlone)
{
    activate();
    event_handlers[event_menu_permission] = refuse_partner;
    event_arguments[event_menu_permission] = 1;
    next_key = 2002;  // "Partner" is refused by event 135
    EXPECT_EQ(__menu_select(2001), 1);

    EXPECT_EQ(ran, std::vector<std::string>{"Personen"});
    EXPECT_TRUE(first_continued);
    EXPECT_EQ(nested_result, key_consumed);
    bool prio = false;
    EXPECT_EQ(key_take(prio), key_request_refused);
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(level1_dialog.freed);
    EXPECT_EQ(level_windows(), 1);   // the action's window is still open
    EXPECT_EQ(choice(), "Personen");
    EXPECT_EQ(menu_selection.nesting, 0);
    EXPECT_EQ(highlighted(), (std::vector<int>{0, 0}));  // reopened at "Personen"
    // A refusal when nothing runs: 998 and nothing started.
    EXPECT_EQ(__menu_select(2002), key_consumed);
    EXPECT_EQ(__menu_select(2099), key_consumed);  // no such item
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_EQ(menu_selection.nesting, 0);
}

TEST_F(MenuSelect, ChoiceDuringThePermissionQuestionRunsAndEndsTheOuterSelection)
{
    activate();
    permission_calls = 0;
    event_handlers[event_menu_permission] = choose_belege_meanwhile;
    event_arguments[event_menu_permission] = 1;
    EXPECT_EQ(__menu_select(2002), 1);
    EXPECT_EQ(permission_calls, 1);
    EXPECT_EQ(event_running, 0);
    EXPECT_EQ(ran, std::vector<std::string>{"Belege"});  // "Partner" never starts
    EXPECT_EQ(menu_selection.nesting, 0);
    EXPECT_EQ(menu_selection.action_running, 0);
    EXPECT_EQ(highlighted(), (std::vector<int>{1}));
    EXPECT_EQ(steps, (std::vector<std::string>{"tile", "lists", "runtime masks", "caret"}));  // no preview step
}

} // namespace
