// Private messages that hand work to the field controls, the popup menu,
// the status strip and window placement; the configuration dialog's copy of
// the window settings; control slots of fields.
#include <gtest/gtest.h>

#include <vector>

#include "plat/menu.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/screen.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/config_file.h"
#include "runtime/config_settings.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "win/look_colours.h"
#include "win/look_query.h"
#include "win/status_window.h"
#include "win/win_close.h"
#include "win/win_control.h"
#include "win/win_control_slot.h"
#include "win/win_grid.h"
#include "win/win_keys.h"
#include "win/win_level.h"
#include "win/win_open.h"
#include "win/win_private.h"
#include "win/win_private_msg.h"
#include "win/win_proc_state.h"
#include "win/win_settings_snapshot.h"
#include "win/win_start.h"
#include "tests/support/offscreen_screen.h"

namespace {

// The main window fits its grid in readable cells on a screen of this size
// (on one of 800 x 600 it scrolls over the grid).
const bool on_a_large_screen = test_support::whole_program_on_screen("1280x1024");

using namespace wolm;

struct frame_call {
    intptr_t control;
    int draw;
};
std::vector<frame_call> frame_calls;
std::vector<int> selections;  // start, end pairs
int selected_end_answer = 0;

std::vector<std::pair<int, bool>> queued_codes()
{
    std::vector<std::pair<int, bool>> codes;
    bool prio = false;
    while (key_queued() > 0) {
        const int code = key_take(prio);
        if (code != key_request_switch_dialog)
            codes.emplace_back(code, prio);
    }
    return codes;
}

class WinPrivate : public ::testing::Test {
protected:
    void SetUp() override
    {
        ini_settings_reset();
        event_clear_all();
        frame_calls.clear();
        selections.clear();
        selected_end_answer = 0;
        win_services = win_service_table{};
        win_control_services = win_control_service_table{};
        win_control_services.focus_frame = [](intptr_t control, int draw) { frame_calls.push_back({control, draw}); };
        win_control_services.edit_select = [](intptr_t, int start, int end) {
            selections.push_back(start);
            selections.push_back(end);
            return selected_end_answer;
        };
        ASSERT_EQ(win_start("qz4"), 1);
        main = levels[0].window;
        window_depth_limit = 50;
        plat::activate_window(main);
        plat::test::pump_until_idle();
        key_queue.priority.count = key_queue.main.count = 0;
    }
    void TearDown() override
    {
        __win_close_all();
        plat::destroy_window(main);
        plat::test::pump_until_idle();
        win_control_services = win_control_service_table{};
        key_queue.priority.count = key_queue.main.count = 0;
    }
    plat::Window main = plat::no_window;
};

TEST_F(WinPrivate, FocusFrameAndEditSelectionRunOnTheNextPump)
{
    plat::post_message(main, wmu::focus_frame, 4711, 1);
    plat::post_message(main, wmu::focus_frame, 4711, 0);
    edit_select_position = 99;
    selected_end_answer = 7;
    plat::post_message(main, wmu::edit_select, 815, static_cast<intptr_t>(plat::msg::make_wparam(2, 7)));
    EXPECT_TRUE(frame_calls.empty());  // nothing runs inside the poster
    plat::pump(false);
    ASSERT_EQ(frame_calls.size(), 2u);
    EXPECT_EQ(frame_calls[0].control, 4711);
    EXPECT_EQ(frame_calls[0].draw, 1);
    EXPECT_EQ(frame_calls[1].draw, 0);
    EXPECT_EQ(selections, (std::vector<int>{2, 7}));
    EXPECT_EQ(edit_select_position, 8);  // one past the selection's end

    // A control that is no edit control leaves the edit position alone.
    selected_end_answer = -1;
    plat::post_message(main, wmu::edit_select, 816, static_cast<intptr_t>(plat::msg::make_wparam(0, 3)));
    plat::pump(false);
    EXPECT_EQ(edit_select_position, 8);
}

TEST_F(WinPrivate, PopupMenuCharacterChoosesItsItemOnTheNextPump)
{
    const plat::Menu popup = plat::create_popup_menu();
    ASSERT_TRUE(plat::append_menu_command(popup, 2101, "&Neu"));
    ASSERT_TRUE(plat::append_menu_command(popup, 2102, "&L\x94schen"));
    ASSERT_TRUE(plat::track_popup_menu(popup, main, 40, 40));

    EXPECT_EQ(__win_offer_key('L'), 1);
    EXPECT_EQ(plat::open_popup_menu(), popup);  // still open: the choice runs later
    EXPECT_TRUE(queued_codes().empty());
    plat::test::pump_until_idle();
    EXPECT_EQ(plat::open_popup_menu(), plat::no_menu);
    EXPECT_EQ(popup_menu_running, 0);
    // Enter ends the menu's key loop first, then its command arrives.
    EXPECT_EQ(queued_codes(), (std::vector<std::pair<int, bool>>{{key_return, true}, {2102, false}}));

    // A character without an item chooses nothing and queues nothing.
    ASSERT_TRUE(plat::track_popup_menu(popup, main, 40, 40));
    EXPECT_EQ(__win_offer_key('X'), 1);
    plat::test::pump_until_idle();
    EXPECT_TRUE(queued_codes().empty());
    plat::close_menus(plat::no_window);
    // Without an open popup nobody takes the character.
    EXPECT_EQ(__win_offer_key('N'), 0);
    EXPECT_EQ(plat::posted_count(), 0);
    plat::destroy_menu(popup);
}

TEST_F(WinPrivate, CentreMovesTheWindowWithoutResizingIt)
{
    ASSERT_EQ(__win_open(1, 2, 5, 20, 2, 2, "Ordner", 0), 1);
    const plat::Window w = levels[current_level].window;
    const plat::rect before = plat::window_rect(w);
    plat::post_message(main, wmu::centre, w, 0);
    plat::test::pump_until_idle();
    const plat::screen_metrics s = plat::screen();
    const plat::rect after = plat::window_rect(w);
    EXPECT_EQ(after.left, (s.width - before.width()) / 2);
    EXPECT_EQ(after.top, (s.height - before.height()) / 2 - s.height / 24);
    EXPECT_EQ(after.width(), before.width());
    EXPECT_EQ(after.height(), before.height());
    // A window that is gone is no fault.
    plat::post_message(main, wmu::centre, 999999, 0);
    plat::test::pump_until_idle();
}

TEST_F(WinPrivate, PlaceStatusPutsTheStripAtTheBottomOfTheMainWindow)
{
    __win_status_text("Bereit", 6);
    ASSERT_NE(status_window, plat::no_window);
    plat::move_window(status_window, 5, 5, 50, 10);
    plat::post_message(main, wmu::place_status, 0, 0);
    plat::test::pump_until_idle();
    const plat::rect r = plat::window_rect(status_window);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.width(), plat::client_width(main));
    EXPECT_EQ(r.bottom, plat::client_height(main));
    EXPECT_EQ(r.height(), __win_status_height());
}

TEST_F(WinPrivate, SettingsSnapshotCopiesWhatIsInForce)
{
    __win_set_gui_colour(10, 1, 2, 3);
    __win_set_gui_colour(11, 4, 5, 6);
    __win_set_gui_colour(12, 7, 8, 9);
    look_tab_header_font = 6;
    win_settings_copy c;
    __win_settings_snapshot(&c);
    EXPECT_EQ(c.rows, grid_rows);
    EXPECT_EQ(c.columns, grid_cols);
    EXPECT_EQ(c.keybar_slots, 24);
    EXPECT_EQ(c.tab_header_font, 6);
    EXPECT_EQ(c.colour10[0] * 100 + c.colour10[1] * 10 + c.colour10[2], 123);
    EXPECT_EQ(c.colour11[0] * 100 + c.colour11[1] * 10 + c.colour11[2], 456);
    EXPECT_EQ(c.colour12[0] * 100 + c.colour12[1] * 10 + c.colour12[2], 789);
    EXPECT_EQ(c.no_config_file, ini_config_path[0] == '\0' ? 1 : 0);
    win_gui_colours_reset();
}

} // namespace

namespace control_slots {

// Descriptor table of the test: the kind letter of each descriptor.
char kind_of(const void* descriptors, int index) { return static_cast<const char*>(descriptors)[index]; }

TEST(FieldControlSlot, CountsControlsAndTwoWindowsForListsBeforeTheField)
{
    // descriptor:        0    1    2    3    4    5    6    7
    const char kinds[] = {' ', 'D', 'B', 'L', 'M', 'I', 'C', 'E'};
    // Fields 1..7 in a tab order that differs from the descriptor order.
    const int order[] = {0, 2, 1, 3, 5, 4, 6, 7};
    struct row {
        int field, slot;
    };
    const row rows[] = {
        {0, 0},  // no such field
        {1, 1},  // the button (descriptor 2)
        {2, 1},  // an entry field: no control of its own, the count before it
        {3, 2},  // the combo box itself counts 1
        {4, 4},  // the list box after the combo's two windows
        {5, 5},  // amount field: the count before it
        {6, 6},  // check box after the list box's two windows
        {7, 7},  // edit control
    };
    for (const row& r : rows)
        EXPECT_EQ(wolm::__fld_control_slot(r.field, kinds, order, kind_of), r.slot) << r.field;
}

} // namespace control_slots
