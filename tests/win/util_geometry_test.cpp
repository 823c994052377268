// Level windows moved and sized in cells; the screen size in rows and columns.
#include <gtest/gtest.h>

#include "plat/pump.h"
#include "plat/window.h"
#include "win/util_geometry.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace {

// Builds a main window as level 0 and a popup as level 1, with cell sizes and margins chosen so
// that each part of a pixel result can be told apart.
class UtilGeometry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUp runs once per test, but the static makes the class registration happen only once
        // in the process.
        static bool registered = plat::register_class("util_geometry_test", plat::default_proc, 0);
        (void)registered;
        plat::create_params p;
        p.class_name = "util_geometry_test";
        p.style = plat::ws_visible | plat::ws_overlapped;
        p.x = 40;
        p.y = 30;
        p.width = 660;
        p.height = 450;
        main = plat::create_window(p);
        wolm::win_stack_reset(main);
        // Repeats the main window's own 40 and 30, which the expected pixel positions of the level
        // window include.
        wolm::levels[0].geometry->x = 40;
        wolm::levels[0].geometry->y = 30;
        wolm::cell_width = 8;
        wolm::cell_height = 16;
        wolm::keybar_height = 10;
        wolm::grid_left_margin = 4;
        wolm::screen_rows = 24;
        wolm::screen_cols = 80;
        p.style = plat::ws_visible | plat::ws_popup;
        p.parent = main;
        p.width = 100;
        p.height = 50;
        level1 = plat::create_window(p);
        wolm::levels[1].window = level1;
        // The allocation takes no level argument, so the current level is set first, and the
        // geometry of level 1 is filled in only afterwards.
        wolm::current_level = 1;
        wolm::__win_level_geometry_alloc();
        wolm::levels[1].geometry->rows = 4;
        wolm::levels[1].geometry->columns = 20;
        wolm::levels[1].geometry->extra_height = 6;
        wolm::levels[1].geometry->extra_width = 2;
    }
    // Level 1 lets go of its window before that window is destroyed, and the popup goes before its
    // parent.
    void TearDown() override
    {
        wolm::current_level = 0;
        wolm::levels[1].window = plat::no_window;
        plat::destroy_window(level1);
        plat::destroy_window(main);
        wolm::keybar_height = 0;
        wolm::grid_left_margin = 0;
    }
    plat::Window main = plat::no_window, level1 = plat::no_window;
};

TEST_F(UtilGeometry, MoveCellsPlacesAndSizesTheLevelWindow)
{
    wolm::__win_move_cells(5, 10, 3, 30);
    plat::rect r = plat::window_rect(level1);
    // Margin 4, window x 40, the nine columns before column 10 at 8 pixels each, and 2 more: 118.
    EXPECT_EQ(r.left, 4 + 40 + 9 * 8 + 2);
    // A row takes 17 pixels, one more than cell_height. Key bar 10, window y 30 and the four rows
    // before row 5 give 108.
    EXPECT_EQ(r.top, 10 + 30 + 4 * 17);
    EXPECT_EQ(r.width(), 30 * 8 + 2);
    // Three rows of 17 plus extra_height 6 give 57; the width likewise adds extra_width to 30
    // columns.
    EXPECT_EQ(r.height(), 3 * 17 + 6);
    EXPECT_EQ(wolm::levels[1].top, 5);
    EXPECT_EQ(wolm::levels[1].rows, 3);
    EXPECT_EQ(wolm::current_cols, 30);

    // Centred with the level's own size; rows beyond the screen are limited.
    wolm::__win_move_cells(0, 0, 0, 0);
    // Zero sizes keep the 3 rows and 30 columns of the first call, not the 4 and 20 from SetUp.
    // Integer division gives 21 / 2 + 1 = 11 for the top and 50 / 2 + 1 = 26 for the left.
    EXPECT_EQ(wolm::levels[1].top, (24 - 3) / 2 + 1);
    EXPECT_EQ(wolm::levels[1].left, (80 - 30) / 2 + 1);
    wolm::__win_move_cells(99, -4, 0, 0);
    EXPECT_EQ(wolm::levels[1].top, 24);
    EXPECT_EQ(wolm::levels[1].left, 1);
}

TEST_F(UtilGeometry, ScreenSizeSetsRowsAndColumnsAndIgnoresNonsense)
{
    wolm::current_level = 0;
    // A row count of zero is refused even though the column count is valid, so the 24 from SetUp
    // stays.
    wolm::__win_set_screen_size(0, 80);
    EXPECT_EQ(wolm::screen_rows, 24);
    wolm::__win_set_screen_size(25, 80);
    EXPECT_EQ(wolm::screen_rows, 25);
    EXPECT_EQ(wolm::grid_rows, 25);
    EXPECT_EQ(wolm::levels[0].rows, 25);
    EXPECT_EQ(wolm::levels[0].cols, 80);
    EXPECT_EQ(wolm::__win_main_iconic(), 0);
    // SetUp sets screen_rows again but not grid_rows, so the 25 would otherwise remain there after
    // this test.
    wolm::grid_rows = 24;
    wolm::screen_rows = 24;
}

} // namespace
