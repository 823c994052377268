// Scrolling the lines of a level window: the pixels move by whole grid
// lines and the uncovered lines get the level's background.
#include <gtest/gtest.h>

#include "plat/backing.h"
#include "plat/dc.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "plat/window_scroll.h"
#include "runtime/con_colour.h"
#include "runtime/config_settings.h"
#include "runtime/key_queue.h"
#include "runtime/str_obj.h"
#include "win/draw_convert.h"
#include "win/look_colours.h"
#include "win/look_palette.h"
#include "win/win_close.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_open.h"
#include "win/win_proc_state.h"
#include "win/win_scroll_lines.h"
#include "win/win_start.h"

namespace {

using namespace wolm;

const plat::colour red = plat::make_rgb(255, 0, 0);
const plat::colour green = plat::make_rgb(0, 255, 0);

// Each test opens a fresh 6 by 20 level window, paints marker rows, scrolls and samples pixels.
// The scroll calls take the line count, then first and last row and first and last column, all
// 0-based and inclusive.
class WinScrollLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        ini_settings_reset();
        win_services = win_service_table{};
        ASSERT_EQ(win_start("qz4"), 1);
        window_depth_limit = 50;
        ASSERT_EQ(__win_open(1, 2, 6, 20, 2, 2, "Liste", 0), 1);
        w = levels[current_level].window;
        plat::test::pump_until_idle();
        // A grid row is one pixel taller than its cell; at_row() uses half of this to sample
        // midway down a row.
        line = cell_height + 1;
    }
    void TearDown() override
    {
        scroll_fill_suppressed = 0;
        __win_close_all();
        plat::destroy_window(levels[0].window);
        plat::test::pump_until_idle();
        key_queue.priority.count = key_queue.main.count = 0;
    }
    // Paints 0-based row r of the level in a colour, columns 0..9.
    void paint_row(int r, plat::colour c)
    {
        // The grid helpers count from 1, so row 0 reaches from the y of row 1 to the y of row 2,
        // and the right edge is the start of column 11.
        plat::Dc dc = plat::Dc::for_window(w);
        dc.fill_rect(plat::rect{__win_col_to_x(1, 1), __win_row_to_y(r + 1, 1), __win_col_to_x(11, 1),
                                __win_row_to_y(r + 2, 1)},
                     c);
    }
    plat::colour at_row(int r, int column = 3) const
    {
        // The sampled point lies one pixel inside the cell and half a line down, away from the
        // borders between rows.
        return plat::backing_of(w)->at(__win_col_to_x(column + 1, 1) + 1, __win_row_to_y(r + 1, 1) + line / 2);
    }
    plat::Window w = plat::no_window;
    int line = 0;
};

TEST_F(WinScrollLines, UpMovesTheLinesAndFillsTheBottomWithTheBackground)
{
    ini_settings.gr_standard_color = 1;
    paint_row(1, red);
    paint_row(3, green);
    paint_row(5, red);  // outside the scrolled rows: stays
    // Rows 1 to 3 move to 0 to 2: red lands in row 0, green in row 2, and row 3 is uncovered.
    ASSERT_EQ(__win_scroll_up(1, 0, 3, 0, 9), 1);
    EXPECT_EQ(at_row(0), red);
    EXPECT_EQ(at_row(2), green);
    EXPECT_EQ(at_row(3), look.window_background);
    EXPECT_EQ(at_row(5), red);
    // Columns beyond the rectangle do not move.
    paint_row(4, green);
    // Only columns 0 to 3 scroll, so column 2 of row 3 takes the green of row 4 while column 8
    // keeps its own.
    __win_scroll_up(1, 0, 4, 0, 3);
    EXPECT_EQ(at_row(3, 2), green);
    EXPECT_EQ(at_row(4, 8), green);
}

TEST_F(WinScrollLines, DownFillsTheTopWithTheColourPairsBackgroundWithoutStandardColours)
{
    ini_settings.gr_standard_color = 0;
    const int saved_attribute = text_attribute;
    // The background colour sits in the high four bits: the attribute is 71, and the uncovered
    // rows take palette entry 4.
    text_attribute = (4 << 4) | 7;
    paint_row(0, red);
    paint_row(1, green);
    ASSERT_EQ(__win_scroll_down(2, 0, 5, 0, 9), 1);
    EXPECT_EQ(at_row(2), red);
    EXPECT_EQ(at_row(3), green);
    EXPECT_EQ(at_row(0), palette[4].brush);
    EXPECT_EQ(at_row(1), palette[4].brush);
    text_attribute = saved_attribute;
}

TEST_F(WinScrollLines, SuppressedFillAndNothingToScroll)
{
    paint_row(0, green);
    paint_row(2, red);
    scroll_fill_suppressed = 1;
    // Row 2 is copied to row 0; rows 1 and 2 are uncovered but not filled, so row 2 still shows
    // its old red.
    __win_scroll_up(2, 0, 2, 0, 9);
    EXPECT_EQ(at_row(0), red);
    EXPECT_EQ(at_row(2), red);  // left as it was
    scroll_fill_suppressed = 0;
    __win_scroll_up(0, 0, 2, 0, 9);
    __win_scroll_down(-1, 0, 2, 0, 9);
    EXPECT_EQ(at_row(0), red);
    // More lines than the rectangle holds: all of it becomes background.
    ini_settings.gr_standard_color = 1;
    __win_scroll_down(9, 0, 2, 0, 9);
    EXPECT_EQ(at_row(0), look.window_background);
    EXPECT_EQ(at_row(2), look.window_background);
}

} // namespace
