// Picture items and the other non-text items of a level's paint list.
#include <gtest/gtest.h>

#include <string>

#include "plat/dc.h"
#include "runtime/str_obj.h"
#include "win/gr_paint_list.h"
#include "win/paint_text_state.h"
#include "win/picture_items.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace {

// Checks what the paint list of level 0 holds after pictures are shown or moved and lines are
// removed. The fixture replaces the picture layer by hooks that draw nothing; the show hook counts
// its calls in shown and answers with show_result, so a test sets that to act out a failed
// placement. The results are read back from the list itself. The grid test needs no list and draws
// into an image in memory.
int shown = 0;
int show_result = 0;

class PaintPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        wolm::str_pool_init();
        wolm::win_stack_reset(plat::no_window);
        wolm::current_level = 0;
        wolm::levels[0].paint_list = wolm::__gr_paint_list_new();
        shown = 0;
        show_result = 0;
        wolm::picture_hooks.show = [](plat::Window, int, const char*, double, double, int, double, double, int, int,
                                      int, int, int, int) {
            ++shown;
            return show_result;
        };
        wolm::picture_hooks.move = [](const char*, double, double, double, double, int, int) { return 0; };
    }
    void TearDown() override
    {
        wolm::__gr_paint_list_free(wolm::levels[0].paint_list);
        wolm::levels[0].paint_list = nullptr;
        wolm::picture_hooks = wolm::picture_layer_hooks{};
    }
    static wolm::str_obj* s(const char* t) { return wolm::__str_temp(t); }
};

TEST_F(PaintPicture, ShowRecordsPicturesAndTypesOneAndTwoReplaceTheOthers)
{
    // The start cell is limited before the far corner is worked out: row 0 becomes 1, and 1 + 4
    // gives far row 5.
    EXPECT_EQ(wolm::__win_show_picture(0, -3, 4, 10, 1, 0, s("a.jpg")), 0);
    EXPECT_EQ(wolm::__win_show_picture(5, 5, 4, 10, 7, 0, s("b.jpg")), 0);
    ASSERT_EQ(wolm::gr_paint_count(0), 2);
    const wolm::paint_item* a = wolm::gr_paint_first(0);
    EXPECT_EQ(a->row, 1);      // rows and columns below 1 become 1
    EXPECT_EQ(a->column, 1);
    EXPECT_EQ(a->far_row, 5);  // mode 1 keeps the far corner
    EXPECT_EQ(a->next->far_row, 0);
    EXPECT_EQ(wolm::__win_show_picture(2, 2, 1, 1, 0, 1, s("c.jpg")), 0);
    ASSERT_EQ(wolm::gr_paint_count(0), 1);
    EXPECT_EQ(wolm::gr_paint_first(0)->text, "c.jpg");

    show_result = 7501;
    // The hook's error is passed on unchanged. The new picture is not recorded either, or the
    // count would be 1.
    EXPECT_EQ(wolm::__win_show_picture(2, 2, 1, 1, 0, 2, s("d.jpg")), 7501);
    EXPECT_EQ(wolm::gr_paint_count(0), 0);  // removed even though the placement failed

    wolm::picture_hooks.show = nullptr;
    EXPECT_EQ(wolm::__win_show_picture(2, 2, 1, 1, 0, 0, s("e.jpg")), wolm::picture_not_loaded);
    // The preview level is turned away before the hook is looked at: the hook is still null, yet
    // the answer is -1 and not picture_not_loaded.
    wolm::levels[0].kind = wolm::level_kind::preview;
    EXPECT_EQ(wolm::__win_show_picture(2, 2, 1, 1, 0, 0, s("e.jpg")), -1);
    // TearDown does not touch the kind, so it is put back here.
    wolm::levels[0].kind = wolm::level_kind::ordinary;
}

TEST_F(PaintPicture, MoveShiftsTheFirstMatchingItemWithItsFarCorner)
{
    wolm::__win_show_picture(3, 4, 2, 5, 1, 0, s("scan.jpg"));
    wolm::__win_show_picture(6, 4, 2, 5, 0, 0, s("scan.jpg"));
    // The first item spans 3,4 to 5,9. Moving it to 10,20 shifts it by 7 rows and 16 columns, and
    // the far corner goes along to 12,25.
    wolm::__win_move_picture(s("scan.jpg"), 10, 20, 0, 0);
    const wolm::paint_item* first = wolm::gr_paint_first(0);
    EXPECT_EQ(first->row, 10);
    EXPECT_EQ(first->column, 20);
    EXPECT_EQ(first->far_row, 12);
    EXPECT_EQ(first->far_column, 25);
    EXPECT_EQ(first->next->row, 6);  // only the first one moves
}

TEST_F(PaintPicture, RemoveLinesAtTakesLinesAndBoxesAtTheCell)
{
    // Lines and boxes are recorded in their colour, the current foreground.
    wolm::text_paint.out_text_rgb[0] = wolm::text_paint.out_text_rgb[1] = wolm::text_paint.out_text_rgb[2] = 0;
    wolm::__gr_paint_add(wolm::paint_fill, 2, 3, 4, 10, nullptr, 0);
    wolm::__gr_paint_add(wolm::paint_line, 2, 3, 2, 10, nullptr, 0);
    wolm::__gr_paint_add(wolm::paint_fill, 5, 5, 6, 10, nullptr, 0);
    // Back to no colour only after the lines and boxes are in, because a box recorded without a
    // colour would erase what it covers instead of being kept.
    wolm::text_paint.out_text_rgb[0] = wolm::text_paint.out_text_rgb[1] = wolm::text_paint.out_text_rgb[2] = -1;
    wolm::__gr_paint_add(wolm::paint_text, 2, 3, 0, 0, "x", 1);
    // Takes the box and the line that start at 2,3 but leaves the text in the same cell. The call
    // with 0,0 below matches any position, yet still only lines and boxes.
    wolm::__win_remove_lines_at(2, 3);
    EXPECT_EQ(wolm::gr_paint_count(0), 2);
    wolm::__win_remove_lines_at(0, 0);
    ASSERT_EQ(wolm::gr_paint_count(0), 1);
    EXPECT_EQ(wolm::gr_paint_first(0)->kind, wolm::paint_text);
}

TEST_F(PaintPicture, SquareGridDrawsAtItsSteps)
{
    wolm::cell_width = 8;
    wolm::cell_height = 16;
    wolm::grid_left_margin = 0;
    wolm::keybar_height = 0;
    wolm::screen_rows = 4;
    wolm::screen_cols = 10;
    plat::pixel_image img;
    img.resize(100, 100, plat::make_rgb(255, 255, 255));
    plat::Dc dc = plat::Dc::for_image(img);
    // Row step 2, column step 3 and squares 2 pixels wide. A row takes 17 pixels, the cell height
    // plus one, so row 3 starts at 2 * 17 + 1 = 35.
    wolm::__win_draw_square_grid(1, dc, 2, 3, 2, 256, 0, 0);
    const plat::colour black = plat::make_rgb(0, 0, 0);
    // Rows 1, 3, 5 (y 1, 35, 69), columns 1, 4, 7, 10 (x 0, 24, 48, 72); colour 256 is 0.
    EXPECT_EQ(img.at(0, 1), black);
    EXPECT_EQ(img.at(1, 2), black);
    EXPECT_EQ(img.at(2, 1), plat::make_rgb(255, 255, 255));
    EXPECT_EQ(img.at(24, 35), black);
    EXPECT_EQ(img.at(72, 69), black);
    // Counting over the whole image also catches squares drawn where none belong: 3 rows of 4
    // squares with 4 pixels each make 48.
    int squares = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            squares += img.at(x, y) == black;
    EXPECT_EQ(squares, 3 * 4 * 4);
}

} // namespace
