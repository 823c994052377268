// Scrolling the character screen while a roll area runs: the row above the
// uncovered bottom row is copied into it, within the rectangle's columns.
#include <gtest/gtest.h>

#include <string>

#include "runtime/con_screen.h"
#include "runtime/str_obj.h"
#include "win/gr_paint_list.h"
#include "win/paint_screen_bridge.h"
#include "win/scroll_roll_copy.h"
#include "win/win_level.h"

namespace {

using namespace wolm;

class RollCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        current_level = 0;
        win_connect_screen();
        levels[0].paint_list = __gr_paint_list_new();
        // Rows 1..4 of a rectangle of columns 1..40, and one item to its right.
        for (int row = 1; row <= 4; ++row) {
            const std::string t = "r" + std::to_string(row);
            __gr_paint_add(paint_text, row, 3, 0, 0, t.data(), static_cast<int>(t.size()));
        }
        __gr_paint_add(paint_text, 3, 50, 0, 0, "aussen", 6);
    }
    void TearDown() override
    {
        roll_area_active = 0;
        con_set_hooks(nullptr);
        __gr_paint_list_free(levels[0].paint_list);
        levels[0].paint_list = nullptr;
    }
    static std::string items()
    {
        std::string seen;
        for (const paint_item* i = gr_paint_first(0); i; i = i->next)
            seen += std::to_string(static_cast<int>(i->row)) + ":" + i->text + ";";
        return seen;
    }
};

TEST_F(RollCopy, UncoveredBottomRowGetsTheRowAboveOnlyWhileARollAreaRuns)
{
    struct scroll_case {
        int roll;
        bool down;
        const char* expected;
    } const cases[] = {
        {1, false, "1:r2;2:r3;3:r4;3:aussen;4:r4;"},  // r4 now stands in row 3 and is copied to row 4
        {0, false, "1:r2;2:r3;3:r4;3:aussen;"},
        {1, true, "2:r1;3:r2;4:r3;3:aussen;"},          // scrolling down copies nothing
    };
    for (const scroll_case& c : cases) {
        if (&c != cases) {  // a fresh list for every case
            TearDown();
            SetUp();
        }
        roll_area_active = c.roll;
        if (c.down)
            __con_scroll_down(1, 0, 3, 0, 39);
        else
            __con_scroll_up(1, 0, 3, 0, 39);
        EXPECT_EQ(items(), c.expected) << "roll " << c.roll << " down " << c.down;
    }
}

TEST_F(RollCopy, OneRowRectangleHasNoRowAboveToCopy)
{
    roll_area_active = 1;
    __con_scroll_up(1, 3, 3, 0, 39);
    EXPECT_EQ(items(), "1:r1;2:r2;3:r3;3:aussen;");
}

} // namespace
