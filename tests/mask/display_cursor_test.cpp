// The column under the mouse: whole characters left of the pointer, and
// numeric texts measured where the painter puts them.
#include <gtest/gtest.h>

#include "mask/display_cursor.h"
#include "mask/display_state.h"

namespace {

using namespace wolm;

// "i" 4 pixels, every other character 8.
int measure(std::string_view s)
{
    int w = 0;
    for (char c : s)
        w += c == 'i' ? 4 : 8;
    return w;
}

TEST(DisplayCursor, CharactersLeftOfTheMouse)
{
    msk_display_state_reset();
    struct { const char* text; int px; int chars; } cases[] = {
        {"abcdef", 0, 0}, {"abcdef", 7, 0}, {"abcdef", 8, 1}, {"abcdef", 23, 2}, {"abcdef", 500, 6},
        {"iiab", 8, 2}, {"iiab", 15, 2}, {"iiab", 16, 3}, {"", 30, 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(msk_cursor_chars(c.text, c.px, false, 80, measure), c.chars) << c.text << " " << c.px;
}

TEST(DisplayCursor, NumericTextsFollowTheAlignment)
{
    msk_display_state_reset();
    // "  12" is four digit widths (32) in a 48-pixel field.
    EXPECT_EQ(msk_cursor_chars("  12", 24, true, 48, measure), 3);  // align 2: no shift
    numeric_align = 1;
    EXPECT_EQ(msk_cursor_chars("  12", 24, true, 48, measure), 1);  // shifted right by 16
    numeric_align = 0;
    EXPECT_EQ(msk_cursor_chars("  12", 24, true, 48, measure), 1);  // narrower: shifted too
    EXPECT_EQ(msk_cursor_chars("  12", 24, true, 24, measure), 3);  // wider: no shift
    msk_display_state_reset();
}

} // namespace
