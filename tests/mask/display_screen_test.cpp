// A mask on a real level window: text, amount and date fields redisplayed
// from their variables, labels and a frame, the marked part of an edited
// field over light and dark mark colours, the hit test of clicks, and a
// picture of the whole for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "mask/display_edited.h"
#include "win/caret_place.h"
#include "mask/display_hit.h"
#include "mask/display_mark.h"
#include "mask/display_redisplay.h"
#include "mask/display_state.h"
#include "mask/display_field.h"
#include "mask/edit_state.h"
#include "mask/edit_display.h"
#include "mask/label_draw.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "plat/dc.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"
#include "tests/support/temp_dir.h"
#include "win/box_list.h"
#include "win/draw_convert.h"
#include "win/grid_paint_text.h"
#include "win/paint_screen_bridge.h"
#include "win/paint_text_state.h"
#include "win/win_close.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_open.h"
#include "win/win_start.h"

namespace {

using namespace wolm;

// Builds the 55 fixed columns and appends the picture. Adding 100 or 1000 and dropping the first
// digit keeps the leading zeros: column 16 becomes 1016 and then "016". Rows and decimals must lie
// within 0 to 99, widths and columns within 0 to 999. The field is always enabled.
std::string make_desc(int row, int column, int width, int decimals, char kind, char type, const std::string& picture)
{
    std::string s(55, ' ');
    s.replace(0, 2, std::to_string(100 + row).substr(1));
    s.replace(4, 3, std::to_string(1000 + width).substr(1));
    s.replace(7, 2, std::to_string(100 + decimals).substr(1));
    s[11] = kind;
    s[12] = 'D';
    s[13] = 'J';
    s[35] = type;
    s.replace(52, 3, std::to_string(1000 + column).substr(1));
    return s + picture;
}

str_obj make_text(const char* t)
{
    str_obj s;
    __str_assign(&s, __str_temp(t));
    return s;
}

// Each test gets a started window system, one open level and a dialogue of four fields. The
// dialogue holds only pointers into the fixture's members, and the global level table points to
// the dialogue in turn, so TearDown has to cut that link before the fixture goes.
class DisplayScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        ini_settings_reset();
        con_colours_reset();
        con_screen_reset();
        text_state_reset();
        msk_options_reset();
        msk_display_state_reset();
        msg_set_sink([](int, const char*) {});
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs.
        ASSERT_EQ(win_start("qz4"), 1);
        win_connect_screen();
        window_depth_limit = 50;
        keep_window_position = 1;
        win_pos_row = 2;
        win_pos_col = 2;
        ASSERT_EQ(__win_open(1, 2, 12, 60, 2, 2, "Beleg", 0), 1);
        // Cell positions are converted for this level, and pixels are read from its window.
        level = current_level;

        // All fields start at column 16, in rows 3, 5, 7 and 9. The vector is filled completely
        // before desc takes addresses into its strings; replacing a string later means setting its
        // desc entry again.
        texts = {make_desc(3, 16, 20, 0, 'D', 'A', std::string(20, '&')),
                 make_desc(5, 16, 9, 2, 'M', 'N', "$.$$$.$$#,##"),
                 make_desc(7, 16, 8, 0, 'D', 'D', "^^.^^.^^^^"),
                 make_desc(9, 16, 9, 2, 'H', 'N', "$.$$$.$$#,##")};
        name = make_text("Dr. M\x81ller");
        amount = make_text("000012345");
        date = make_text("20240315");
        for (int f = 1; f <= 4; ++f) {
            desc[f].text = texts[f - 1].data();
            order[f] = f;
        }
        var[1].text = &name;
        var[2].text = &amount;
        var[3].text = &date;
        // Field 4 is bound to a double, while the other three are bound to string objects.
        var[4].number = &refund;
        dlg.tables.desc = desc;
        dlg.tables.var = var;
        dlg.tables.tab_order = order;
        dlg.refs.field_count = &count;
        dlg.level = level;
        levels[level].dialog = &dlg;
    }
    void TearDown() override
    {
        // The level table outlives the test, so no entry may keep pointing to dlg. This comes
        // before the closing, which then finds no dialogue on any level.
        for (auto& l : levels)
            l.dialog = nullptr;
        __win_close_all();
        plat::destroy_window(levels[0].window);
        // Handles the messages left by the destroyed windows, so that none of them reach the next
        // test.
        plat::test::pump_until_idle();
        msg_set_sink(nullptr);
    }

    plat::colour pixel(int x, int y)
    {
        // The mask drops the top byte and leaves the three colour components for comparison.
        plat::Dc dc = plat::Dc::for_window(levels[level].window);
        return dc.get_pixel(x, y) & 0xFFFFFF;
    }

    // Whether any pixel of the rectangle has colour c.
    bool any_pixel(const plat::rect& r, plat::colour c)
    {
        // The right and bottom edges are not included, so an empty rectangle gives false.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (pixel(x, y) == c)
                    return true;
        return false;
    }

    int level = 0;
    std::vector<std::string> texts;
    field_desc desc[5];
    field_var var[5];
    int order[5] = {};
    int count = 4;
    str_obj name, amount, date;
    double refund = 0.5;
    mask_dialog dlg;
};

TEST_F(DisplayScreen, RedisplayDrawsFieldsLabelsAndFrame)
{
    str_obj d1 = make_text("03002"), t1 = make_text("Name:");
    str_obj d2 = make_text("05002"), t2 = make_text("Betrag:");
    str_obj d3 = make_text("07002"), t3 = make_text("Datum:");
    str_obj d4 = make_text("09002"), t4 = make_text("Erstattung:");
    // The literal is split because a hex escape takes in every hex digit that follows; joined, the
    // digits after \x80 would become part of the escape.
    str_obj d5 = make_text("SN\x80" "010005040"), t5 = make_text("Beihilfe 70 %");
    // Labels count from 1 like the fields, so slot 0 is null.
    const str_obj* label_desc[] = {nullptr, &d1, &d2, &d3, &d4, &d5};
    const str_obj* label_text[] = {nullptr, &t1, &t2, &t3, &t4, &t5};
    ASSERT_EQ(__win_define_box(1, "0200210058N09\x80L", "Beleg", nullptr, -1, -1, -1), 1);
    EXPECT_EQ(__msk_draw_labels(label_desc, label_text, 1, 5), 1);
    // Set by hand to see that the redisplay clears it.
    redisplay_after_routine = 1;
    EXPECT_EQ(__msk_redisplay(0), 1);
    EXPECT_EQ(redisplay_after_routine, 0);
    // The editor stands in the name field with "M\x81ller" marked.
    msk_display_connect();
    // Fatal, because the pointer is called below.
    ASSERT_NE(edit_display.show_field, nullptr);
    plat::test::pump_until_idle();
    // Cursor and mark count from 0 and the mark includes its end: "Dr. " takes 0 to 3, the six
    // letters of the name 4 to 9.
    edit_display.show_field(1, "Dr. M\x81ller          ", 9, 4, 9);
    plat::test::pump_until_idle();
    __msk_draw_input();

    // Every field row shows ink to the right of its column; row 11 is empty.
    const plat::colour background = pixel(__win_col_to_x(30, level), __win_row_to_y(11, level) + 4);
    for (int row : {3, 5, 7, 9}) {
        const int y = __win_row_to_y(row, level);
        plat::rect r{__win_col_to_x(16, level), y + 3, __win_col_to_x(30, level), y + cell_height - 2};
        bool ink = false;
        // Ink must differ from the window background and also from the field's own box colour,
        // read at the corner of the rectangle. A box filled without any text would not pass.
        for (int yy = r.top; yy < r.bottom && !ink; ++yy)
            for (int xx = r.left; xx < r.right && !ink; ++xx)
                ink = pixel(xx, yy) != background && pixel(xx, yy) != pixel(r.left, r.top);
        EXPECT_TRUE(ink) << "row " << row;
    }
    const std::string path = test_support::output_dir() + "/mask_display_fields.png";
    EXPECT_TRUE(plat::test::save_png(levels[0].window, path));
}

TEST_F(DisplayScreen, RedisplayPadsHiddenTextAndRejectsBadFirst)
{
    // desc[1] points into this string, so the field becomes kind 'H' without further steps.
    texts[0][11] = 'H';
    EXPECT_EQ(__msk_redisplay_all(dlg, 1), 1);
    // The ten characters of the name are padded in the variable itself up to the field width of
    // 20.
    EXPECT_EQ(name.len, 20);
    EXPECT_EQ(std::string(name.data), "Dr. M\x81ller" + std::string(10, ' '));
    // There are four fields, so a start at 5 is refused. An empty field list is refused below, and
    // so is a level without a dialogue.
    EXPECT_EQ(__msk_redisplay_all(dlg, 5), 0);
    int none = 0;
    dlg.refs.field_count = &none;
    EXPECT_EQ(__msk_redisplay_all(dlg, 0), 0);
    levels[level].dialog = nullptr;
    EXPECT_EQ(__msk_redisplay(0), 0);
}

TEST_F(DisplayScreen, MarkedPartTextWhiteOnDarkBlackOnLight)
{
    // The sum of the components decides: 127 + 127 + 128 = 382 still gives white text, 383 gives
    // black.
    EXPECT_EQ(msk_mark_text_colour(127, 127, 128), 0xFFFFFFu);  // 382
    EXPECT_EQ(msk_mark_text_colour(127, 128, 128), 0x000000u);  // 383
    EXPECT_EQ(msk_mark_text_colour(0, 0, 128), 0xFFFFFFu);
    EXPECT_EQ(msk_mark_text_colour(255, 255, 200), 0x000000u);

    struct { int rgb[3]; plat::colour text; } cases[] = {
        {{0, 0, 128}, 0xFFFFFF},
        {{255, 255, 160}, 0x000000},
    };
    for (auto& c : cases) {
        for (int i = 0; i < 3; ++i)
            ini_settings.gr_mark_backgroundcolor[i] = c.rgb[i];
        edit_mark = edit_mark_state{};
        edit_mark.valid = true;
        edit_mark.level = level;
        edit_mark.row = 11;
        edit_mark.column = 16;
        edit_mark.text = "WWWWWWWW";
        // Places in edit_mark count from 1 and include the end, so this marks the second to the
        // sixth W.
        edit_mark.mark_start = 2;
        edit_mark.mark_end = 6;
        ASSERT_EQ(__msk_draw_input(), 1);
        const int y = __win_row_to_y(11, level);
        const int x = __win_col_to_x(16, level);
        // Three pixels are left out at the top and bottom, so that only the inside of the row is
        // searched.
        plat::rect r{x, y + 3, x + 8 * cell_width, y + cell_height - 3};
        const plat::colour back = plat::make_rgb(c.rgb[0], c.rgb[1], c.rgb[2]);
        EXPECT_TRUE(any_pixel(r, back));
        EXPECT_TRUE(any_pixel(r, c.text));
    }
    // The end now lies before the start, so the mark is empty and nothing is drawn.
    edit_mark.mark_end = 1;
    EXPECT_EQ(__msk_draw_input(), 0);
    // The mark is made whole again, so the 0 at the end can only come from the labels having
    // dropped it.
    edit_mark.mark_end = 6;
    str_obj d1 = make_text("03002"), t1 = make_text("Name:");
    const str_obj* label_desc[] = {nullptr, &d1};
    const str_obj* label_text[] = {nullptr, &t1};
    __msk_draw_labels(label_desc, label_text, 1, 1);
    EXPECT_FALSE(edit_mark.valid);
    EXPECT_EQ(__msk_draw_input(), 0);
}

TEST_F(DisplayScreen, EditedTextFieldScrollsAndKeepsItsMark)
{
    // An eight-place text field with a longer value (option length 30).
    texts[0] = make_desc(3, 16, 8, 0, 'D', 'A', std::string(8, '&'));
    // The assignment may have moved the characters, so the pointer is taken again.
    desc[1].text = texts[0].data();
    for (int i = 0; i < 3; ++i)
        ini_settings.gr_mark_backgroundcolor[i] = i == 2 ? 160 : 0;
    // 24 characters, with "Nordrhein" at 15 to 23 counted from 0.
    const std::string value = "Beihilfestelle Nordrhein";
    msk_show_edited(1, value.c_str(), 0, -1, -1);
    EXPECT_EQ(msk_edited_scroll_offset(), 0);
    EXPECT_TRUE(edit_mark.valid);
    // A mark of -1, -1 means none. The field is still recorded as the edited one, with an end of
    // 0.
    EXPECT_EQ(edit_mark.mark_end, 0);
    EXPECT_EQ(edit_mark.text.substr(0, 4), "Beih");
    // The cursor at the end brings the end of the text into view.
    msk_show_edited(1, value.c_str(), 23, 15, 23);
    const int offset = msk_edited_scroll_offset();
    EXPECT_GT(offset, 10);
    // edit_mark.text begins at the first visible character. With an offset of 12, the twelve
    // characters from "le Nordrhein" would be compared, and the mark would run from place 4 to
    // place 12.
    EXPECT_EQ(edit_mark.text.substr(0, static_cast<size_t>(24 - offset)), value.substr(static_cast<size_t>(offset)));
    EXPECT_EQ(edit_mark.mark_start, std::max(1, 16 - offset));  // a mark starting out of view starts at 1
    EXPECT_EQ(edit_mark.mark_end, 24 - offset);
    const int y = __win_row_to_y(3, level);
    const int x = __win_col_to_x(16, level);
    EXPECT_TRUE(any_pixel(plat::rect{x, y + 3, x + 10 * cell_width, y + cell_height - 3}, plat::make_rgb(0, 0, 160)));
    // Another field starts unscrolled.
    msk_show_edited(2, "      123,45", 11, -1, -1);
    EXPECT_EQ(msk_edited_scroll_offset(), 0);
    EXPECT_TRUE(edit_mark.numeric);
    // No dialogue on the level: nothing is shown.
    levels[level].dialog = nullptr;
    // Cleared by hand, so that a false afterwards shows that the call recorded nothing.
    edit_mark.valid = false;
    msk_show_edited(1, value.c_str(), 0, -1, -1);
    EXPECT_FALSE(edit_mark.valid);
}

TEST_F(DisplayScreen, ClickHitsFieldWithinTolerance)
{
    __msk_redisplay(0);
    plat::test::pump_until_idle();
    const int left = __win_col_to_x(16, level);
    EXPECT_EQ(__msk_click_to_field(dlg, 3, left + 3), 1);
    // The hit is both returned and kept in clicked_field; a miss sets it back to 0, as the last
    // line checks.
    EXPECT_EQ(clicked_field, 1);
    EXPECT_EQ(__msk_click_to_field(dlg, 7, left - 2), 3);
    // With the field style from the reset settings two pixels beside the field still count and
    // three do not. With style 0 even one pixel is too far.
    EXPECT_EQ(__msk_click_to_field(dlg, 7, left - 3), 0);
    ini_settings.gr_fieldstyle = 0;
    EXPECT_EQ(__msk_click_to_field(dlg, 7, left - 1), 0);
    EXPECT_EQ(__msk_click_to_field(dlg, 4, left + 3), 0);
    EXPECT_EQ(clicked_field, 0);
}

} // namespace

namespace {

TEST_F(DisplayScreen, CaretStandsAtTheEditedFieldsCursor)
{
    // Text: the caret follows the characters before the cursor; amount: it
    // stands before the cursor's character of the whole shown text.
    struct { int field; const char* shown; int cursor; const char* before; int amount_position; } cases[] = {
        {1, "Dr. M\x81ller          ", 0, "", 0},
        {1, "Dr. M\x81ller          ", 4, "Dr. ", 0},
        {2, "      123,45", 9, "      123,45", 10},
    };
    // For text, edit_text holds just the part before the cursor and amount_position stays 0. For
    // the amount it holds the whole shown text, and cursor 9, counted from 0, becomes place 10,
    // counted from 1.
    for (const auto& c : cases) {
        edit_display.show_field = msk_show_edited;
        edit_display.show_field(c.field, c.shown, c.cursor, -1, -1);
        EXPECT_STREQ(levels[level].edit_text, c.before) << c.cursor;
        EXPECT_EQ(levels[level].caret.amount_position, c.amount_position) << c.cursor;
        EXPECT_EQ(levels[level].caret.row, c.field == 1 ? 3 : 5);
        EXPECT_EQ(levels[level].caret.column, 16);
    }
    // The hook is global and is emptied for the tests that follow.
    edit_display.show_field = nullptr;
}

} // namespace

namespace {

// What the painter told while a field was drawn: its box and its text.
plat::rect drawn_box, drawn_text;
plat::rect united(const plat::rect& a, const plat::rect& b)
{
    // An empty first rectangle means that nothing has been collected yet. Without this check its
    // zeros would pull the union to the window's origin.
    if (a.right <= a.left)
        return b;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}
// One field may be drawn in several pieces, so each call widens the box or the text extent, chosen
// by fill.
void on_drawn(const plat::rect& r, bool fill) { (fill ? drawn_box : drawn_text) = united(fill ? drawn_box : drawn_text, r); }

// An amount with thousands separators in its picture takes the same box,
// and its digits the same places, while it is edited as when it is only
// shown: an edited field drawn wider reached over its neighbour and, when
// left, kept the highlighted rest of its box on the screen.
TEST_F(DisplayScreen, AnEditedAmountTakesTheBoxItIsShownIn)
{
    // Zero, a short amount, one that fills all nine places, and a negative one whose sign takes a
    // place. Each value has exactly nine characters, as the copy into the edit state needs.
    struct { const char* value; } cases[] = {{"000000000"}, {"000012345"}, {"123456789"}, {"-00001234"}};
    int position = 2;  // the amount is the current field
    dlg.refs.current_field = &position;
    dlg.field.picture = texts[1].data() + fd_picture;
    edit_display.show_field = msk_show_edited;
    text_piece_seen = &on_drawn;
    for (const auto& c : cases) {
        drawn_box = drawn_text = plat::rect{};
        // First the field as it is only shown; its extents are saved before the editor draws the
        // same value.
        msk_show_value(desc[2], c.value, 9);
        const plat::rect shown_box = drawn_box, shown_text = drawn_text;
        edit_state s;
        s.d = &dlg;
        s.number = true;
        s.width = 9;
        s.decimals = 2;
        std::memcpy(s.value, c.value, 9);
        s.cursor = 9;
        // Emptied again, otherwise the second drawing would be united with the first and a
        // narrower box would go unnoticed.
        drawn_box = drawn_text = plat::rect{};
        msk_edit_show(s);
        // Only the horizontal extents are compared.
        EXPECT_EQ(drawn_box.left, shown_box.left) << c.value;
        EXPECT_EQ(drawn_box.right, shown_box.right) << c.value;
        EXPECT_EQ(drawn_text.left, shown_text.left) << c.value;
        EXPECT_EQ(drawn_text.right, shown_text.right) << c.value;
    }
    // Later drawing must not report to this test's collector any more.
    text_piece_seen = nullptr;
    edit_display.show_field = nullptr;
}

} // namespace
