// A press on the fields of a mask: the click tolerance beside a field's
// text, the value position under the press, and what the editor is told
// for the current, a later, an earlier and a disabled field.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "mask/display_click.h"
#include "mask/display_hit.h"
#include "mask/mask_options.h"
#include "runtime/msg_sink.h"

namespace {

using namespace wolm;

std::vector<std::string> messages;
int beeps = 0;

// Each number goes in at a fixed width so that the offsets behind it hold: row 3 becomes 103 and
// then "03", width 5 becomes 1005 and then "005". Rows must lie within 0 to 99, widths and columns
// within 0 to 999. The picture begins at offset 55.
std::string make_desc(int row, int column, int width, char enabled, const std::string& picture)
{
    std::string s(55, ' ');
    s.replace(0, 2, std::to_string(100 + row).substr(1));
    s.replace(4, 3, std::to_string(1000 + width).substr(1));
    s[11] = 'D';
    s[12] = 'D';
    s[13] = enabled;
    s[35] = 'A';
    s.replace(52, 3, std::to_string(1000 + column).substr(1));
    return s + picture;
}

class DisplayClick : public ::testing::Test {
protected:
    void SetUp() override
    {
        msk_options_reset();
        messages.clear();
        beeps = 0;
        msg_set_sink([](int, const char* text) { messages.emplace_back(text); });
        msg_set_beep([] { ++beeps; });
        // All strings are in place before desc takes their addresses. Field 2 has six value places
        // but shows seven characters because of its "-"; field 3 is disabled by the 'N'.
        texts = {make_desc(3, 10, 5, 'J', "&&&&&"), make_desc(4, 10, 6, 'J', "&&-&&&&"),
                 make_desc(5, 10, 5, 'N', "&&&&&")};
        // Fields count from 1 and slot 0 stays unused. Tab position and field number are the same
        // here.
        for (int f = 1; f <= 3; ++f) {
            desc[f].text = texts[f - 1].data();
            order[f] = f;
        }
        dlg.tables.desc = desc;
        dlg.tables.tab_order = order;
        dlg.refs.field_count = &count;
        dlg.type = dialog_nested;
    }
    void TearDown() override
    {
        msg_set_sink(nullptr);
        msg_set_beep(nullptr);
    }

    std::vector<std::string> texts;
    field_desc desc[4];
    int order[4] = {};
    int count = 3;
    mask_dialog dlg;
};

TEST(DisplayHit, ToleranceBesideTheText)
{
    // The text covers 100 to 149. Style 1 adds two pixels on both sides, so 98 and 151 hit while
    // 97 and 152 miss; style 0 adds none.
    struct { int x; int style; bool hit; } cases[] = {
        {100, 1, true}, {98, 1, true}, {97, 1, false}, {149, 1, true}, {151, 1, true}, {152, 1, false},
        {99, 0, false}, {100, 0, true}, {149, 0, true}, {150, 0, false},
    };
    for (auto& c : cases)
        EXPECT_EQ(msk_text_hit(4, c.x, 4, 100, 150, c.style), c.hit) << c.x << " style " << c.style;
    // The x lies well inside the text, but the rows 5 and 4 differ.
    EXPECT_FALSE(msk_text_hit(5, 120, 4, 100, 150, 1));
}

TEST_F(DisplayClick, PressInCurrentFieldPlacesCursorPastLiterals)
{
    click_answer a;
    EXPECT_EQ(msk_click_decide(dlg, 2, 2, 10, a), click_stay);
    EXPECT_EQ(a.cursor, 1);
    // Column 14 is the fifth shown character; the "-" before it is no value place.
    EXPECT_EQ(msk_click_decide(dlg, 2, 2, 14, a), click_stay);
    EXPECT_EQ(a.cursor, 4);
    // Left of the field counts as its start, far right as its end.
    EXPECT_EQ(msk_click_decide(dlg, 2, 2, 3, a), click_stay);
    EXPECT_EQ(a.cursor, 1);
    EXPECT_EQ(msk_click_decide(dlg, 2, 2, 40, a), click_stay);
    EXPECT_EQ(a.cursor, 6);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DisplayClick, OtherFieldsAndRefusals)
{
    click_answer a;
    EXPECT_EQ(msk_click_decide(dlg, 0, 1, 10, a), click_outside);
    EXPECT_EQ(msk_click_decide(dlg, 2, 1, 12, a), click_go);
    EXPECT_EQ(a.target, 2);
    // Column 12 is the third character of a field that starts at column 10.
    EXPECT_EQ(a.offset, 3);

    EXPECT_EQ(msk_click_decide(dlg, 3, 1, 10, a), click_stay);
    // The refusal also clears the target 2 left in the answer by the call before.
    EXPECT_EQ(a.target, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Feld ist nicht \x84nderbar");
    EXPECT_EQ(beeps, 1);

    EXPECT_EQ(msk_click_decide(dlg, 1, 2, 10, a), click_go_back_kept);
    EXPECT_EQ(a.target, 1);
    // The options add up from here: this one turns the kept return into a plain move, the next one
    // refuses the way back altogether.
    mask_options.opt_keep_on_first_key = 0;
    EXPECT_EQ(msk_click_decide(dlg, 1, 2, 10, a), click_go);
    mask_options.opt_prev_field_key = 0;
    EXPECT_EQ(msk_click_decide(dlg, 1, 2, 10, a), click_stay);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "Funktionstaste ist gesperrt");
    EXPECT_EQ(beeps, 2);
}

} // namespace
