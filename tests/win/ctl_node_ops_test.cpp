// The window layer's work on the field controls of the levels: scroll
// actions of scroll-bar fields, Alt accelerators and characters handed to a
// field's control. The nodes stand in level 0's control list of a real main
// window; the field variable is a double of the mask engine's access.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "plat/control.h"
#include "plat/font.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/config_settings.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/str_obj.h"
#include "win/ctl_node_ops.h"
#include "win/font_classes.h"
#include "win/win_close.h"
#include "win/win_control.h"
#include "win/win_ctl_node.h"
#include "win/win_level.h"
#include "win/win_post.h"
#include "win/win_proc_state.h"
#include "win/win_scroll.h"
#include "win/win_start.h"

namespace {

using namespace wolm;

std::string variable;
int bar_shown = 0;
std::vector<int> callbacks;
struct probe_message {
    plat::Window window;
    unsigned ch;
    intptr_t lparam;
};
std::vector<probe_message> probe_messages;
int toggles = 0;

intptr_t probe_proc(plat::Window w, unsigned m, uintptr_t wp, intptr_t lp)
{
    if (m == plat::msg::char_)
        probe_messages.push_back({w, static_cast<unsigned>(wp), lp});
    return plat::default_proc(w, m, wp, lp);
}

// A descriptor long enough for column 13 ("N": cannot be entered).
std::string descriptor(bool enterable)
{
    std::string d(40, ' ');
    d[13] = enterable ? 'J' : 'N';
    return d;
}

class ControlNodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        static bool registered = plat::register_class("ctl_probe", probe_proc, 0);
        (void)registered;
        str_pool_init();
        ini_settings_reset();
        win_services = win_service_table{};
        win_control_services = win_control_service_table{};
        key_queue.priority.count = key_queue.main.count = 0;
        ASSERT_EQ(win_start("qz4"), 1);
        main = levels[0].window;
        plat::test::pump_until_idle();
        ctl_node_ops_install();
        variable = "95";
        bar_shown = 0;
        callbacks.clear();
        probe_messages.clear();
        toggles = 0;
        control_field_access.value = [](const control_node&) { return std::atoi(variable.c_str()); };
        control_field_access.assign = [](const control_node&, const char* text) { variable = text; };
        control_field_access.show_scrollbar = [](const control_node&) { ++bar_shown; };
        ctl_event_mode = 1;
        field_edit_active = 0;
    }
    void TearDown() override
    {
        __win_free_control_list(levels[0].control_list);
        levels[0].control_list = nullptr;
        for (plat::Window w : windows)
            plat::destroy_window(w);
        control_field_access = control_field_hooks{};
        scroll_to_control = nullptr;
        ctl_event_mode = 1;
        field_edit_active = 0;
        __win_close_all();
        plat::destroy_window(main);
        plat::test::pump_until_idle();
        key_queue.priority.count = key_queue.main.count = 0;
    }

    // Appends a node of the kind to level 0's list, with a window of its own.
    control_node* add(char kind, char accelerator, bool enterable, int position)
    {
        control_node* n = __win_new_control_node();
        n->kind = kind;
        n->accelerator = accelerator;
        n->position = position;
        n->field = position + 100;
        descriptors.push_back(descriptor(enterable));
        n->desc = descriptors.back().c_str();
        plat::create_params p;
        p.class_name = "ctl_probe";
        p.style = plat::ws_child | plat::ws_visible;
        p.parent = main;
        p.width = p.height = 10;
        n->window = plat::create_window(p);
        windows.push_back(n->window);
        int slot = 1;
        control_node** at = &levels[0].control_list;
        for (; *at; at = &(*at)->next)
            ++slot;
        n->id = key_control_code(0, slot);
        *at = n;
        return n;
    }
    // A scroll-bar field: minimum 0, maximum 100, page 10.
    control_node* add_scroll_bar()
    {
        control_node* n = add('O', ' ', true, 1);
        option.data = option_text.data();
        option.len = static_cast<int32_t>(option_text.size());
        n->option = &option;
        return n;
    }

    plat::Window main = plat::no_window;
    std::vector<plat::Window> windows;
    std::vector<std::string> descriptors = std::vector<std::string>();
    std::string option_text = std::string(7, ' ') + "    0" + "  100" + "   10";
    str_obj option;

    ControlNodes() { descriptors.reserve(16); }
};

TEST_F(ControlNodes, ScrollCodesStepTheValueWithinTheFieldsRange)
{
    control_node* bar = add_scroll_bar();
    struct step {
        int code, position;
        const char* value;
    } const steps[] = {
        {plat::msg::sb_page_down, 0, "100"},  // 95 + 10, held at the maximum
        {plat::msg::sb_page_up, 0, "85"},
        {7, 0, "100"},                        // to the maximum
        {6, 0, "0"},                          // to the minimum
        {plat::msg::sb_line_up, 0, "94"},
        {plat::msg::sb_line_down, 0, "96"},
        {plat::msg::sb_thumb_track, 130, "100"},
        {plat::msg::sb_thumb_position, -3, "0"},
        {plat::msg::sb_thumb_position, 42, "42"},
    };
    for (const step& s : steps) {
        variable = "95";
        EXPECT_EQ(__win_post_to_level_control(bar->window, s.code, s.position), 1);
        EXPECT_EQ(variable, s.value) << "code " << s.code;
    }
    EXPECT_EQ(bar_shown, 9);
    variable = "95";
    EXPECT_EQ(__win_post_to_level_control(bar->window, 8, 0), 1);  // unknown code: answered, nothing changes
    EXPECT_EQ(variable, "95");
    EXPECT_EQ(bar_shown, 9);
}

TEST_F(ControlNodes, ScrollActionPostsTheFieldsCallBackWithItsExitRoutine)
{
    control_node* bar = add_scroll_bar();
    bar->callback = [](int argument) { callbacks.push_back(argument); };
    bar->exit_routine = 77;
    // Through the main window's own message road: the bar reports to its parent.
    plat::send_message(main, plat::msg::vscroll, plat::msg::make_wparam(plat::msg::sb_line_down, 0),
                       static_cast<intptr_t>(bar->window));
    EXPECT_EQ(variable, "96");
    EXPECT_TRUE(callbacks.empty());  // posted, it runs in the next pump
    plat::test::pump_until_idle();
    EXPECT_EQ(callbacks, std::vector<int>{77});
    bar->exit_routine = 0;  // no argument: no call-back
    __win_post_to_level_control(bar->window, plat::msg::sb_line_down, 0);
    plat::test::pump_until_idle();
    EXPECT_EQ(callbacks.size(), 1u);
}

// The wheel over the main window moves the focused scroll-bar field of the
// current level by a line: down when it turns towards the user.
TEST_F(ControlNodes, WheelMovesTheFocusedScrollBarFieldByALine)
{
    control_node* bar = add_scroll_bar();
    plat::activate_window(main);
    plat::set_focus(bar->window);
    plat::test::pump_until_idle();
    ASSERT_EQ(plat::focus_window(), bar->window);
    plat::test::wheel(main, 5, 5, -1);
    plat::test::pump_until_idle();
    EXPECT_EQ(variable, "96");
    plat::test::wheel(main, 5, 5, 1);
    plat::test::wheel(main, 5, 5, 1);
    plat::test::pump_until_idle();
    EXPECT_EQ(variable, "94");
    // Without a focused field control the wheel moves nothing.
    plat::set_focus(main);
    plat::test::wheel(main, 5, 5, -1);
    plat::test::pump_until_idle();
    EXPECT_EQ(variable, "94");
}

TEST_F(ControlNodes, ScrollActionsOfWindowsThatAreNoScrollBarFieldsAreNotTaken)
{
    control_node* edit = add('E', ' ', true, 2);
    EXPECT_EQ(__win_post_to_level_control(plat::no_window, plat::msg::sb_line_down, 0), 0);
    EXPECT_EQ(__win_post_to_level_control(main, plat::msg::sb_line_down, 0), 0);  // not a control
    EXPECT_EQ(__win_post_to_level_control(edit->window, plat::msg::sb_line_down, 0), 0);
    EXPECT_EQ(variable, "95");

    // A control of a level below the current one is answered without a change.
    control_node* bar = add_scroll_bar();
    levels[1].window = edit->window;
    current_level = 1;
    EXPECT_EQ(__win_post_to_level_control(bar->window, plat::msg::sb_line_down, 0), 1);
    current_level = 0;
    levels[1].window = plat::no_window;
    EXPECT_EQ(variable, "95");
    EXPECT_EQ(bar_shown, 0);
}

TEST_F(ControlNodes, AltAcceleratorFindsTheFirstEnterableControlOfTheCurrentLevel)
{
    add('E', 'N', true, 1);
    add('B', 'S', false, 2);  // cannot be entered: skipped
    add('S', ' ', true, 3);   // a caption without accelerator
    add('B', 'S', true, 4);   // the fourth node of the list
    struct press {
        int event_mode, editing;
        int ch;
        int answer;
        int pushed;  // key code pushed, 0 none
    } const presses[] = {
        {1, 0, 'S', 1, 0},
        {1, 1, 'S', 1, key_control_code(0, 4)},
        {0, 1, 'N', 1, key_control_code(0, 1)},
        {1, 0, 'X', 0, 0},
        {1, 1, ' ', 0, 0},  // blank marks a control without accelerator
    };
    for (const press& p : presses) {
        ctl_event_mode = p.event_mode;
        field_edit_active = p.editing;
        key_queue.priority.count = key_queue.main.count = 0;
        EXPECT_EQ(__win_alt_accelerator(p.ch), p.answer) << static_cast<char>(p.ch) << " mode " << p.event_mode;
        bool from_priority = false;
        EXPECT_EQ(key_take(from_priority), p.pushed) << static_cast<char>(p.ch) << " mode " << p.event_mode;
    }
}

TEST_F(ControlNodes, WithoutCallBackModeTheAcceleratorRunsTheControlsCommand)
{
    add('C', 'K', true, 1);
    add('O', 'Q', true, 2);  // found, but a scroll bar takes no command
    win_control_services.find = [](int id, int low, int high, bool, control_ref* out) {
        for (int level = high; level >= low; --level)
            for (control_node* n = levels[level].control_list; n; n = n->next)
                if (n->id == id) {
                    out->kind = n->kind;
                    out->level = level;
                    out->field = n->field;
                    return true;
                }
        return false;
    };
    win_control_services.toggle_check = [](const control_ref&) { ++toggles; };
    ctl_event_mode = 0;
    EXPECT_EQ(__win_alt_accelerator('K'), 1);
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(__win_alt_accelerator('Q'), 0);
    // Alt+K typed on the main window reaches it through the key offer.
    plat::send_message(main, plat::msg::syschar, 'k', 0);
    EXPECT_EQ(toggles, 2);
}

TEST_F(ControlNodes, CharactersArePostedToTheControlOfTheFieldsPosition)
{
    add('L', ' ', true, 1);
    add('S', ' ', true, 1);  // the caption node of the same field
    control_node* edit = add('E', ' ', true, 2);
    __win_post_char_to_field(2, 0, 0x84);  // cp850 ä
    __win_post_char_to_field(5, 0, 'x');   // no control for position 5
    EXPECT_TRUE(probe_messages.empty());   // posted, not sent
    plat::test::pump_until_idle();
    ASSERT_EQ(probe_messages.size(), 1u);
    EXPECT_EQ(probe_messages[0].window, edit->window);
    EXPECT_EQ(probe_messages[0].ch, 0x84u);
    EXPECT_EQ(probe_messages[0].lparam, 1);
}

TEST_F(ControlNodes, ListBoxExtentStepsTabsToTheTabStopsAndSkipsTheGivenEntry)
{
    plat::control_params p;
    p.kind = plat::control_kind::list_box;
    p.parent = main;
    p.width = 200;
    p.height = 100;
    const plat::Window list = plat::create_control(p);
    ASSERT_NE(list, plat::no_window);
    windows.push_back(list);
    control_node* node = add('I', ' ', true, 1);
    node->window = list;
    const plat::Font font = font_class_font[8];  // the list box has no font of its own
    ASSERT_NE(font, plat::no_font);
    const int a = std::max(1, plat::font_get_metrics(font).ave_char_width);
    node->dialog_base_unit = a;
    EXPECT_EQ(__win_set_list_tabstops(node, 10), 1);
    EXPECT_EQ(node->list_tab_width, 10);
    EXPECT_EQ(__win_set_list_tabstops(add('E', ' ', true, 2), 10), 0);  // not a list box
    const int d = 10 * a;

    const auto extent = [&](const std::vector<std::string>& items, int mode, int skipped, const std::string& text) {
        plat::list_clear(list);
        for (const std::string& item : items)
            plat::list_add_item(list, item);
        EXPECT_EQ(__win_size_control_to_text(mode, skipped, list, text, node), 1);
        return plat::list_horizontal_extent(list);
    };
    // Runs shorter than a tab distance end at the same stop.
    const int short_run = extent({"ab\tc"}, 0, -1, "");
    EXPECT_EQ(extent({"abcd\tc"}, 0, -1, ""), short_run);
    // A run past one distance moves the rest one stop further.
    std::string long_run(1, 'n');
    while (plat::font_text_width(font, long_run) <= d && long_run.size() < 200)
        long_run += 'n';
    ASSERT_GT(plat::font_text_width(font, long_run), d);
    ASSERT_LT(plat::font_text_width(font, long_run), 2 * d);
    EXPECT_EQ(extent({long_run + "\tc"}, 0, -1, ""), short_run + d);
    // The widest entry counts unless it is the skipped one; mode 1 counts the text too.
    const std::vector<std::string> items = {"x", long_run + long_run, "ab"};
    const int all = extent(items, 0, -1, "");
    EXPECT_LT(extent(items, 0, 1, ""), all);
    EXPECT_EQ(extent(items, 1, 1, ""), all);  // mode 1 skips nothing
    EXPECT_GT(extent(items, 1, -1, long_run + long_run + long_run), all);
}

} // namespace
