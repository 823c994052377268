// The visible part of a long text in the field being edited: the cursor
// stays in view, the text moves one character at a time, and the shortest
// fields are wider than their characters.
#include <gtest/gtest.h>

#include <string>

#include "mask/display_scroll.h"

namespace {

using namespace wolm;

// Every character 8 pixels wide.
int fixed8(std::string_view s) { return static_cast<int>(s.size()) * 8; }

TEST(DisplayScroll, CursorStaysInViewOneCharacterAtATime)
{
    const std::string text = "abcdefghij";
    const int px = msk_scroll_field_width(5, 8);  // 40: four whole characters fit below 39
    int offset = 0;
    EXPECT_EQ(msk_scroll_visible(text, 5, px, 0, offset, fixed8), "abcde");
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(msk_scroll_visible(text, 5, px, 3, offset, fixed8), "abcde");
    EXPECT_EQ(offset, 0);
    // Past the visible end the text moves by one character per step.
    EXPECT_EQ(msk_scroll_visible(text, 5, px, 4, offset, fixed8), "bcdef");
    EXPECT_EQ(offset, 1);
    EXPECT_EQ(msk_scroll_visible(text, 5, px, 5, offset, fixed8), "cdefg");
    EXPECT_EQ(offset, 2);
    // Back to the start: the offset drops to the cursor.
    EXPECT_EQ(msk_scroll_visible(text, 5, px, 1, offset, fixed8), "bcdef");
    EXPECT_EQ(offset, 1);
    // At the end of the text the rest is padded with blanks.
    EXPECT_EQ(msk_scroll_visible(text, 5, px, 10, offset, fixed8), "hij  ");
    EXPECT_EQ(offset, 7);
}

TEST(DisplayScroll, ShortestFieldsAreWider)
{
    EXPECT_EQ(msk_scroll_field_width(1, 8), 12);
    EXPECT_EQ(msk_scroll_field_width(2, 8), 16);
    EXPECT_EQ(msk_scroll_field_width(3, 8), 24);
    // One character in a 12-pixel field: typing on scrolls one at a time.
    int offset = 0;
    EXPECT_EQ(msk_scroll_visible("xyz", 1, 12, 0, offset, fixed8), "xy");
    EXPECT_EQ(msk_scroll_visible("xyz", 1, 12, 1, offset, fixed8), "yz");
    EXPECT_EQ(offset, 1);
    EXPECT_EQ(msk_scroll_visible("xyz", 1, 12, 2, offset, fixed8), "z");
    EXPECT_EQ(offset, 2);
}

} // namespace
