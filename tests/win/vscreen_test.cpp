// The virtual screen on a real main window: a fixed font height lets the
// grid grow past the client area; the main window's bars scroll over it,
// clicks and painting follow the offsets, the status strip keeps to the
// bottom of what is visible, and the switch itself.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "plat/backing.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/screen.h"
#include "plat/scrollbar.h"
#include "plat/scrollbar_seam.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/str_obj.h"
#include "tests/support/temp_dir.h"
#include "tests/support/offscreen_screen.h"
#include "win/look_colours.h"
#include "win/status_window.h"
#include "win/util_grid.h"
#include "win/vscreen_scroll.h"
#include "win/vscreen_switch.h"
#include "win/win_close.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_mouse.h"
#include "win/win_proc_state.h"
#include "win/win_start.h"

namespace {

// The main window fits its grid in readable cells on a screen of this size
// (on one of 800 x 600 it scrolls over the grid).
const bool on_a_large_screen = test_support::whole_program_on_screen("1280x1024");

using namespace wolm;

int relayouts = 0;

class VirtualScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        ini_settings_reset();
        win_services = win_service_table{};
        key_queue.priority.count = key_queue.main.count = 0;
        grid_scroll_x = grid_scroll_y = 0;
        relayouts = 0;
        ini_settings.gr_fontheight = 12;
        ini_settings.gr_main_backgroundcolor[0] = 0;
        ini_settings.gr_main_backgroundcolor[1] = 128;
        ini_settings.gr_main_backgroundcolor[2] = 0;
        ASSERT_EQ(win_start("qz4"), 1);
        main = levels[0].window;
        plat::test::pump_until_idle();
        win_services.relayout = [](int mode, int first, int last) {
            if (mode == 1 && first == -1 && last == -1)
                ++relayouts;
        };
    }
    void TearDown() override
    {
        if (status_window != plat::no_window)
            plat::destroy_window(status_window);
        win_status_forget();
        __win_close_all();
        plat::destroy_window(main);
        plat::test::pump_until_idle();
        grid_scroll_x = grid_scroll_y = 0;
        screen_rows = current_rows = grid_rows;
        screen_cols = current_cols = grid_cols;
        app_active = 0;
        key_queue.priority.count = key_queue.main.count = 0;
    }

    // A grid of 100 x 160 cells: larger than the window in both directions.
    void grow_grid()
    {
        screen_rows = 100;
        screen_cols = 160;
        __win_main_scrollbars();
    }
    int total_height() const { return screen_rows * (cell_height + 1) + keybar_height + __win_status_height() - 1; }
    int bar() const { return plat::screen().vscroll_width; }

    plat::Window main = plat::no_window;
};

TEST_F(VirtualScreen, BarsFollowTheGridAndOffsetsAreLimitedToTheirRange)
{
    const int client_w = plat::client_width(main), client_h = plat::client_height(main);
    grid_scroll_y = 1000000;  // far beyond the end: held at the range
    grow_grid();
    ASSERT_TRUE(plat::scrollbar_shown(main, plat::sb_vertical));
    ASSERT_TRUE(plat::scrollbar_shown(main, plat::sb_horizontal));
    const int visible_w = client_w - bar(), visible_h = client_h - plat::screen().hscroll_height;
    EXPECT_EQ(win_main_visible_width(), visible_w);
    EXPECT_EQ(win_main_visible_height(), visible_h);

    const plat::scroll_info v = plat::scrollbar_info(main, plat::sb_vertical);
    const int v_range = total_height() - visible_h;
    EXPECT_EQ(v.page, visible_h);
    EXPECT_EQ(v.maximum, v_range + visible_h - 1);
    EXPECT_EQ(grid_scroll_y, v_range);
    EXPECT_EQ(v.position, v_range);

    const plat::scroll_info h = plat::scrollbar_info(main, plat::sb_horizontal);
    const int h_range = screen_cols * cell_width - visible_w;
    EXPECT_EQ(h.page, visible_w);
    EXPECT_EQ(h.maximum, h_range + visible_w - 1);
    EXPECT_EQ(grid_scroll_x, 0);

    // A grid that fits again hides both bars and brings the offsets home.
    screen_rows = 5;
    screen_cols = 10;
    __win_main_scrollbars();
    EXPECT_FALSE(plat::scrollbar_shown(main, plat::sb_vertical));
    EXPECT_FALSE(plat::scrollbar_shown(main, plat::sb_horizontal));
    EXPECT_EQ(grid_scroll_y, 0);
}

TEST_F(VirtualScreen, OnlyTheBarTheGridNeedsIsShown)
{
    // Wider than the window, not taller: only the horizontal bar, and the
    // rows still fit above it.
    screen_rows = 2;
    screen_cols = 400;
    __win_main_scrollbars();
    EXPECT_TRUE(plat::scrollbar_shown(main, plat::sb_horizontal));
    EXPECT_FALSE(plat::scrollbar_shown(main, plat::sb_vertical));
    EXPECT_EQ(win_main_visible_width(), plat::client_width(main));
}

TEST_F(VirtualScreen, ScrollActionsMoveTheOffsetsByLinesPagesAndThumb)
{
    grow_grid();
    const vscreen_ranges range = win_main_scroll_ranges();
    ASSERT_GT(range.vertical, 10 + win_main_visible_height());
    ASSERT_GT(range.horizontal, win_main_visible_width());
    struct step {
        plat::scroll_bar bar;
        int action;
        int thumb;
        int start;
        int expected;  // -1: the range of that bar
    } const steps[] = {
        {plat::sb_vertical, plat::msg::sb_line_down, 0, 0, cell_height + 1},
        {plat::sb_vertical, plat::msg::sb_line_up, 0, 0, 0},
        {plat::sb_vertical, plat::msg::sb_page_down, 0, 10, 10 + win_main_visible_height()},
        {plat::sb_vertical, plat::msg::sb_page_up, 0, 10, 0},
        {plat::sb_horizontal, plat::msg::sb_line_down, 0, 0, cell_width},
        {plat::sb_horizontal, plat::msg::sb_page_down, 0, 0, win_main_visible_width()},
        {plat::sb_horizontal, plat::msg::sb_thumb_position, 40, 0, 40},
        {plat::sb_vertical, plat::msg::sb_thumb_track, 25, 0, 25},
    };
    for (const step& s : steps) {
        int& offset = s.bar == plat::sb_vertical ? grid_scroll_y : grid_scroll_x;
        offset = s.start;
        __win_main_scrollbars();
        const int before = relayouts;
        ASSERT_TRUE(plat::test::scroll_action(main, s.bar, s.action, s.thumb));
        plat::test::pump_until_idle();
        EXPECT_EQ(offset, s.expected) << "action " << s.action << " bar " << s.bar;
        EXPECT_EQ(plat::scrollbar_info(main, s.bar).position, s.expected);
        EXPECT_GT(relayouts, before);  // the field controls follow the grid
    }
    // A thumb position past the end (as a message may carry) is held at the range.
    grid_scroll_x = 0;
    plat::send_message(main, plat::msg::hscroll, plat::msg::make_wparam(plat::msg::sb_thumb_position, 60000), 0);
    EXPECT_EQ(grid_scroll_x, range.horizontal);
    plat::send_message(main, plat::msg::vscroll, plat::msg::make_wparam(plat::msg::sb_page_down, 0), 0);
    plat::send_message(main, plat::msg::vscroll, plat::msg::make_wparam(plat::msg::sb_thumb_track, 60000), 0);
    EXPECT_EQ(grid_scroll_y, range.vertical);
}

TEST_F(VirtualScreen, WithoutTheModeScrollMessagesLeaveTheGridInPlace)
{
    __win_set_virtual_screen(0);
    plat::test::pump_until_idle();
    plat::send_message(main, plat::msg::vscroll, plat::msg::make_wparam(plat::msg::sb_line_down, 0), 0);
    EXPECT_EQ(grid_scroll_y, 0);
}

TEST_F(VirtualScreen, ClicksOnTheMainWindowCountTheOffsets)
{
    grow_grid();
    app_active = 1;
    const int x = 9 * cell_width + 1 + centring_offset;
    const int y = keybar_height + 4 * (cell_height + 1) + 1;  // row 5, column 10 of the unscrolled grid
    struct offsets {
        int columns, rows;
    } const cases[] = {{0, 0}, {3, 2}, {0, 7}};
    for (const offsets& o : cases) {
        grid_scroll_x = o.columns * cell_width;
        grid_scroll_y = o.rows * (cell_height + 1);
        plat::test::mouse(main, x, y, plat::test::left, plat::test::click);
        plat::test::pump_until_idle();
        EXPECT_EQ(mouse_pos.level, 0);
        EXPECT_EQ(mouse_pos.row, 5 + o.rows) << o.columns << "," << o.rows;
        EXPECT_EQ(mouse_pos.col, 10 + o.columns) << o.columns << "," << o.rows;
    }
}

TEST_F(VirtualScreen, StatusStripStaysAtTheBottomOfTheVisibleClientArea)
{
    __win_status_text("Bereit", 6);
    ASSERT_NE(status_window, plat::no_window);
    const auto bottom_left = [&](int visible_h) {
        int x = 0, y = visible_h;
        plat::client_to_screen(main, x, y);
        return std::pair<int, int>(x, y);
    };
    // Grid fitting: the strip ends at the client's bottom edge.
    plat::rect r = plat::window_rect(status_window);
    EXPECT_EQ(r.bottom, bottom_left(plat::client_height(main)).second);
    EXPECT_EQ(r.height(), __win_status_height());

    // The horizontal bar appears: the strip moves up above it.
    grow_grid();
    plat::test::pump_until_idle();
    r = plat::window_rect(status_window);
    const auto corner = bottom_left(win_main_visible_height());
    EXPECT_EQ(r.left, corner.first);
    EXPECT_EQ(r.bottom, corner.second);
    EXPECT_EQ(r.width(), win_main_visible_width());

    // Scrolling moves the grid, not the strip.
    ASSERT_TRUE(plat::test::scroll_action(main, plat::sb_vertical, plat::msg::sb_page_down));
    plat::test::pump_until_idle();
    ASSERT_GT(grid_scroll_y, 0);
    const plat::rect after = plat::window_rect(status_window);
    EXPECT_EQ(after.top, r.top);
    EXPECT_EQ(after.bottom, r.bottom);
}

TEST_F(VirtualScreen, SwitchAnswersZeroForTheSameValueAndRunsForMinusFiveWhileOff)
{
    struct transition {
        int from;
        int n;
        int answer;
        int setting;
        bool offsets_cleared;
    } const cases[] = {
        {12, 12, 0, 12, false},  // unchanged: nothing happens
        {0, 0, 0, 0, false},
        {0, -5, 1, 0, true},     // -5 is not 0: the whole switch to 0 runs again
        {12, -1, 1, 0, true},
        {12, 0, 1, 0, true},
        {0, 14, 1, 14, false},   // switching on keeps the offsets until the bars are set
    };
    for (const transition& t : cases) {
        ini_settings.gr_fontheight = t.from;
        grid_scroll_x = 24;
        grid_scroll_y = 40;
        EXPECT_EQ(__win_set_virtual_screen(t.n), t.answer) << t.from << " -> " << t.n;
        EXPECT_EQ(ini_settings.gr_fontheight, t.setting) << t.from << " -> " << t.n;
        EXPECT_EQ(grid_scroll_x == 0 && grid_scroll_y == 0, t.offsets_cleared) << t.from << " -> " << t.n;
        plat::test::pump_until_idle();
    }
}

TEST_F(VirtualScreen, SwitchingOffHidesTheBarsAndSwitchingOnSetsThemAfterTheRelayout)
{
    grow_grid();
    ASSERT_TRUE(plat::scrollbar_shown(main, plat::sb_vertical));
    // Back to a grid that fits the window in readable cells once the mode
    // is off (160 columns would need cells too small to be read, and the
    // window would scroll over them all the same).
    screen_rows = 24;
    screen_cols = 80;
    EXPECT_EQ(__win_set_virtual_screen(0), 1);
    EXPECT_FALSE(plat::scrollbar_shown(main, plat::sb_vertical));
    EXPECT_FALSE(plat::scrollbar_shown(main, plat::sb_horizontal));
    plat::test::pump_until_idle();
    EXPECT_EQ(relayouts, 1);

    EXPECT_EQ(__win_set_virtual_screen(12), 1);
    screen_rows = 60;
    screen_cols = 160;
    EXPECT_FALSE(plat::scrollbar_shown(main, plat::sb_vertical));  // set by the posted relayout
    plat::test::pump_until_idle();
    EXPECT_TRUE(plat::scrollbar_shown(main, plat::sb_vertical));
    EXPECT_TRUE(plat::scrollbar_shown(main, plat::sb_horizontal));
}

TEST_F(VirtualScreen, TheKeyBarStripScrollsAwayWithTheGrid)
{
    grow_grid();
    const auto top_pixel = [&] {
        plat::invalidate_window(main);
        plat::test::pump_until_idle();
        const plat::pixel_image* image = plat::backing_of(main);
        return image->at(image->width / 2, 2);
    };
    const plat::colour green = plat::make_rgb(0, 128, 0);
    EXPECT_EQ(keybar_button_width, 48);  // full-size buttons on the virtual screen
    EXPECT_EQ(keybar_height, 48 + 8);
    EXPECT_NE(top_pixel(), green);  // the strip's face
    grid_scroll_y = keybar_height + 2 * (cell_height + 1);
    __win_main_scrollbars();
    EXPECT_EQ(top_pixel(), green);  // the grid's background
}

TEST_F(VirtualScreen, ScreenshotOfTheScrolledMainWindow)
{
    grow_grid();
    for (int row = 1; row <= 40; row += 3) {
        const std::string line = "Zeile " + std::to_string(row) + " \xB3 Beihilfe \xB3 PKV \xB3 Rechnung \xB3 Erstattung";
        __con_locate(row, 2, 0);
        __con_print(line.data(), static_cast<int32_t>(line.size()));
    }
    __win_status_text("Virtueller Bildschirm", 21);
    ASSERT_TRUE(plat::test::scroll_action(main, plat::sb_vertical, plat::msg::sb_page_down));
    ASSERT_TRUE(plat::test::scroll_action(main, plat::sb_horizontal, plat::msg::sb_thumb_position, 3 * cell_width));
    plat::test::pump_until_idle();
    EXPECT_EQ(grid_scroll_x, 3 * cell_width);
    EXPECT_TRUE(plat::test::save_png(main, test_support::output_dir() + "/vscreen_main_scrolled.png"));
}

TEST_F(VirtualScreen, LevelClientSizeOfTheMaximisedMainWindowReachesOverTheWholeGrid)
{
    plat::rect r;
    EXPECT_EQ(__win_level_client_size(0, &r), 1);  // not maximised: the grid's cells
    EXPECT_EQ(r.top, keybar_height);
    EXPECT_EQ(r.right, grid_cols * cell_width);
    EXPECT_EQ(r.bottom, keybar_height + grid_rows * (cell_height + 1) - 1);

    plat::show_window(main, plat::show_maximised);
    plat::test::pump_until_idle();
    ASSERT_TRUE(plat::is_maximised(main));
    grow_grid();
    const vscreen_ranges range = win_main_scroll_ranges();
    ASSERT_GT(range.vertical, 0);
    EXPECT_EQ(__win_level_client_size(0, &r), 0);
    EXPECT_EQ(r.right, plat::client_width(main) + range.horizontal);
    EXPECT_EQ(r.bottom, plat::client_height(main) - __win_status_height() + range.vertical);
}

void (*installed_paint)(int, plat::Window) = nullptr;
int main_paints = 0;

TEST_F(VirtualScreen, PlacingTheStatusStripAfterAPaintDoesNotPaintAgain)
{
    installed_paint = win_services.paint;
    win_services.paint = [](int level, plat::Window w) {
        if (level == 0)
            ++main_paints;
        installed_paint(level, w);
    };
    for (int points : {12, 0}) {  // the strip as a window of its own, and as a child of the main window
        __win_set_virtual_screen(points);
        __win_status_text("Bereit", 6);
        plat::test::pump_until_idle();
        main_paints = 0;
        plat::invalidate_window(main);
        plat::test::pump_for(300);
        EXPECT_EQ(main_paints, 1) << "font height " << points;
    }
}

} // namespace
