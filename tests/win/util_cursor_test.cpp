// The mouse cursor set by the statements and by the chart layer's call-back.
#include <gtest/gtest.h>

#include "plat/cursor_shape.h"
#include "win/draw_convert.h"
#include "win/util_cursor.h"
#include "win/util_pen_brush.h"
#include "win/win_grid.h"

namespace {

using plat::cursor_shape;

// The stored type and the shown shape are checked apart: 7 stays 7 in win_cursor_type although the
// shape shown for it is the same drag as for 3 and 0.
TEST(UtilCursor, TypeIsStoredAndChoosesTheShape)
{
    struct { int type; cursor_shape shown; } cases[] = {
        {2, cursor_shape::wait}, {3, cursor_shape::drag}, {2, cursor_shape::wait},
        {1, cursor_shape::arrow}, {0, cursor_shape::drag}, {7, cursor_shape::drag},
        {1, cursor_shape::arrow},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wolm::__win_set_cursor_shape(c.type), 1);
        EXPECT_EQ(wolm::win_cursor_type, c.type);
        EXPECT_EQ(plat::shown_cursor_shape(), c.shown) << c.type;
    }
}

TEST(UtilCursor, PenBrushGivesTheScrollOffsetsUnlessSuppressed)
{
    // Type 3 shows the drag shape, so the wait and arrow shapes seen below can only come from the
    // pen-brush calls, which leave the stored 3 alone.
    wolm::__win_set_cursor_shape(3);
    wolm::scroll_offset_x = 5;
    wolm::scroll_offset_y = 7;
    int first = -1, second = -1;
    EXPECT_EQ(wolm::__win_gr_pen_brush(0, &first, &second), 1);
    // The first output takes the y offset and the second the x offset; the unequal 7 and 5 would
    // show a mix-up.
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second, 5);
    EXPECT_EQ(plat::shown_cursor_shape(), cursor_shape::wait);
    EXPECT_EQ(wolm::win_cursor_type, 3);

    wolm::__win_set_no_scroll_offset(1);
    EXPECT_EQ(wolm::__win_gr_pen_brush(1, &first, &second), 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(plat::shown_cursor_shape(), cursor_shape::arrow);
    EXPECT_EQ(wolm::__win_gr_pen_brush(1, nullptr, nullptr), 1);

    // These are globals, so they are put back for whichever test runs next.
    wolm::__win_set_no_scroll_offset(0);
    wolm::scroll_offset_x = 0;
    wolm::scroll_offset_y = 0;
    wolm::__win_set_cursor_shape(1);
}

} // namespace
