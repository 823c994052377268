// Mask labels: both descriptor forms read, styled labels printed before
// plain ones, sizes, text styles and colours as the printer sees them.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "mask/display_mark.h"
#include "mask/label_draw.h"
#include "mask/mask_state.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/str_obj.h"
#include "win/paint_text_state.h"

namespace {

using namespace wolm;

// One captured print call: its arguments together with the text state and foreground colour in
// force at that moment. The snapshot is needed because drawing puts the print state back
// afterwards, so a test could not read the per-label values later.
struct printed {
    int row, column;
    std::string text;
    int style, size, font, mark, highlight, foreground, split;
};
std::vector<printed> prints;

// Takes the place of the screen output. The text is cut by the length passed in, not by a
// terminator, and fractions of row and column are dropped.
void record(double row, double column, const char* text, int32_t length)
{
    prints.push_back({static_cast<int>(row), static_cast<int>(column), std::string(text, static_cast<size_t>(length)),
                      text_paint.out_frame_style, text_paint.out_font_size, text_paint.out_font_attr,
                      text_paint.out_mark, text_paint.out_highlight, con_foreground, text_paint.run_split});
}

class Labels : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        con_colours_reset();
        con_screen_reset();
        text_state_reset();
        con_hooks h;
        h.print_at = record;
        con_set_hooks(&h);
        // The list is shared by all tests of the file, so each one has to start with it empty.
        prints.clear();
        mask_dialog_style = 0;
    }
    void TearDown() override { con_set_hooks(nullptr); }

    // The objects live in a deque because appending to it leaves earlier elements where they are;
    // the pointers held in descs and texts would dangle if a vector grew.
    str_obj* keep(const char* t)
    {
        objs.emplace_back();
        __str_assign(&objs.back(), __str_temp(t));
        return &objs.back();
    }
    // Both lists grow together, so a descriptor and its text share one index.
    void add(const char* desc, const char* text)
    {
        descs.push_back(keep(desc));
        texts.push_back(keep(text));
    }
    int draw(int first, int last) { return __msk_draw_labels(descs.data(), texts.data(), first, last); }

    std::deque<str_obj> objs;
    // Entry 0 is a null filler: labels count from 1, so the first add() is label 1 and draw(1, 3)
    // covers the first three.
    std::vector<const str_obj*> descs{nullptr};
    std::vector<const str_obj*> texts{nullptr};
};

TEST(LabelRead, BothForms)
{
    // Plain form: "04002" is row 04, column 002. Styled form: colour letter, N or J, font byte,
    // four digits of size, three digits of number only after J, then row and column. So "DJ\x81"
    // "0080" "123" "06" "010" gives size 80, row 6, column 10, and size "0000" reads as 100. The
    // last case fails because J needs three digits more. The literals are split since a hex escape
    // would swallow the digits after it.
    struct { const char* desc; int ok; bool styled; char colour; bool numbered; int font, size, row, column; } cases[] = {
        {"04002", 1, false, ' ', false, 0, 100, 4, 2},
        {"SN\x80" "010005055", 1, true, 'S', false, 0, 100, 5, 55},
        {"NN\x83" "0000" "12" "007", 1, true, 'N', false, 3, 100, 12, 7},
        {"DJ\x81" "0080" "123" "06" "010", 1, true, 'D', true, 1, 80, 6, 10},
        {"0400", 0, false, ' ', false, 0, 100, 0, 0},
        {"SJ\x80" "010005055", 0, true, 'S', true, 0, 100, 0, 0},
    };
    for (auto& c : cases) {
        label_info l;
        ASSERT_EQ(msk_label_read(c.desc, l), c.ok) << c.desc;
        // A refused descriptor is checked for its return value only; the remaining columns of its
        // table row are fillers.
        if (!c.ok)
            continue;
        EXPECT_EQ(l.styled, c.styled) << c.desc;
        EXPECT_EQ(l.colour, c.colour) << c.desc;
        EXPECT_EQ(l.numbered, c.numbered) << c.desc;
        EXPECT_EQ(l.font, c.font) << c.desc;
        EXPECT_EQ(l.size, c.size) << c.desc;
        EXPECT_EQ(l.row, c.row) << c.desc;
        EXPECT_EQ(l.column, c.column) << c.desc;
    }
}

TEST_F(Labels, StyledFirstThenPlainOverThem)
{
    // Added first but expected last, and at the same row 5, column 10 as the styled label, so the
    // order decides which text ends up on top.
    add("05010", "Plain");
    add("SN\x80" "000005010", "Styled");
    add("DJ\x80" "0080" "001" "06" "002", "Marked");
    // Starts from 0 so that the 1 seen during printing and the 0 at the end both have to come from
    // the drawing.
    text_paint.run_split = 0;
    ASSERT_EQ(draw(1, 3), 1);
    ASSERT_EQ(prints.size(), 3u);
    EXPECT_EQ(prints[0].text, "Styled");
    EXPECT_EQ(prints[0].style, 15);
    EXPECT_EQ(prints[0].size, 100);
    EXPECT_EQ(prints[0].split, 1);
    EXPECT_EQ(prints[0].foreground, colour_class[5][0]);
    EXPECT_EQ(prints[1].text, "Marked");
    EXPECT_EQ(prints[1].style, 14);
    EXPECT_EQ(prints[1].size, 80);
    EXPECT_EQ(prints[1].mark, 1);
    EXPECT_EQ(prints[1].foreground, colour_class[2][0]);
    EXPECT_EQ(prints[2].text, "Plain");
    EXPECT_EQ(prints[2].row, 5);
    EXPECT_EQ(prints[2].column, 10);
    // The mark and the size of 80 from the label printed just before must not carry over to the
    // plain one.
    EXPECT_EQ(prints[2].mark, 0);
    EXPECT_EQ(prints[2].size, 100);
    // Afterwards the print state is that of ordinary text again.
    EXPECT_EQ(text_paint.out_font_size, 100);
    EXPECT_EQ(text_paint.out_mark, 0);
    EXPECT_EQ(text_paint.run_split, 0);
}

TEST_F(Labels, LineGraphicsLabelHasNoTextStyle)
{
    // Box-drawing characters of code page 850: a corner, two horizontal lines and a corner.
    add("03002", "\xDA\xC4\xC4\xBF");
    add("04002", "Text");
    ASSERT_EQ(draw(1, 2), 1);
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_EQ(prints[0].style, -1);
    EXPECT_TRUE(msk_label_has_lines(texts[1]));
    EXPECT_FALSE(msk_label_has_lines(texts[2]));
}

TEST_F(Labels, LastZeroDrawsNothingAndInvalidatesMark)
{
    add("03002", "Text");
    // Set beforehand, so the false checked below can only come from the draw call, which still
    // returns 1 for an empty range.
    edit_mark.valid = true;
    ASSERT_EQ(draw(1, 0), 1);
    EXPECT_TRUE(prints.empty());
    EXPECT_FALSE(edit_mark.valid);
}

} // namespace
