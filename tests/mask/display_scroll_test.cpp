// The visible part of a long text in the field being edited: the cursor
// stays in view, the text moves one character at a time, and the shortest
// fields are wider than their characters.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
    bool whole = false;
    // The field's five cells show five characters whole (narrowed to fit).
    EXPECT_EQ(msk_scroll_visible(text, 5, px, 0, offset, fixed8, &whole), "abcde");
    EXPECT_EQ(offset, 0);
    EXPECT_TRUE(whole);
    EXPECT_EQ(msk_scroll_visible(text, 5, px, 4, offset, fixed8), "abcde");
    EXPECT_EQ(offset, 0);
    // Past the visible end the text moves by one character per step.
    EXPECT_EQ(msk_scroll_visible(text, 5, px, 5, offset, fixed8), "bcdef");
    EXPECT_EQ(offset, 1);
    EXPECT_EQ(msk_scroll_visible(text, 5, px, 6, offset, fixed8), "cdefg");
    EXPECT_EQ(offset, 2);
    // Back to the start: the offset drops to the cursor.
    EXPECT_EQ(msk_scroll_visible(text, 5, px, 1, offset, fixed8), "bcdef");
    EXPECT_EQ(offset, 1);
    // At the end of the text the rest is padded with blanks.
    EXPECT_EQ(msk_scroll_visible(text, 5, px, 10, offset, fixed8), "ghij ");
    EXPECT_EQ(offset, 6);
}

// Characters narrower than the cells: as many as fit are shown, and the
// one partly visible after them.
TEST(DisplayScroll, NarrowCharactersShowMoreThanTheCells)
{
    auto narrow = [](std::string_view s) { return static_cast<int>(s.size()) * 5; };
    int offset = 0;
    bool whole = true;
    EXPECT_EQ(msk_scroll_visible("abcdefghijkl", 5, 40, 0, offset, narrow, &whole), "abcdefgh");
    EXPECT_FALSE(whole);
    // A five-character code of wide letters is never cut to four.
    auto wide = [](std::string_view s) { return static_cast<int>(s.size()) * 10; };
    EXPECT_EQ(msk_scroll_visible("SYLEA", 5, 40, 0, offset, wide, &whole), "SYLEA");
    EXPECT_TRUE(whole);
}

// A text exactly as long as its field shows all its characters while
// edited, also with the cursor behind the last one typed (a full field has
// no room to scroll for): wide letters narrowed, narrow ones as they are.
TEST(DisplayScroll, AFullFieldShowsEveryCharacterWithTheCursorBehindIt)
{
    auto wide = [](std::string_view s) { return static_cast<int>(s.size()) * 10; };
    struct edit {
        const char* text;
        int cursor;
        std::function<int(std::string_view)> measure;
        const char* visible;
    };
    const std::vector<edit> edits = {
        {"SYLEA", 5, wide, "SYLEA"}, {"SYLEA", 4, wide, "SYLEA"}, {"abcde", 5, fixed8, "abcde"},
        {"ab", 2, wide, "ab   "},  {"SYLE", 4, wide, "SYLE "},
    };
    for (const edit& e : edits) {
        int offset = 0;
        EXPECT_EQ(msk_scroll_visible(e.text, 5, msk_scroll_field_width(5, 8), e.cursor, offset, e.measure), e.visible)
            << e.text << " cursor " << e.cursor;
        EXPECT_EQ(offset, 0) << e.text << " cursor " << e.cursor;
    }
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
