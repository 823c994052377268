// Look settings: palette pens, GUI colour elements, gradients, the standard
// look and the three queries by name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/config_settings.h"
#include "runtime/con_colour.h"
#include "runtime/str_obj.h"
#include "win/look_colours.h"
#include "win/look_palette.h"
#include "win/look_query.h"
#include "win/paint_text_state.h"

namespace {

using plat::make_rgb;

// The settings, palette, GUI colours and look are variables of the whole program, so SetUp puts
// them back before each test. There is no TearDown: what a test changes stays until the next
// SetUp.
class LookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wolm::str_pool_init();
        wolm::ini_settings_reset();
        wolm::win_gui_colours_reset();
        wolm::win_palette_reset();
        wolm::con_colours_reset();
        // Last, because the look's brushes and pens are made from the settings and colours reset
        // above.
        wolm::__win_create_look_brushes();
    }
    // The queries by name take a string object, not a C string; it comes from the temporary pool
    // that SetUp initialises.
    static wolm::str_obj* s(const char* text) { return wolm::__str_temp(text); }
};

// In the coloured cases a darker channel is the channel less 64 modulo 256, with 0 staying 0, and
// a light one is 255 wherever the channel is not 0. Black, grey and white do not follow the
// subtraction: their darker pen is always 128, 128, 128 here and their light pen white.
TEST_F(LookTest, DarkerAndLightPensOfPaletteColours)
{
    struct case_ {
        int r, g, b;
        plat::colour darker, light;
    } cases[] = {
        {0, 0, 128, make_rgb(0, 0, 64), make_rgb(0, 0, 255)},
        {255, 255, 255, make_rgb(128, 128, 128), make_rgb(255, 255, 255)},
        {0, 0, 0, make_rgb(128, 128, 128), make_rgb(255, 255, 255)},
        {192, 192, 192, make_rgb(128, 128, 128), make_rgb(255, 255, 255)},
        {255, 0, 0, make_rgb(191, 0, 0), make_rgb(255, 0, 0)},
        {32, 0, 100, make_rgb(224, 0, 36), make_rgb(255, 0, 255)},  // 32 - 64 wraps to 224
    };
    for (const case_& c : cases) {
        EXPECT_EQ(wolm::win_darker_colour(c.r, c.g, c.b), c.darker) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(wolm::win_light_colour(c.r, c.g, c.b), c.light) << c.r << "," << c.g << "," << c.b;
    }
    // The reset must fill in the stored pens too, not only the colours; entry 1 is 0, 0, 128, the
    // first case above.
    EXPECT_EQ(wolm::palette[1].darker_pen, make_rgb(0, 0, 64));
    EXPECT_EQ(wolm::palette[15].darker_pen, make_rgb(128, 128, 128));
}

TEST_F(LookTest, SettingPaletteEntriesWrapsAndIgnoresIndexesOutside)
{
    // Channels keep their low eight bits: 300 becomes 44 and -1 becomes 255. The pen is then
    // derived from the wrapped values: 44 - 64 gives 236, 255 - 64 gives 191, 64 - 64 gives 0.
    wolm::__win_set_palette(3, 300, -1, 64);
    EXPECT_EQ(wolm::palette[3].rgb[0], 44);
    EXPECT_EQ(wolm::palette[3].rgb[1], 255);
    EXPECT_EQ(wolm::palette[3].brush, make_rgb(44, 255, 64));
    EXPECT_EQ(wolm::palette[3].darker_pen, make_rgb(236, 191, 0));
    // Entry 15 is the neighbour of the refused index 16, so a copy of it shows that nothing was
    // written.
    const wolm::palette_entry before = wolm::palette[15];
    EXPECT_EQ(wolm::__win_set_palette(16, 1, 2, 3), 1);
    EXPECT_EQ(wolm::__win_set_palette(-1, 1, 2, 3), 1);
    EXPECT_EQ(std::memcmp(&before, &wolm::palette[15], sizeof before), 0);
}

TEST_F(LookTest, GuiColourElementsWrapKeepUnsetAndRebuildTheLook)
{
    // Unlike in the palette, -1 does not wrap to 255 here: element 9 cannot be unset and takes 0
    // instead.
    wolm::__win_set_gui_colour(9, -1, 20, 300);
    const int* status = wolm::win_gui_colour(9);
    EXPECT_EQ(status[0], 0);
    EXPECT_EQ(status[1], 20);
    EXPECT_EQ(status[2], 44);

    wolm::__win_set_gui_colour(12, -1, 20, 300);
    EXPECT_EQ(wolm::win_gui_colour(12)[0], -1);  // not set stays not set
    EXPECT_FALSE(wolm::win_gui_colour_set(12));
    EXPECT_EQ(wolm::win_gui_colour(15), nullptr);
    EXPECT_EQ(wolm::win_gui_colour(23), nullptr);
    EXPECT_EQ(wolm::__win_set_gui_colour(15, 1, 2, 3), 1);

    // The value before the change, so that the check below proves the setter rebuilt the look
    // without a further call.
    EXPECT_EQ(wolm::look.main_background, make_rgb(192, 192, 192));
    wolm::__win_set_gui_colour(6, 10, 20, 30);  // main background is a setting
    EXPECT_EQ(wolm::ini_settings.gr_main_backgroundcolor[2], 30);
    EXPECT_EQ(wolm::look.main_background, make_rgb(10, 20, 30));
    EXPECT_EQ(wolm::look.frame_light_pen, make_rgb(255, 255, 255));

    wolm::__win_set_gui_colour(21, 1, 2, 3);
    EXPECT_EQ(wolm::look.msgbox_brush, make_rgb(1, 2, 3));
}

TEST_F(LookTest, StandardLookSwitchRebuildsOnlyOnChange)
{
    // The standard look is on after the reset, so this call and the later one with 1 are both real
    // changes.
    wolm::__win_set_standard_look(0);
    EXPECT_EQ(wolm::ini_settings.gr_wolm_standard, 0);
    EXPECT_TRUE(wolm::look.made);
    wolm::__win_set_gui_colour(7, 1, 1, 1);
    EXPECT_EQ(wolm::look.window_background, make_rgb(1, 1, 1));
    wolm::__win_set_standard_look(1);
    EXPECT_EQ(wolm::look.frame_dark_pen, make_rgb(0, 0, 0));
}

TEST_F(LookTest, GradientsAreStoredAndDropCachedBackgrounds)
{
    // Sized by hand, so that a width of 0 afterwards can only mean the picture was dropped.
    wolm::levels[0].background_image.resize(10, 10);
    wolm::levels[5].background_image.resize(10, 10);
    // Gradient 22 belongs to the windows: level 5 loses its picture and level 0 keeps its own. Two
    // colours of three channels come first, the seventh value last.
    wolm::__win_set_gradient(22, 0, 0, 300, 255, 255, 255, 7);
    EXPECT_EQ(wolm::ini_settings.win_gradient[2], 44);
    EXPECT_EQ(wolm::ini_settings.win_gradient[6], 7);
    EXPECT_EQ(wolm::levels[5].background_image.width, 0);
    EXPECT_EQ(wolm::levels[0].background_image.width, 10);
    // Gradient 21 is the main window's and drops level 0's picture. A first channel of -1 is
    // stored as it is, not wrapped.
    wolm::__win_set_gradient(21, -1, 0, 0, 0, 0, 0, 2);
    EXPECT_EQ(wolm::ini_settings.main_gradient[0], -1);
    EXPECT_EQ(wolm::levels[0].background_image.width, 0);
    wolm::__win_set_gradient(20, 1, 1, 1, 1, 1, 1, 1);  // no such gradient
    EXPECT_EQ(wolm::ini_settings.main_gradient[6], 2);
}

TEST_F(LookTest, LookQueriesByName)
{
    int32_t v = 0;
    struct number_case {
        const char* name;
        int32_t value;
    } numbers[] = {{"gradient", 1}, {"WOLM_STANDARD", 1}, {"Fieldstyle", 1}, {"BOXFONT", -1}, {"", -1}};
    // This query ignores case and writes -1 for a name it does not know, so v never keeps the
    // answer of the case before.
    for (const number_case& c : numbers) {
        wolm::__win_look_number(s(c.name), &v);
        EXPECT_EQ(v, c.value) << c.name;
    }

    wolm::ini_settings.gr_selectstyle = 10;
    wolm::ini_settings.main_gradient[6] = 4;
    // Here case matters, and -1 is a genuine answer, so an unknown name needs its own value,
    // -9999.
    struct font_case {
        const char* name;
        int value;
    } fonts[] = {{"BOXFONT", -1}, {"boxfont", -9999}, {"SELECTSTYLE", 10}, {"TEXTSTYLE", 0},
                 {"BOXSTYLE", -1}, {"MAIN_GRADIENTRICHTUNG", 4}, {"PRINTSTYLE", 0}, {"XYZ", -9999}};
    for (const font_case& c : fonts)
        EXPECT_EQ(wolm::__win_look_font(s(c.name)), c.value) << c.name;

    // Font widths are kept in hundredths: 105 reads as "1.05", and a whole width is written
    // without decimals.
    wolm::ini_settings.gr_fontwidth = 105;
    wolm::__win_set_gradient(21, 0, 0, 255, 255, 255, 255, 2);
    struct text_case {
        const char* name;
        const char* text;
    } texts[] = {{"FONTWIDTH", "1.05"}, {"FIXEDFONTWIDTH", "1"}, {"PROPFONT", "Arial"},
                 {"FIXEDFONT", "Courier New"}, {"MAIN_GRADIENTCOLOR1", "0;0;255"},
                 {"MAIN_GRADIENTCOLOR2", "255;255;255"}, {"WINDOW_GRADIENTCOLOR1", "-1;0;0"},
                 {"MENUFONT", ""}, {"propfont", ""}};
    // These names are case-sensitive as well; "propfont" gives an empty string object, not null,
    // so data can be read without a check.
    for (const text_case& c : texts)
        EXPECT_EQ(std::string(wolm::__win_look_text(s(c.name))->data), c.text) << c.name;
}

TEST_F(LookTest, ClassColoursSetPaletteColoursAndAttribute)
{
    plat::pixel_image img;
    img.resize(4, 4);
    plat::Dc dc = plat::Dc::for_image(img);
    // Foreground 26 is 16 + 10: colour 10 with blinking. In the attribute the background counts
    // sixteenfold and blinking adds 128, so 1 * 16 + 10 + 128 = 154.
    wolm::colour_class[3][0] = 26;
    wolm::colour_class[3][1] = 1;
    // A leftover direct text colour, planted to show that choosing a class clears it to -1.
    wolm::text_paint.out_text_rgb[0] = 5;
    wolm::__win_class_colours(dc, 3);
    EXPECT_EQ(dc.text_colour(), make_rgb(0, 255, 0));  // 26 is blinking 10
    EXPECT_EQ(dc.bk_colour(), make_rgb(0, 0, 128));
    EXPECT_EQ(wolm::text_attribute, 16 + 10 + 128);
    EXPECT_EQ(wolm::text_paint.out_text_rgb[0], -1);
    wolm::__win_class_colours(dc, 42);  // counts as class 1: 7 on 0
    EXPECT_EQ(wolm::text_attribute, 7);
    // Colour 1 is a marker: 16 and -1 lie just outside the palette, and neither call may replace
    // it.
    dc.set_text_colour(1);
    wolm::__win_attr_colours(dc, 16, 0);
    wolm::__win_attr_colours(dc, -1, 0);
    EXPECT_EQ(dc.text_colour(), 1u);
}

} // namespace
