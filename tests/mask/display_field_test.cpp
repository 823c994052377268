// Printing a text field as the character screen sees it: the text with
// its fill, password stars and the colour overrides of enabled and
// disabled fields; the print state is back to normal afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mask/display_field.h"
#include "mask/display_state.h"
#include "mask/mask_options.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "win/look_colours.h"
#include "win/paint_text_state.h"

namespace {

using namespace wolm;

// A copy of one print together with the global colours and flags that held while it ran. The copy
// is needed because the paint state is back to normal once the field has been shown.
struct printed {
    int row, column;
    std::string text;
    int text_rgb[3], back_rgb[3];
    int foreground, field_box, clip;
};
std::vector<printed> prints;

// Runs as the console's print hook, inside the print itself. The text is taken by its length, so
// it needs no terminator.
void record(double row, double column, const char* text, int32_t length)
{
    printed p{static_cast<int>(row), static_cast<int>(column), std::string(text, static_cast<size_t>(length)), {}, {},
              con_foreground, text_paint.out_field_box, text_paint.out_clip_field};
    for (int i = 0; i < 3; ++i) {
        p.text_rgb[i] = text_paint.out_text_rgb[i];
        p.back_rgb[i] = text_paint.out_back_rgb[i];
    }
    prints.push_back(p);
}

// Places the field at row 6, column 12 with a width of 6. Only the enabled flag at offset 13, the
// case mode at offset 15 and the picture from offset 55 vary.
std::string make_desc(char enabled, char case_mode, const std::string& picture)
{
    std::string s(55, ' ');
    s.replace(0, 2, "06");
    s.replace(4, 3, "006");
    s[11] = 'D';
    s[12] = 'D';
    s[13] = enabled;
    s[15] = case_mode;
    s[35] = 'A';
    s.replace(52, 3, "012");
    return s + picture;
}

class DisplayField : public ::testing::Test {
protected:
    void SetUp() override
    {
        ini_settings_reset();
        con_colours_reset();
        con_screen_reset();
        text_state_reset();
        win_gui_colours_reset();
        msk_options_reset();
        msk_display_state_reset();
        con_hooks h;
        h.print_at = record;
        con_set_hooks(&h);
        prints.clear();
    }
    void TearDown() override { con_set_hooks(nullptr); }

    // The descriptor comes by value because field_desc points into its characters, and this copy
    // lives until the print is done. A missing print yields an empty record, so the caller's
    // comparisons fail instead of reading past an empty vector.
    printed show(std::string desc, const char* value)
    {
        field_desc d;
        d.text = desc.data();
        prints.clear();
        EXPECT_EQ(msk_show_value(d, value, 0), 1);
        EXPECT_EQ(prints.size(), 1u);
        return prints.empty() ? printed{} : prints[0];
    }
};

TEST_F(DisplayField, FillCharOnlyForEnabledFieldsWithoutStandardColours)
{
    fill_char = '.';
    ini_settings.gr_standard_color = 0;
    printed p = show(make_desc('J', ' ', "&&&&&&"), "ab    ");
    EXPECT_EQ(p.text, "ab....");
    EXPECT_EQ(p.row, 6);
    EXPECT_EQ(p.column, 12);
    EXPECT_EQ(p.foreground, colour_class[2][0]);
    EXPECT_EQ(p.field_box, 1);
    EXPECT_EQ(p.clip, 1);
    // The same value keeps its blanks in a disabled field, and below also in an enabled one once
    // standard colours are on.
    EXPECT_EQ(show(make_desc('N', ' ', "&&&&&&"), "ab    ").text, "ab    ");
    ini_settings.gr_standard_color = 1;
    EXPECT_EQ(show(make_desc('J', ' ', "&&&&&&"), "ab    ").text, "ab    ");
    // The setting itself is unchanged by the prints, and so is the print state.
    EXPECT_EQ(fill_char, '.');
    EXPECT_EQ(text_paint.out_field_box, 0);
    EXPECT_EQ(text_paint.out_clip_field, 0);
    // A component of -1 means that no colour override is set.
    EXPECT_EQ(text_paint.out_text_rgb[0], -1);
}

TEST_F(DisplayField, PasswordShowsStarsUpToLastCharacter)
{
    EXPECT_EQ(show(make_desc('J', 'P', "&&&&&&"), "geh   ").text, "***   ");
    // The blank inside the value gets a star as well, since only the blanks after the last
    // character stay. A blank value therefore shows no star at all.
    EXPECT_EQ(show(make_desc('J', 'P', "&&&&&&"), "g h   ").text, "***   ");
    EXPECT_EQ(show(make_desc('J', 'P', "&&&&&&"), "      ").text, "      ");
}

TEST_F(DisplayField, DisabledColoursOnlyWhenFullySet)
{
    __win_set_gui_colour(gui_field_text, 10, 20, 30);
    printed p = show(make_desc('J', ' ', "&&&&&&"), "ab");
    EXPECT_EQ(p.text_rgb[0], 10);
    EXPECT_EQ(p.text_rgb[2], 30);
    // Disabled text colour with one component unset: the field colour stays.
    __win_set_gui_colour(gui_disabled_text, 200, -1, 200);
    p = show(make_desc('N', ' ', "&&&&&&"), "ab");
    // One component of -1 makes the whole disabled colour count as unset, so the red part is still
    // 10 and not 200.
    EXPECT_EQ(p.text_rgb[0], 10);
    __win_set_gui_colour(gui_disabled_text, 200, 201, 202);
    __win_set_gui_colour(gui_disabled_background, 1, 2, 3);
    p = show(make_desc('N', ' ', "&&&&&&"), "ab");
    EXPECT_EQ(p.text_rgb[1], 201);
    EXPECT_EQ(p.back_rgb[2], 3);
    // An enabled field ignores the disabled colours.
    p = show(make_desc('J', ' ', "&&&&&&"), "ab");
    EXPECT_EQ(p.text_rgb[1], 20);
}

} // namespace
