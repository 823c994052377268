// Recording into a level's paint list as a character screen keeps its
// contents: overwritten runs are cut, twins replace each other, a full
// line replaces its row, a box without a colour erases what it covers and
// output that is never repainted is not kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/str_obj.h"
#include "win/gr_paint_list.h"
#include "win/paint_text_state.h"
#include "win/win_level.h"

namespace {

using namespace wolm;

struct run {
    double column;
    std::string text;
    bool operator==(const run&) const = default;
};

class PaintListRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        win_stack_reset(plat::no_window);
        text_state_reset();
        current_level = 0;
        screen_cols = 80;
        levels[0].paint_list = __gr_paint_list_new();
        text_paint.out_font_attr = 1;  // the fixed-pitch grid font
    }
    void TearDown() override
    {
        __gr_paint_list_free(levels[0].paint_list);
        levels[0].paint_list = nullptr;
        text_state_reset();
    }
    static void print(double row, double column, const std::string& text)
    {
        __gr_paint_add(paint_text, row, column, 0, 0, text.data(), static_cast<int>(text.size()));
    }
    static std::vector<run> runs()
    {
        std::vector<run> out;
        for (const paint_item* i = gr_paint_first(0); i; i = i->next)
            if (i->kind == paint_text)
                out.push_back({i->column, i->text});
        return out;
    }
    static void colour(int c)
    {
        text_paint.out_text_rgb[0] = text_paint.out_text_rgb[1] = text_paint.out_text_rgb[2] = c;
    }
};

TEST_F(PaintListRules, OverwrittenRunsAreCutAndSplit)
{
    print(3, 1, "ABCDEFGH");
    print(3, 3, "xy");
    EXPECT_EQ(runs(), (std::vector<run>{{1, "AB"}, {5, "EFGH"}, {3, "xy"}}));
    // A run that covers another's end cuts it; one that covers it whole removes it.
    print(3, 7, "1234");
    EXPECT_EQ(runs(), (std::vector<run>{{1, "AB"}, {5, "EF"}, {3, "xy"}, {7, "1234"}}));
    print(3, 2, "----------");
    EXPECT_EQ(runs(), (std::vector<run>{{1, "A"}, {2, "----------"}}));
    // Another row is not touched; right-aligned text does not cut.
    print(4, 1, "zweite");
    text_paint.out_right_align = 1;
    print(4, 2, "ab");
    EXPECT_EQ(runs().size(), 4u);
}

TEST_F(PaintListRules, TwinsReplaceEachOtherAndFullLinesTheirRow)
{
    print(2, 5, "Summe");
    print(6, 1, "x");
    print(2, 5, "Summe");
    EXPECT_EQ(runs(), (std::vector<run>{{1, "x"}, {5, "Summe"}}));  // one, moved to the end
    print(2, 20, "rechts");
    print(2, 1.0, std::string(80, '='));
    EXPECT_EQ(runs(), (std::vector<run>{{1, "x"}, {1, std::string(80, '=')}}));
}

TEST_F(PaintListRules, BoxesWithoutColourEraseAndUnrecordedOutputIsNotKept)
{
    colour(0);
    __gr_paint_add(paint_line, 3, 3, 3, 10, nullptr, 0);
    __gr_paint_add(paint_fill, 4, 4, 5, 6, nullptr, 0);
    __gr_paint_add(paint_line, 12, 3, 12, 10, nullptr, 0);
    EXPECT_EQ(gr_paint_count(0), 3);
    // The same line again replaces its twin.
    __gr_paint_add(paint_line, 3, 3, 3, 10, nullptr, 0);
    EXPECT_EQ(gr_paint_count(0), 3);
    colour(-1);
    EXPECT_EQ(__gr_paint_add(paint_fill, 2, 2, 8, 20, nullptr, 0), nullptr);
    ASSERT_EQ(gr_paint_count(0), 1);
    EXPECT_EQ(gr_paint_first(0)->row, 12);

    text_paint.out_frame_style = -2;
    print(1, 1, "nur gezeigt");
    EXPECT_EQ(runs().size(), 0u);
    text_paint.out_frame_style = 0;
    print(1, 1, "bleibt");
    EXPECT_EQ(runs().size(), 1u);
}

TEST_F(PaintListRules, PicturesReplaceTheirTwinAndGoTogether)
{
    __gr_paint_add(paint_picture, 2, 3, 0, 0, "a.bmp", 5);
    __gr_paint_add(paint_picture, 2, 3, 0, 0, "a.bmp", 5);
    __gr_paint_add(paint_picture, 2, 3, 0, 0, "b.bmp", 5);
    __gr_paint_add(paint_picture, 7, 1, 0, 0, "a.bmp", 5);
    EXPECT_EQ(gr_paint_count(0), 3);
    __gr_paint_remove_picture_at(0, 0, "");
    EXPECT_EQ(gr_paint_count(0), 0);
}

} // namespace
