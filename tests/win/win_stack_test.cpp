// The window stack on real level windows: opening with placement and
// clamping, the depth limit, closing, lowering, compacting, activation by a
// click, and the control events dropped when a level closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <string>
#include <utility>
#include <vector>

#include "plat/backing.h"
#include "plat/caret.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/screen.h"
#include "plat/test_seam.h"
#include "plat/scrollbar.h"
#include "plat/window.h"
#include "plat/window_view.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"
#include "tests/support/key_drain.h"
#include "tests/support/temp_dir.h"
#include "win/caret_place.h"
#include "win/chart_objects.h"
#include "win/draw_convert.h"
#include "win/grid_paint_clear.h"
#include "win/win_activate.h"
#include "win/win_classes.h"
#include "win/win_close.h"
#include "win/win_grid.h"
#include "win/win_hooks.h"
#include "win/win_level_proc.h"
#include "win/win_level.h"
#include "win/win_open.h"
#include "win/win_scroll.h"
#include "win/win_scroll_buttons.h"
#include "win/win_start.h"

// The mask engine's dialogue context, as far as these tests need one.
namespace wolm {
struct mask_dialog {
    int level = 0;
    int navigation = 0;
    bool freed = false;
};
} // namespace wolm

namespace {

using namespace wolm;
using test_support::take_queued_codes;

std::vector<std::pair<int, std::string>> messages;
std::vector<mask_dialog*> loaded;

void record_message(int kind, const char* text) { messages.emplace_back(kind, text); }

class WinStack : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        ini_settings_reset();
        msg_set_sink(record_message);
        messages.clear();
        loaded.clear();
        win_dialog_hooks = win_dialog_hook_table{};
        win_dialog_hooks.set_level = [](mask_dialog* d, int level) { d->level = level; };
        win_dialog_hooks.free_context = [](mask_dialog* d) { d->freed = true; };
        win_dialog_hooks.load_vars = [](mask_dialog* d) { loaded.push_back(d); };
        win_dialog_hooks.get_navigation = [](mask_dialog* d) { return d->navigation; };
        win_dialog_hooks.set_navigation = [](mask_dialog* d, int v) { d->navigation = v; };
        ASSERT_EQ(win_start("qz4"), 1);
        window_depth_limit = 50;
        keep_window_position = 1;
        window_caption = 1;
        abort_key = key_escape;
        plat::activate_window(levels[0].window);
        plat::test::pump_until_idle();
        key_queue.priority.count = key_queue.main.count = 0;
    }
    void TearDown() override
    {
        // The tests' dialogue contexts live on their stacks, which are gone.
        for (auto& l : levels)
            l.dialog = nullptr;
        __win_close_all();
        plat::destroy_window(levels[0].window);
        plat::test::pump_until_idle();
        msg_set_sink(nullptr);
        key_queue.priority.count = key_queue.main.count = 0;
    }
    // Opens a 5 x 20 mask window at row, column with a dialogue context.
    int open_with_dialog(int row, int col, mask_dialog* d)
    {
        win_pos_row = row;
        win_pos_col = col;
        const int ok = __win_open(1, 2, 5, 20, 2, 2, "Maske", 0);
        if (ok) {
            levels[current_level].dialog = d;
            d->level = current_level;
        }
        return ok;
    }
    static int level_windows()
    {
        int n = 0;
        for (int level = 1; level < win_level_slots; ++level)
            if (levels[level].window != plat::no_window && plat::window_exists(levels[level].window))
                ++n;
        return n;
    }
};

TEST_F(WinStack, OpenPlacesAndClampsTheWindow)
{
    struct row {
        int keep, req_row, req_col;
        double rows, cols;
        int top, left, out_rows, out_cols;
    };
    const row rows[] = {
        {1, 9, 47, 5, 20, 9, 47, 5, 20},
        {1, 0, 47, 5, 20, 9, 47, 5, 20},    // row centred: (24-5)/2+1 = 10, one up for the caption
        {1, 20, 10, 10, 20, 15, 10, 10, 20}, // 10 rows at row 20 move up to fit
        {1, 9, 70, 5, 20, 9, 61, 5, 20},     // 20 columns at column 70 move left
        {1, 5, 1, 30, 20, 1, 1, 24, 20},     // higher than the screen: cut
        {1, -3, -7, -2, -4, 1, 1, 1, 1},    // below 1 becomes 1
        {1, 30, 99, 1, 1, 24, 80, 1, 1},    // beyond the screen: last row and column
        {0, 9, 47, 4, 40, 10, 21, 4, 40},   // not kept: both centred
    };
    for (const row& r : rows) {
        keep_window_position = r.keep;
        win_pos_row = r.req_row;
        win_pos_col = r.req_col;
        ASSERT_EQ(__win_open(1, 2, r.rows, r.cols, 2, 2, "T", 0), 1);
        EXPECT_EQ(win_pos_row, r.top) << r.req_row;
        EXPECT_EQ(win_pos_col, r.left) << r.req_col;
        EXPECT_EQ(current_rows, r.out_rows);
        EXPECT_EQ(current_cols, r.out_cols);
        const plat::Window w = levels[current_level].window;
        ASSERT_TRUE(plat::window_exists(w));
        const plat::rect main = plat::window_rect(levels[0].window);
        const plat::rect rect = plat::window_rect(w);
        // At its column; one that would stand past the screen's right edge
        // there (a grid of readable cells wider than the screen) moves back
        // within it.
        const int at_column = main.left + (r.left - 1) * cell_width;
        const plat::screen_metrics m = plat::screen();
        if (at_column + rect.width() <= m.work_right)
            EXPECT_EQ(rect.left, at_column);
        else
            EXPECT_TRUE(rect.left < at_column && rect.right <= m.work_right) << rect.left << "-" << rect.right;
        // A window with a title bar has its client area the bar's height lower.
        const int title = window_caption == 1 ? plat::frame_margins(levels[0].window).top : 0;
        EXPECT_EQ(rect.top, main.top + keybar_height + (r.top - 1) * (cell_height + 1) + title);
        EXPECT_EQ(rect.height(), r.out_rows * (cell_height + 1) + 1);  // the pixel below the last row
        __win_close(0);
    }
    EXPECT_EQ(current_level, 0);
}

TEST_F(WinStack, NewLevelPrintsFromItsFirstCellAndHasTheCaret)
{
    con_row = 10;
    con_col = 30;
    mask_dialog d;
    ASSERT_EQ(open_with_dialog(3, 5, &d), 1);
    const plat::Window w = levels[current_level].window;
    EXPECT_EQ(con_row, 1);
    EXPECT_EQ(con_col, 1);
    EXPECT_EQ(plat::caret_current().owner, w);
    EXPECT_FALSE(plat::caret_current().shown);

    // A message box's level brings its own background and shows it at once.
    anchor_background = 1;
    anchor_background_rgb[0] = 10;
    anchor_background_rgb[1] = 200;
    anchor_background_rgb[2] = 30;
    ASSERT_EQ(__win_open(1, 2, 4, 30, 2, 2, "Hinweis", 0), 1);
    anchor_background = 0;
    const plat::Window box = levels[current_level].window;
    EXPECT_EQ(levels[current_level].background[1], 200);
    EXPECT_EQ(plat::backing_of(box)->at(5, 5), plat::make_rgb(10, 200, 30));
    EXPECT_EQ(plat::caret_current().owner, box);
}

TEST_F(WinStack, WideWindowAtColumnTwoIsCentredOverTheMainWindow)
{
    win_pos_row = 3;
    win_pos_col = 2;
    ASSERT_EQ(__win_open(1, 2, 5, 78, 2, 2, "breit", 0), 1);
    const plat::rect main = plat::window_rect(levels[0].window);
    const plat::rect rect = plat::window_rect(levels[current_level].window);
    // Wider than a main window that scrolls over its grid: at its left edge.
    EXPECT_EQ(rect.left - main.left, std::max(0, (main.width() - 78 * cell_width) / 2));
}

// A mask window whose cells need more room than the screen has (80 columns
// of 12-pixel cells on a screen of 800) takes no more than the free area and
// scrolls over its columns; the caret placed in its right-most field brings
// that field into sight (it lay past the screen's edge, out of reach).
TEST_F(WinStack, AWindowWiderThanTheScreenScrollsOverItsColumnsToTheCaret)
{
    const int own_width = cell_width;
    cell_width = 12;
    win_pos_row = 3;
    win_pos_col = 1;
    ASSERT_EQ(__win_open(1, 2, 5, 80, 2, 2, "breit", 0), 1);
    const plat::Window w = levels[current_level].window;
    const plat::screen_metrics m = plat::screen();
    const plat::rect rect = plat::window_rect(w);
    EXPECT_GE(rect.left, m.work_left);
    EXPECT_LE(rect.right, m.work_right);
    EXPECT_EQ(plat::client_width(w), 80 * 12);
    EXPECT_EQ(plat::view_rect(w).left, 0);
    plat::activate_window(w);
    plat::set_focus(w);
    plat::test::pump_until_idle();
    __win_place_caret(2, 76, 1, 1, "", 0, 0, 1.0, 0);
    plat::test::pump_until_idle();
    const plat::rect shown = plat::view_rect(w);
    const int field_x = __win_col_to_x(76, current_level);
    EXPECT_LE(shown.left, field_x);
    EXPECT_GE(shown.right, field_x + 2);
    __win_close(0);
    cell_width = own_width;
}

// The wheel over a mask window taller than the screen scrolls it over its
// rows, three a notch, down when turned towards the user (it moved nothing;
// only the view's bars reached the lower rows); on a list level it stays
// the list's Down and Up.
TEST_F(WinStack, TheWheelScrollsAWindowTallerThanTheScreenOverItsRows)
{
    const int own_height = cell_height;
    cell_height = 40;
    win_pos_row = 1;
    win_pos_col = 1;
    ASSERT_EQ(__win_open(1, 2, 24, 30, 2, 2, "hoch", 0), 1);
    const plat::Window w = levels[current_level].window;
    ASSERT_LT(plat::view_rect(w).height(), plat::client_height(w));
    const int row = cell_height + 1;
    const struct {
        int notches, list_role, top;
    } turns[] = {{-1, 0, 3 * row}, {-1, 0, 6 * row}, {1, 0, 3 * row}, {-1, 1, 3 * row}, {1, 0, 0}, {1, 0, 0}};
    for (const auto& turn : turns) {
        levels[current_level].list_role = turn.list_role;
        plat::test::wheel(w, 5, plat::view_rect(w).top + 5, turn.notches);
        plat::test::pump_until_idle();
        EXPECT_EQ(plat::view_rect(w).top, turn.top) << turn.notches << " list " << turn.list_role;
    }
    EXPECT_EQ(take_queued_codes(), std::vector<int>{key_down});
    levels[current_level].list_role = 0;
    __win_close(0);
    cell_height = own_height;
}

TEST_F(WinStack, OpenGivesTheWindowTheScrollBarsAskedFor)
{
    ASSERT_EQ(__win_open(1, 2, 5, 30, 2, 2, "ohne", 0), 1);
    plat::Window w = levels[current_level].window;
    EXPECT_FALSE(plat::scrollbar_shown(w, plat::sb_vertical));
    EXPECT_FALSE(plat::scrollbar_shown(w, plat::sb_horizontal));
    ASSERT_EQ(__win_open(1, 2, 5, 30, 2, 2, "mit", 3), 1);
    w = levels[current_level].window;
    EXPECT_TRUE(plat::scrollbar_shown(w, plat::sb_vertical));
    EXPECT_TRUE(plat::scrollbar_shown(w, plat::sb_horizontal));
    EXPECT_EQ(plat::scrollbar_info(w, plat::sb_vertical).page, 5);
}

TEST_F(WinStack, DepthLimitRefusesWithoutLatchingAnything)
{
    window_depth_limit = 2;
    mask_dialog d1, d2;
    ASSERT_EQ(open_with_dialog(2, 2, &d1), 1);
    ASSERT_EQ(open_with_dialog(3, 3, &d2), 1);
    for (int attempt = 0; attempt < 2; ++attempt) {
        messages.clear();
        key_push_code(key_request_redraw + 5);  // requests are passed over while waiting
        key_push_code('x');
        EXPECT_EQ(__win_open(1, 2, 5, 20, 2, 2, "zu tief", 0), 0);
        EXPECT_EQ(current_level, 2);
        EXPECT_EQ(level_windows(), 2);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].first, msg_line);
        EXPECT_EQ(messages[0].second, "Maximale Windowtiefe wurde \x81" "berschritten.");
        EXPECT_EQ(key_queued(), 0);
    }
    window_depth_limit = 50;
    EXPECT_EQ(__win_open(1, 2, 5, 20, 2, 2, "wieder", 0), 1);
}

TEST_F(WinStack, FailedWindowCreationLeavesTheStackUnchanged)
{
    mask_dialog d1;
    ASSERT_EQ(open_with_dialog(2, 2, &d1), 1);
    const int rows = current_rows, cols = current_cols, row = win_pos_row, col = win_pos_col;
    plat::unregister_class(level_class_name);
    messages.clear();
    EXPECT_EQ(__win_open(1, 2, 7, 30, 3, 2, "kaputt", 0), 0);
    EXPECT_EQ(current_level, 1);
    EXPECT_EQ(current_rows, rows);
    EXPECT_EQ(current_cols, cols);
    EXPECT_EQ(win_pos_row, row);
    EXPECT_EQ(win_pos_col, col);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().first, msg_error);
    win_register_classes("qz4");
    EXPECT_EQ(__win_open(1, 2, 7, 30, 3, 2, "heil", 0), 1);
    EXPECT_EQ(current_level, 2);
}

TEST_F(WinStack, CloseRestoresTheLevelBelow)
{
    EXPECT_EQ(__win_close(0), 0);
    mask_dialog d1, d2;
    open_with_dialog(4, 6, &d1);
    open_with_dialog(8, 12, &d2);
    const plat::Window top_window = levels[2].window;
    EXPECT_EQ(__win_close(0), 1);
    EXPECT_FALSE(plat::window_exists(top_window));
    EXPECT_TRUE(d2.freed);
    EXPECT_EQ(current_level, 1);
    EXPECT_EQ(win_pos_row, 4);
    EXPECT_EQ(win_pos_col, 6);
    EXPECT_EQ(current_rows, 5);
    EXPECT_EQ(current_cols, 20);
    EXPECT_FALSE(d1.freed);
}

TEST_F(WinStack, ClosingALoweredLevelCompactsTheStack)
{
    mask_dialog d[4];
    for (int i = 1; i <= 3; ++i)
        open_with_dialog(i + 1, i + 1, &d[i]);
    const plat::Window w2 = levels[2].window, w3 = levels[3].window;
    std::strcpy(levels[3].edit_text, "Eingabe");

    EXPECT_EQ(__win_lower_level(2), 1);
    EXPECT_EQ(current_level, 1);
    EXPECT_EQ(deferred_level, 3);
    __win_close(0);
    // Levels 2 and 3 moved down to 1 and 2 with their windows, contexts and texts.
    EXPECT_EQ(current_level, 2);
    EXPECT_EQ(deferred_level, 0);
    EXPECT_EQ(levels[1].window, w2);
    EXPECT_EQ(levels[2].window, w3);
    EXPECT_EQ(levels[2].dialog, &d[3]);
    EXPECT_EQ(d[3].level, 2);
    EXPECT_EQ(d[2].level, 1);
    EXPECT_STREQ(levels[2].edit_text, "Eingabe");
    EXPECT_TRUE(d[1].freed);

    // Current level 2 below a deferred top 3: closing 2 moves 3 down.
    __win_close_all();
    mask_dialog f[3], e;
    open_with_dialog(2, 2, &f[1]);
    open_with_dialog(3, 3, &f[2]);
    open_with_dialog(9, 9, &e);
    ASSERT_EQ(current_level, 3);
    const plat::Window top = levels[3].window;
    __win_lower_level(1);
    EXPECT_EQ(current_level, 2);
    EXPECT_EQ(deferred_level, 3);
    __win_close(0);
    EXPECT_EQ(current_level, 1);
    EXPECT_EQ(deferred_level, 2);
    EXPECT_EQ(levels[2].window, top);
    EXPECT_EQ(e.level, 2);

    __win_close_all();
    EXPECT_EQ(current_level, 0);
    EXPECT_EQ(deferred_level, 0);
    EXPECT_EQ(level_windows(), 0);
}

TEST_F(WinStack, ClickActivatesALowerLevelAndTheTopComesBack)
{
    mask_dialog d[4];
    for (int i = 1; i <= 3; ++i)
        open_with_dialog(i * 3, i * 10, &d[i]);
    plat::test::pump_until_idle();
    key_queue.main.count = 0;

    // Each level runs a mask dialogue, none an input loop: the top stays current.
    plat::test::mouse(levels[1].window, 5, 5, plat::test::left, plat::test::click);
    plat::test::pump_until_idle();
    EXPECT_EQ(current_level, 3);
    EXPECT_EQ(deferred_level, 0);

    // A browse list runs on level 3: a click on level 2 makes it current.
    levels[3].input_mode = 4;
    key_queue.main.count = 0;
    loaded.clear();
    plat::test::mouse(levels[2].window, 5, 5, plat::test::left, plat::test::click);
    plat::test::pump_until_idle();
    EXPECT_EQ(current_level, 2);
    EXPECT_EQ(deferred_level, 3);
    EXPECT_EQ(win_pos_row, 6);
    EXPECT_EQ(win_pos_col, 20);
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded.back(), &d[2]);
    std::vector<int> codes = take_queued_codes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), key_request_switch_dialog), codes.end());
    EXPECT_NE(std::find(codes.begin(), codes.end(), key_click), codes.end());

    // A click on the top window takes the top up again.
    plat::test::mouse(levels[3].window, 5, 5, plat::test::left, plat::test::click);
    plat::test::pump_until_idle();
    EXPECT_EQ(current_level, 3);
    EXPECT_EQ(deferred_level, 0);

    // Opening while a lower level is current pushes above the former top.
    __win_lower_level(1);
    mask_dialog d4;
    open_with_dialog(5, 5, &d4);
    EXPECT_EQ(current_level, 4);
    EXPECT_EQ(deferred_level, 0);
}

TEST_F(WinStack, ActivationRefusesDisabledAndForeignWindows)
{
    mask_dialog d1, d2;
    open_with_dialog(2, 2, &d1);
    open_with_dialog(4, 4, &d2);
    plat::enable_window(levels[1].window, false);
    EXPECT_EQ(__win_activate(levels[1].window, 1), 0);
    plat::enable_window(levels[1].window, true);
    EXPECT_EQ(__win_activate(levels[2].window, 1), 1);  // already current
    // A level without dialogue or list below the top is not selectable.
    levels[1].dialog = nullptr;
    levels[2].input_mode = 4;
    EXPECT_EQ(__win_activate(levels[1].window, 1), 0);
    EXPECT_EQ(current_level, 2);
    EXPECT_EQ(deferred_level, 0);
    levels[1].dialog = &d1;
}

TEST_F(WinStack, ClosingALevelDropsItsQueuedControlEvents)
{
    mask_dialog d1;
    open_with_dialog(2, 2, &d1);
    key_queue.main.count = 0;
    key_push_code('a');
    key_push_code(key_control_code(1, 7));
    key_push_code(key_control_code(1, 300));
    key_push_code(2003);
    key_push_code(1059);
    __win_close(0);
    std::vector<int> codes = take_queued_codes();
    codes.erase(std::remove(codes.begin(), codes.end(), key_request_switch_dialog), codes.end());
    EXPECT_EQ(codes, (std::vector<int>{'a', 2003, 1059}));
}

TEST_F(WinStack, KeysGoToTheHandlerOfTheCurrentLevelsInputMode)
{
    static std::vector<int> list_keys;
    list_keys.clear();
    key_hooks.db_list_event = [](int k) { list_keys.push_back(k); };
    mask_dialog d1;
    open_with_dialog(2, 2, &d1);
    key_queue.main.count = 0;
    levels[1].input_mode = 4;  // a browse list runs on the level
    key_push_code(key_down);
    EXPECT_EQ(__key_pop(), 0);
    levels[1].input_mode = 0;
    key_push_code(key_down);
    EXPECT_EQ(__key_pop(), key_down);
    EXPECT_EQ(list_keys, std::vector<int>{key_down});
    key_hooks.db_list_event = nullptr;
}

TEST_F(WinStack, ResizedArrayListKeepsWholeRowsAndColumns)
{
    static std::vector<std::pair<int, int>> resized;
    resized.clear();
    list_array_resize = [](int rows, int cols) { resized.emplace_back(rows, cols); };
    list_scroll[2].total_rows = 20;
    list_scroll[2].total_cols = 30;
    list_open_kind = 2;
    list_visible_rows = 6;
    list_vscroll_range = 15;
    list_total_cols = 30;
    win_pos_row = 2;
    win_pos_col = 4;
    ASSERT_EQ(__win_open(1, 2, 6, 30, 2, 2, "Liste", 0), 1);
    list_open_kind = 0;
    EXPECT_EQ(levels[1].list_role, 1);
    EXPECT_EQ(levels[1].visible_list_rows, 6);
    EXPECT_EQ(list_vscroll_range, 0);  // cleared by the creation
    plat::test::pump_until_idle();
    resized.clear();

    // The user drags the window to a size between whole rows and columns.
    const plat::Window w = levels[1].window;
    const plat::screen_metrics m = plat::screen();
    const plat::rect r = plat::window_rect(w);
    plat::move_window(w, r.left, r.top, 25 * cell_width + m.vscroll_width + 3, 9 * (cell_height + 1) + 2);
    plat::test::pump_until_idle();
    EXPECT_EQ(plat::client_width(w), 25 * cell_width + m.vscroll_width);
    EXPECT_EQ(plat::client_height(w), 9 * (cell_height + 1) - 1 + m.hscroll_height - 1);
    ASSERT_FALSE(resized.empty());
    EXPECT_EQ(resized.back(), (std::pair<int, int>{9, 25}));
    EXPECT_EQ(current_rows, 9);
    EXPECT_EQ(levels[1].visible_list_rows, 9);
    list_array_resize = nullptr;
    list_scroll[2] = list_scroll_t{};
}

TEST_F(WinStack, ScrollActionsMoveAListOrRaiseEvents)
{
    static int redraws = 0;
    static std::vector<int> raised;
    redraws = 0;
    raised.clear();
    list_scroll[2] = list_scroll_t{};
    list_scroll[2].total_cols = 50;
    list_scroll[2].total_rows = 40;
    list_scroll[2].visible_rows = 10;
    list_scroll[2].redraw = [] { ++redraws; };
    list_open_kind = 2;
    list_vscroll_range = 31;
    list_visible_rows = 10;
    list_total_cols = 50;
    ASSERT_EQ(__win_open(1, 2, 10, 30, 2, 2, "Liste", 0), 1);
    list_open_kind = 0;
    const plat::Window w = levels[1].window;
    auto scroll = [w](unsigned m, int action, int pos = 0) {
        plat::send_message(w, m, plat::msg::make_wparam(action, pos), 0);
    };
    scroll(plat::msg::hscroll, plat::msg::sb_line_up);  // at column 0 nothing moves
    EXPECT_EQ(list_scroll[2].h_pos, 0);
    scroll(plat::msg::hscroll, plat::msg::sb_page_down);
    EXPECT_EQ(list_scroll[2].h_pos, 10);
    scroll(plat::msg::hscroll, plat::msg::sb_thumb_track, 99);
    EXPECT_EQ(list_scroll[2].h_pos, 20);  // list width 50 minus 30 visible columns
    scroll(plat::msg::vscroll, plat::msg::sb_page_down);
    EXPECT_EQ(list_scroll[2].top_row, 10);
    scroll(plat::msg::vscroll, plat::msg::sb_thumb_position, 35);
    EXPECT_EQ(list_scroll[2].top_row, 30);
    scroll(plat::msg::vscroll, plat::msg::sb_line_down);  // the last row is shown
    EXPECT_EQ(list_scroll[2].top_row, 30);
    EXPECT_EQ(redraws, 6);
    list_scroll[2] = list_scroll_t{};

    // A plain mask level raises events 183 and 184.
    event_handlers[event_hscroll] = [](int a) { raised.push_back(a); };
    event_arguments[event_hscroll] = 183;
    event_handlers[event_vscroll] = [](int a) { raised.push_back(a); };
    event_arguments[event_vscroll] = 184;
    mask_dialog d;
    open_with_dialog(3, 3, &d);
    plat::send_message(levels[2].window, plat::msg::hscroll, 0, 0);
    plat::send_message(levels[2].window, plat::msg::vscroll, 0, 0);
    EXPECT_EQ(raised, (std::vector<int>{183, 184}));
    event_clear_all();
}

TEST_F(WinStack, BrowseListHasFourArrowButtons)
{
    list_open_kind = 1;
    list_vscroll_range = 1;
    list_total_cols = 20;
    win_pos_row = 3;
    win_pos_col = 5;
    ASSERT_EQ(__win_open(1, 2, 8, 20, 2, 2, "Bl\x84ttern", 0), 1);
    list_open_kind = 0;
    int total = 0;
    for (plat::Window b : levels[1].scroll_buttons) {
        ASSERT_TRUE(plat::window_exists(b));
        total += plat::client_height(b);
    }
    EXPECT_EQ(total, (cell_height + 1) * 8 - 3);
    plat::test::pump_until_idle();
    key_queue.main.count = 0;
    // Page down: the press pushes the key, the release does not again.
    const plat::Window page_down = levels[1].scroll_buttons[2];
    plat::test::mouse(page_down, 3, 3, plat::test::left, plat::test::press);
    EXPECT_EQ(__win_list_button_key(), key_page_down);
    plat::test::mouse(page_down, 3, 3, plat::test::left, plat::test::release);
    EXPECT_EQ(__win_list_button_key(), 0);
    EXPECT_EQ(take_queued_codes(), std::vector<int>{key_page_down});
}

TEST_F(WinStack, ScreenshotOfTwoStackedLevels)
{
    mask_dialog d1, d2;
    open_with_dialog(3, 5, &d1);
    win_pos_row = 8;
    win_pos_col = 30;
    __win_open(1, 2, 10, 40, 2, 2, "Zweite Ebene", 0);
    plat::test::pump_until_idle();
    const std::string path = test_support::output_dir() + "/win_stack_two_levels.png";
    EXPECT_TRUE(plat::test::save_png(levels[0].window, path));
}

} // namespace

TEST_F(WinStack, ChartsOfALevelGoWhenItIsClearedOrClosed)
{
    mask_dialog d;
    ASSERT_TRUE(open_with_dialog(3, 3, &d));
    static std::vector<std::pair<plat::Window, int>> removed;  // window, row
    removed.clear();
    chart_hooks.remove_window = [](plat::Window w, double row, double, int cw, int ch) {
        EXPECT_EQ(cw, cell_width);
        EXPECT_EQ(ch, cell_height);
        removed.emplace_back(w, static_cast<int>(row));
        return 7400;
    };
    const plat::Window w = levels[current_level].window;
    EXPECT_EQ(__gobj_delete_current(12, 4), 1);
    __win_paint_background();
    levels[current_level].dialog = nullptr;
    __win_close(0);
    chart_hooks = chart_layer_hooks{};
    const std::vector<std::pair<plat::Window, int>> expected{{w, 12}, {w, 0}, {w, 0}};
    EXPECT_EQ(removed, expected);
    EXPECT_EQ(__gobj_delete_current(0, 0), 1);  // no chart layer: nothing to remove
}
