// Cell positions to pixels, and shapes drawn at cell positions.
#include <gtest/gtest.h>

#include <string>

#include "plat/dc.h"
#include "runtime/str_obj.h"
#include "win/draw_cells.h"
#include "win/draw_convert.h"
#include "win/win_grid.h"

namespace {

// Fractional row and column positions are turned into pixels, then shapes are drawn at such
// positions into a white 400 by 300 image and single pixels are read back. The fixture sets the
// geometry through global grid variables before each test: cells 8 wide and 16 high, a 33 pixel
// key bar and a 12 pixel left margin. Many of the pixel checks sit on both sides of an edge, so
// that a shift by one pixel fails.
constexpr plat::colour white = plat::make_rgb(255, 255, 255);
constexpr plat::colour red = plat::make_rgb(255, 0, 0);

class DrawCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        wolm::str_pool_init();
        wolm::cell_height = 16;
        wolm::cell_width = 8;
        wolm::keybar_height = 33;
        wolm::grid_left_margin = 12;
        // One test sets these globals to 5 and 7 and leaves them so; the next one must start
        // unscrolled.
        wolm::scroll_offset_x = wolm::scroll_offset_y = 0;
        img.resize(400, 300, white);
    }
    void TearDown() override { wolm::keybar_height = 0; wolm::grid_left_margin = 0; }
    plat::pixel_image img;
};

// A row takes 17 pixels, so row 3 on level 1 gives 2 * 17 = 34, the same y as row 1 on level 0,
// where the key bar's 33 + 1 is added. Columns have no grid line: column 80 gives 79 * 8 = 632.
TEST_F(DrawCells, RowsAndColumnsToPixels)
{
    struct row_case {
        double row;
        int level, y;
    } rows[] = {
        {1.0, 0, 34},    // below the key bar: top offset + 1
        {2.0, 0, 51},    // a grid line is cell height + 1
        {2.5, 3, 26},    // 25.5 rounds up
        {1.0, 3, 0},
        {1.25, 3, 4},    // 4.25 is cut
        {3.0, 1, 34},
    };
    for (const row_case& c : rows)
        EXPECT_EQ(wolm::__win_row_to_y(c.row, c.level), c.y) << c.row << " on level " << c.level;
    struct column_case {
        double column;
        int level, x;
    } columns[] = {
        {1.0, 0, 12},    // the grid's left margin
        {1.5, 2, 4},
        {1.5, 0, 16},
        {80.0, 2, 632},
        {2.0625, 2, 9},  // 8.5 rounds up
    };
    for (const column_case& c : columns)
        EXPECT_EQ(wolm::__win_col_to_x(c.column, c.level), c.x) << c.column << " on level " << c.level;
}

TEST_F(DrawCells, ScrollOffsetOnlyOnLevelZeroAndNotWhileSuppressed)
{
    wolm::scroll_offset_x = 5;
    wolm::scroll_offset_y = 7;
    plat::rect r{10, 10, 20, 20};
    // Level -1 is shifted as level 0 is: 10 - 5 = 5 and 20 - 7 = 13.
    wolm::__win_scroll_offset_rect(-1, r);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.bottom, 13);
    plat::Dc dc = plat::Dc::for_image(img);
    wolm::__win_moveto(0, dc, 10, 10);
    EXPECT_EQ(dc.position().x, 5);
    wolm::__win_moveto(1, dc, 10, 10);
    EXPECT_EQ(dc.position().x, 10);
    wolm::__win_set_no_scroll_offset(1);
    wolm::__win_moveto(0, dc, 10, 10);
    EXPECT_EQ(dc.position().y, 10);
    // The switch outlives the test and SetUp does not touch it, so it is turned off again here.
    wolm::__win_set_no_scroll_offset(0);
}

TEST_F(DrawCells, FilledRectangleCoversItsCellsAndNegativeColourDrawsNothing)
{
    plat::Dc dc = plat::Dc::for_image(img);
    wolm::__win_fill_rect_cells(1, dc, 2, 3, 4, 6, 255, 0, 0);
    // Rows 2..4 are y 17..51, columns 3..6 are x 16..40.
    EXPECT_EQ(img.at(16, 17), red);
    EXPECT_EQ(img.at(39, 50), red);
    EXPECT_EQ(img.at(40, 50), white);
    EXPECT_EQ(img.at(39, 51), white);
    EXPECT_EQ(img.at(15, 17), white);
    // Drawn, this would cover x 0 to 15 and y 68 to 84, so (2, 70) stays white only because of the
    // -1.
    wolm::__win_fill_rect_cells(1, dc, 5, 1, 6, 3, -1, 0, 0);
    EXPECT_EQ(img.at(2, 70), white);
}

TEST_F(DrawCells, CircleIsBoundByItsSquare)
{
    plat::Dc dc = plat::Dc::for_image(img);
    // Centre (row 6, column 11) = (80, 85); radius 2 cells = 16 pixels.
    wolm::__win_ellipse_cells(1, dc, 6, 11, 2, 1, 1, 255, 0, 0);
    EXPECT_EQ(img.at(80, 85), red);
    EXPECT_EQ(img.at(64, 85), red);
    EXPECT_EQ(img.at(63, 85), white);
    EXPECT_EQ(img.at(95, 85), red);
    EXPECT_EQ(img.at(96, 85), white);
    EXPECT_EQ(img.at(80, 68), white);
    // 15 pixels from the centre both ways is about 21 in a straight line: inside the square,
    // outside the radius of 16.
    EXPECT_EQ(img.at(65, 70), white);  // corner of the square
}

TEST_F(DrawCells, PolygonTakesAtMost1024Points)
{
    // 1024 points on a small triangle (repeating its corners), then 176
    // points far to the right that must not be reached.
    std::string list;
    const char* corners[3] = {"2,2", "2,10", "8,2"};
    // 1024 is 3 * 341 + 1, so the path ends on its first corner after 341 rounds. The odd number
    // keeps the inside filled under an even-odd rule as well.
    for (int i = 0; i < 1024; ++i)
        list += std::string(corners[i % 3]) + ";";
    for (int i = 0; i < 176; ++i)
        list += "15,45;";
    list.pop_back();
    plat::Dc dc = plat::Dc::for_image(img);
    wolm::__win_polygon_cells(1, dc, wolm::__str_temp(list.c_str()), 255, 0, 0, 1, 1);
    EXPECT_EQ(img.at(20, 30), red);
    // The triangle ends at x = 72, while 15,45 lies at (352, 238): one point too many would pull
    // red into this area.
    for (int y = 0; y < 300; ++y)
        for (int x = 90; x < 400; ++x)
            if (img.at(x, y) != white)
                FAIL() << "drawn at " << x << "," << y;
}

TEST_F(DrawCells, LinesAndGappedFrames)
{
    plat::Dc dc = plat::Dc::for_image(img);
    wolm::__win_line_rect_cells(1, dc, 2, 1, 2, 11, 1, 255, 0, 0);
    EXPECT_EQ(img.at(0, 17), red);
    EXPECT_EQ(img.at(79, 17), red);
    EXPECT_EQ(img.at(80, 17), white);

    plat::pixel_image frame;
    frame.resize(50, 30, white);
    plat::Dc fdc = plat::Dc::for_image(frame);
    fdc.set_pen(red);
    // The last two numbers are the x range left open in the top edge.
    wolm::__win_frame_rect_gap(1, fdc, plat::no_window, {2, 2, 40, 20}, 10, 20);
    EXPECT_EQ(frame.at(2, 2), red);
    EXPECT_EQ(frame.at(9, 2), red);
    EXPECT_EQ(frame.at(15, 2), white);   // the title gap
    EXPECT_EQ(frame.at(20, 2), red);
    EXPECT_EQ(frame.at(40, 10), red);    // the right edge at right
    EXPECT_EQ(frame.at(30, 19), red);    // the bottom edge at bottom - 1
    EXPECT_EQ(frame.at(2, 10), red);
    EXPECT_EQ(frame.at(30, 20), white);
}

} // namespace
