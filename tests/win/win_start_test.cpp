// Start of the window layer: placement from the configuration kept on the
// screen, the cell size, the main window's timers and Ctrl+Tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "plat/backing.h"
#include "plat/key_state.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/scrollbar.h"
#include "plat/screen.h"
#include "plat/test_seam.h"
#include "plat/timer.h"
#include "plat/window.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/msg_output.h"
#include "runtime/run_exec.h"
#include "runtime/str_obj.h"
#include "win/draw_convert.h"
#include "win/gr_paint_list.h"
#include "win/paint_level.h"
#include "win/paint_state.h"
#include "win/status_window.h"
#include "win/util_geometry.h"
#include "win/vscreen_scroll.h"
#include "win/win_close.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_activate.h"
#include "win/win_main_create.h"
#include "win/win_main_proc.h"
#include "win/win_open.h"
#include "win/win_private_msg.h"
#include "win/win_proc_state.h"
#include "win/win_start.h"
#include "tests/support/offscreen_screen.h"
#include "tests/support/temp_dir.h"
#include "plat/env_file.h"

namespace {

using namespace wolm;

int cursor_resets = 0;

class WinStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        ini_settings_reset();
        win_services = win_service_table{};
        key_queue.priority.count = key_queue.main.count = 0;
    }
    void TearDown() override
    {
        __win_close_all();
        plat::destroy_window(levels[0].window);
        plat::test::pump_until_idle();
        key_queue.priority.count = key_queue.main.count = 0;
    }
};

TEST_F(WinStart, StoredPlacementIsKeptOnTheScreen)
{
    const plat::screen_metrics m = plat::screen();
    ini_settings.mainpos_x = m.width + 4000;
    ini_settings.mainpos_y = 30;
    ini_settings.pixel_x = m.width + 4000;
    ASSERT_EQ(win_start("qz4"), 1);
    EXPECT_EQ(ini_settings.pixel_x, m.width);
    // The window with its frame lies in the free area of the screen, and the
    // placement kept is where it stands.
    const plat::rect r = plat::window_rect(levels[0].window);
    const plat::rect f = plat::frame_margins(levels[0].window);
    EXPECT_GE(r.left - f.left, m.work_left);
    EXPECT_GE(r.top - f.top, m.work_top);
    EXPECT_LE(r.right + f.right, m.work_right);
    EXPECT_LE(r.bottom + f.bottom, m.work_bottom);
    EXPECT_EQ(ini_settings.mainpos_x, r.left);
    EXPECT_EQ(ini_settings.mainpos_y, r.top);
    // The restored width is a whole number of columns.
    EXPECT_EQ(ini_settings.pixel_x_rest % 80, 0);
    EXPECT_GT(ini_settings.pixel_x_rest, 0);
}

TEST_F(WinStart, ConfiguredCellSizeMakesTheWindow)
{
    ini_settings.fontbrei = 9;
    ini_settings.fonthoe = 15;
    ini_settings.mainpos_x = 3;
    ini_settings.mainpos_y = 4;
    ASSERT_EQ(win_start("qz4"), 1);
    plat::test::pump_until_idle();
    EXPECT_EQ(cell_width, 9);
    EXPECT_EQ(cell_height, 15);
    const plat::rect r = plat::window_rect(levels[0].window);
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(r.top, 4);
    EXPECT_EQ(r.width(), 80 * 9);
    EXPECT_EQ(plat::window_title(levels[0].window), "Vestrana");
    EXPECT_EQ(main_ready, 1);
}

TEST_F(WinStart, MaximisedStartIgnoresTheStoredCellSize)
{
    ini_settings.sizemax = 1;
    ini_settings.fontbrei = 9;
    ini_settings.fonthoe = 15;
    ASSERT_EQ(win_start("qz4"), 1);
    plat::test::pump_until_idle();
    EXPECT_EQ(ini_settings.fontbrei, 0);
    EXPECT_EQ(ini_settings.fonthoe, 0);
    EXPECT_TRUE(plat::is_maximised(levels[0].window));
    EXPECT_EQ(window_state, 2);
}

TEST_F(WinStart, TimersOfTheMainWindow)
{
    ASSERT_EQ(win_start("qz4"), 1);
    win_services.reset_cursor = [](int) { ++cursor_resets; };
    const plat::Window main = levels[0].window;
    plat::set_timer(main, timer_list_cursor, 5);
    for (int waited = 0; waited < 3000 && cursor_resets == 0; waited += 20)
        plat::test::pump_for(20);
    plat::test::pump_for(60);
    EXPECT_EQ(cursor_resets, 1);  // the list timer runs once
    // The wake timer posts a message that wakes a waiting loop.
    plat::send_message(main, plat::msg::timer, timer_wake, 0);
    EXPECT_EQ(plat::posted_count(), 1);
    plat::test::pump_until_idle();
}

// While a program started by RUN runs, the program's windows take no
// input: a key typed meanwhile is not queued, and timer 8 keeps the waiting
// loop awake. Afterwards keys are taken again and the timer is gone.
plat::Window typed_into = plat::no_window;
int waiting_seen = -1, queued_meanwhile = -1;
intptr_t typing_proc(plat::Window w, unsigned message, uintptr_t wparam, intptr_t lparam)
{
    if (message == plat::msg::timer && waiting_seen < 0) {
        waiting_seen = external_program;
        plat::test::key('a', 0, "a", typed_into);
        queued_meanwhile = key_queued();
    }
    return plat::default_proc(w, message, wparam, lparam);
}

TEST_F(WinStart, WhileAStartedProgramRunsTheWindowsTakeNoInput)
{
    test_support::TempDir dir;
    std::filesystem::create_directory(dir.file("rt"));
    ASSERT_EQ(plat::put_env_string("XDG_RUNTIME_DIR=" + dir.file("rt")), 0);
    const std::string child = dir.file("child");
    std::ofstream(child) << "#!/bin/sh\nsleep 0.5\n";
    std::filesystem::permissions(child, std::filesystem::perms::owner_all);
    ASSERT_EQ(win_start("qz4"), 1);
    typed_into = levels[0].window;
    plat::register_class("typing_user", typing_proc, 0);
    plat::create_params p;
    p.class_name = "typing_user";
    const plat::Window user = plat::create_window(p);
    plat::set_timer(user, 1, 100);
    waiting_seen = queued_meanwhile = -1;
    EXPECT_EQ(__sys_run(child.c_str(), 0), 0);
    plat::destroy_window(user);
    EXPECT_EQ(waiting_seen, 1);
    EXPECT_EQ(queued_meanwhile, 0);
    EXPECT_EQ(external_program, 0);
    EXPECT_FALSE(plat::kill_timer(typed_into, timer_wake));
    plat::test::key('a', 0, "a", typed_into);
    EXPECT_EQ(key_queued(), 1);
}

TEST_F(WinStart, MessageLineTextsReachTheStatusWindow)
{
    ASSERT_EQ(win_start("qz4"), 1);
    __msg_line("Dateien werden ge\x94" "ffnet");
    EXPECT_EQ(status_text, "Dateien werden ge\x94" "ffnet");
    msg_hooks.status_text = nullptr;
}

TEST_F(WinStart, CtrlTabActivatesTheNextLevelWithAnInputLoop)
{
    ASSERT_EQ(win_start("qz4"), 1);
    window_depth_limit = 50;
    plat::activate_window(levels[0].window);
    plat::test::pump_until_idle();
    __win_open(1, 2, 5, 20, 2, 2, "Eins", 0);
    __win_open(1, 2, 5, 20, 2, 2, "Zwei", 0);
    plat::test::pump_until_idle();
    levels[1].input_mode = 4;
    __win_lower_level(2);  // the main level current, levels 1 and 2 above
    plat::set_focus(levels[0].window);
    plat::test::pump_until_idle();
    plat::test::key(plat::vk::tab, plat::mod_control, "", levels[0].window);
    plat::test::pump_until_idle();
    EXPECT_EQ(plat::focus_window(), levels[1].window);
}

TEST_F(WinStart, KeyWaitSleepsInThePumpUntilAKeyArrives)
{
    ASSERT_EQ(win_start("qz4"), 1);
    static bool registered = false;
    if (!registered)
        registered = plat::register_class("test_ticker", [](plat::Window w, unsigned m, uintptr_t wp, intptr_t lp) -> intptr_t {
            if (m == plat::msg::timer) {
                plat::kill_timer(w, 3);
                key_push_code('z');
                return 0;
            }
            return plat::default_proc(w, m, wp, lp);
        }, 0);
    plat::create_params p;
    p.class_name = "test_ticker";
    p.style = plat::ws_child;
    p.parent = levels[0].window;
    const plat::Window ticker = plat::create_window(p);
    plat::set_timer(ticker, 3, 20);
    EXPECT_EQ(__key_get(), 'z');
}

} // namespace

namespace {

TEST_F(WinStart, LevelRepaintReplaysWhatWasRecorded)
{
    ASSERT_EQ(win_start("qz4"), 1);
    window_depth_limit = 50;
    ASSERT_EQ(__win_open(1, 2, 5, 20, 2, 2, "Farbe", 0), 1);
    const plat::Window w = levels[current_level].window;
    plat::test::pump_until_idle();
    const int x = cell_width / 2, y = (cell_height + 1) / 2;
    const plat::colour red = plat::make_rgb(255, 0, 0);
    ASSERT_NE(plat::backing_of(w)->at(x, y), red);

    // Recorded only: nothing shows until the level is painted again.
    deferred_drawing = 1;
    __win_fill_box_cells(1, 1, 1, 2, 255, 0, 0);
    plat::test::pump_until_idle();
    EXPECT_NE(plat::backing_of(w)->at(x, y), red);
    plat::invalidate_window(w);
    plat::test::pump_until_idle();
    EXPECT_EQ(plat::backing_of(w)->at(x, y), red);
    deferred_drawing = 0;
}

} // namespace

namespace {

// Runs look in a child started afresh on an offscreen screen of that size
// ("1280x1024"): cells of readable sizes need a screen wider than 80 of them.
void on_a_screen_of(const char* size, void (*look)())
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    test_support::TempDir dir;
    const std::string platform = test_support::offscreen_platform(dir, size);
    EXPECT_EXIT(
        {
            setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
            look();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "")
        << size;
}

} // namespace

TEST_F(WinStart, KeyBarButtonsFollowTheCellWidthWhenTheGridIsRefitted)
{
    on_a_screen_of("1280x1024", [] {
        ASSERT_EQ(win_start("qz4"), 1);
        plat::test::pump_until_idle();
        struct row {
            int width;
            int buttons;  // (80 x cell width - fixed part) / 24, at most 48
        };
        const plat::screen_metrics m = plat::screen();
        const row rows[] = {{80 * 13, (80 * 13 - keybar_fixed_width) / 24},
                            {80 * 14, (80 * 14 - keybar_fixed_width) / 24},
                            {80 * 12, (80 * 12 - keybar_fixed_width) / 24}};
        for (const row& r : rows) {
            const int bar_extra = keybar_height - keybar_button_width;  // gap and menu bar stay
            __win_resize_grid(r.width + 2 * m.frame_width, 800, 0, 0);
            EXPECT_EQ(cell_width, r.width / 80) << r.width;
            EXPECT_EQ(keybar_button_width, std::clamp(r.buttons, 1, 48)) << r.width;
            EXPECT_EQ(keybar_height, keybar_button_width + bar_extra) << r.width;
            EXPECT_EQ(levels[0].geometry->extra_height, keybar_height);
        }
    });
}

TEST_F(WinStart, BelowTheSmallestReadableCellsTheWindowScrollsOverTheGrid)
{
    on_a_screen_of("1280x1024", [] {
        ASSERT_EQ(win_start("qz4"), 1);
        plat::test::pump_until_idle();
        const plat::Window main = levels[0].window;
        const plat::screen_metrics m = plat::screen();
        __win_status_text("Bereit", 6);
        // Made smaller than the grid in the smallest readable cells: the cells
        // keep that size, the window the size it was given, and scroll bars reach
        // the rest of the grid; the status strip stays above the lower bar.
        const plat::rect before = plat::window_rect(main);
        plat::move_window(main, before.left, before.top, 80 * 5 + 2 * m.frame_width, 300);
        __win_resize_grid(80 * 5 + 2 * m.frame_width, 300, before.left, before.top);
        plat::test::pump_until_idle();
        EXPECT_EQ(grid_at_smallest, 1);
        EXPECT_TRUE(win_grid_scrolls());
        EXPECT_EQ(cell_width, readable_cell_width);
        EXPECT_EQ(cell_height, readable_cell_height);
        EXPECT_EQ(plat::window_rect(main).width(), 80 * 5 + 2 * m.frame_width);
        EXPECT_EQ(plat::window_rect(main).height(), 300);
        const vscreen_ranges ranges = win_main_scroll_ranges();
        EXPECT_GT(ranges.horizontal, 0);
        EXPECT_GT(ranges.vertical, 0);
        EXPECT_TRUE(plat::scrollbar_shown(main, plat::sb_vertical));
        EXPECT_TRUE(plat::scrollbar_shown(main, plat::sb_horizontal));
        ASSERT_NE(status_window, plat::no_window);
        EXPECT_EQ(plat::window_parent(status_window), main);
        EXPECT_EQ(plat::window_rect(status_window).bottom, win_main_visible_height());
        // Every column is reached: the first begins at the window's left edge
        // while the grid is not scrolled (not left of it, out of the bar's
        // reach), the last ends within the bar's reach.
        EXPECT_EQ(grid_left_margin, 0);
        EXPECT_GE(__win_col_to_x(1, 0), 0);
        EXPECT_LE(__win_col_to_x(81, 0), win_main_visible_width() + ranges.horizontal);
        // A screen's title is centred over the whole grid, not over the part the
        // window shows (there it stood over the fields of the title's row).
        __con_cls(__str_temp("Abrechnung bearbeiten"), 2, 0);
        const std::string title = " Abrechnung bearbeiten ";
        double title_column = 0;
        for (const paint_item* i = gr_paint_first(0); i; i = i->next)
            if (i->kind == paint_text && i->text == title)
                title_column = i->column;
        EXPECT_NEAR(title_column + title.size() / 2.0, 40, 3);

        // Large enough again: the grid fills the window, the bars are gone.
        __win_resize_grid(80 * 13 + 2 * m.frame_width, 800, before.left, before.top);
        plat::test::pump_until_idle();
        EXPECT_EQ(grid_at_smallest, 0);
        EXPECT_FALSE(win_grid_scrolls());
        EXPECT_EQ(cell_width, 13);
        EXPECT_EQ(grid_scroll_x, 0);
        EXPECT_EQ(grid_scroll_y, 0);
        EXPECT_FALSE(plat::scrollbar_shown(main, plat::sb_vertical));

        // Made wider than the screen: the cells shrink until the window fits.
        __win_resize_grid(m.width + 2000, 800, m.work_left, m.work_top);
        const plat::rect f = plat::frame_margins(main);
        EXPECT_LE(80 * cell_width + 2 * m.frame_width, m.work_right - m.work_left - f.left - f.right);
    });
}

// On a screen too small for the design's size scaled to it (800 x 600:
// 640 pixels wide in cells of 8, narrower than the fixed font is set in
// that height) the main window starts within the free area, its cells as
// large as that area allows in both directions and still readable: the 80
// columns and the rows fit it, no bar scrolls over the grid, and in the
// program's 28 rows the cell keeps a text line's proportions (about twice
// as high as wide, as on larger screens).
TEST_F(WinStart, OnASmallScreenTheWindowStartsAtTheFreeAreaInReadableCells)
{
    on_a_screen_of("800x600", [] {
        ASSERT_EQ(win_start("qz4"), 1);
        plat::test::pump_until_idle();
        const plat::Window main = levels[0].window;
        const plat::screen_metrics m = plat::screen();
        const plat::rect f = plat::frame_margins(main);
        const auto fits = [&] {
            EXPECT_GE(cell_width, readable_cell_width);
            EXPECT_GE(cell_height, readable_cell_height);
            EXPECT_EQ(grid_at_smallest, 0);
            EXPECT_FALSE(plat::scrollbar_shown(main, plat::sb_horizontal));
            EXPECT_FALSE(plat::scrollbar_shown(main, plat::sb_vertical));
            EXPECT_LE(plat::window_rect(main).width(), m.work_right - m.work_left - f.left - f.right);
            EXPECT_LE(plat::window_rect(main).height(), m.work_bottom - m.work_top - f.top - f.bottom);
            // One cell more would not fit the free area.
            EXPECT_GT(80 * (cell_width + 1) + 2 * m.frame_width, m.work_right - m.work_left - f.left - f.right);
        };
        fits();
        // The program's own grid of 28 rows: fitted again to the free area.
        __win_set_screen_size(28, 80, 0, 0, -9999, -9999);
        plat::test::pump_until_idle();
        fits();
        EXPECT_LE(cell_height, 2 * cell_width);
        // Made wider than the screen: it is not, and keeps readable cells.
        plat::move_window(main, m.work_left, m.work_top, m.width + 2000, 500);
        plat::test::pump_until_idle();
        EXPECT_GE(cell_width, readable_cell_width);
        EXPECT_LE(plat::window_rect(main).width(), m.work_right - m.work_left - f.left - f.right);
    });
}
