// Font classes fitted to the cell, the cache, the zoom font and face changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "plat/font.h"
#include "plat/pump.h"
#include "plat/screen.h"
#include "plat/window.h"
#include "runtime/config_settings.h"
#include "runtime/str_obj.h"
#include "win/font_cache.h"
#include "win/font_classes.h"
#include "win/font_zoom.h"
#include "win/paint_text_state.h"
#include "win/util_gr_context.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace {

// Fonts are made for a given cell height and width, and the tests check that they fit the cell,
// are shared through the cache and are replaced when size, face or zoom changes. The fixture opens
// a real window as level 0 with 80 columns, because the grid's left margin is worked out from its
// client width. Settings, class fonts and cell sizes are globals, so SetUp resets the settings and
// TearDown frees the fonts. The count of live fonts must then equal the one taken at the start,
// which makes every test a leak check too.
class FontClasses : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUp runs before each test, but the static lets the window class be registered just
        // once per process.
        static bool registered = plat::register_class("font_test_main", plat::default_proc, 0);
        (void)registered;
        wolm::str_pool_init();
        wolm::ini_settings_reset();
        // Taken before any font is made, so that TearDown can compare against it.
        baseline = plat::font_live_count();
        plat::create_params p;
        p.class_name = "font_test_main";
        p.style = plat::ws_visible | plat::ws_overlapped;
        p.width = 700;
        p.height = 500;
        main = plat::create_window(p);
        ASSERT_NE(main, plat::no_window);
        wolm::levels[0].window = main;
        wolm::grid_cols = 80;
    }
    void TearDown() override
    {
        // The fonts have to go before the count is compared; the level lets go of the window
        // before it is destroyed.
        wolm::win_fonts_free();
        EXPECT_EQ(plat::font_live_count(), baseline) << "every font deleted, none twice";
        wolm::levels[0].window = plat::no_window;
        plat::destroy_window(main);
    }
    plat::Window main = plat::no_window;
    int baseline = 0;
};

TEST_F(FontClasses, GridFontsFitTheCellForSeveralSizes)
{
    struct cell {
        int h, w;
    } cells[] = {{16, 8}, {20, 10}, {13, 7}, {24, 12}, {18, 8}};
    for (const cell& c : cells) {
        wolm::__win_fonts_create(c.h, c.w, 0);
        EXPECT_EQ(wolm::cell_height, c.h) << c.h << "x" << c.w;
        EXPECT_EQ(wolm::cell_width, c.w) << c.h << "x" << c.w;
        EXPECT_EQ(wolm::fixed_pitch_grid, 1);
        // Centred in the window; a grid wider than it starts at its left edge.
        EXPECT_EQ(wolm::grid_left_margin, std::max(0, (plat::client_width(main) - c.w * 80) / 2));
        for (int k = 0; k < wolm::font_class_count; ++k)
            EXPECT_NE(wolm::font_class_font[k], plat::no_font) << "class " << k;
        // Every fixed grid class is one cell wide per character; no class is taller than the line.
        for (int k : {1, 3, 5, 7}) {
            // M and W are wide letters, so a face that is not truly fixed would exceed ten cells
            // here.
            EXPECT_EQ(plat::font_text_width(wolm::font_class_font[k], "MMMMMWWWWW"), 10 * c.w) << "class " << k;
            const plat::font_metrics m = plat::font_get_metrics(wolm::font_class_font[k]);
            EXPECT_LE(m.height + m.external_leading, c.h - 1) << "class " << k;
        }
        for (int k : {0, 2, 4, 6}) {
            const plat::font_metrics m = plat::font_get_metrics(wolm::font_class_font[k]);
            // Proportional classes have one pixel less than the fixed ones: 14 against 15 in a
            // cell 16 high.
            EXPECT_LE(m.height + m.external_leading, c.h - 2) << "class " << k;
            EXPECT_TRUE(m.variable_pitch);
        }
        EXPECT_GT(wolm::system_line_height, 2);
    }
}

TEST_F(FontClasses, SameSizeAndFacesOnlyMeasuresAgain)
{
    wolm::__win_fonts_create(16, 8, 0);
    plat::Font before[wolm::font_class_count];
    std::memcpy(before, wolm::font_class_font, sizeof before);
    const int live = plat::font_live_count();
    // A wrong width is planted so that the 8 below can only come from a new measurement, while
    // handles and font count show that no font was made.
    wolm::cell_width = 3;
    wolm::__win_fonts_create(16, 8, 0);
    EXPECT_EQ(std::memcmp(before, wolm::font_class_font, sizeof before), 0);
    EXPECT_EQ(plat::font_live_count(), live);
    EXPECT_EQ(wolm::cell_width, 8);

    // A new size makes new fonts, going back finds the first ones in the cache.
    wolm::__win_fonts_create(20, 10, 0);
    EXPECT_NE(wolm::font_class_font[1], before[1]);
}

TEST_F(FontClasses, MissingOrUnfittableFixedFaceFallsBackToCourierNew)
{
    // The face used instead is written back into the setting. Both spellings of the same name are
    // tried, so upper and lower case must not matter.
    for (const char* face : {"No Such Mono", "fixedsys", "FixedSys"}) {
        std::strcpy(wolm::ini_settings.fontfixed, face);
        wolm::__win_fonts_create(16, 8, 0);
        EXPECT_STREQ(wolm::ini_settings.fontfixed, "Courier New") << face;
        EXPECT_NE(wolm::font_class_font[1], plat::no_font);
        EXPECT_EQ(wolm::cell_width, 8);
        // Each round starts without fonts from the one before.
        wolm::win_fonts_free();
    }
    std::strcpy(wolm::ini_settings.font, "No Such Sans");
    wolm::__win_fonts_create(16, 8, 0);
    EXPECT_STREQ(wolm::ini_settings.font, "Arial");
    EXPECT_NE(wolm::font_class_font[0], plat::no_font);
}

TEST_F(FontClasses, ZoomFontForSizesAndPointsIsReusedWhileUnchanged)
{
    wolm::__win_fonts_create(20, 10, 0);
    plat::pixel_image img;
    img.resize(10, 10);
    plat::Dc dc = plat::Dc::for_image(img);

    // Zoom 0 selects the class font itself. The return value is the font selected before, and a
    // fresh context has none.
    EXPECT_EQ(wolm::__win_font_get(dc, 1, 0, 0), plat::no_font);
    EXPECT_EQ(dc.font(), wolm::font_class_font[1]);

    wolm::__win_font_get(dc, 0, 50, 0);
    const plat::Font half = wolm::win_zoom_font();
    ASSERT_NE(half, plat::no_font);
    EXPECT_EQ(dc.font(), half);
    const plat::font_metrics m = plat::font_get_metrics(half);
    // Half of a 20 pixel cell is 10, less one pixel: at most 9.
    EXPECT_LE(m.height + m.external_leading, 20 * 50 / 100 - 1);
    EXPECT_EQ(wolm::__win_font_get(dc, 0, 50, 0), half);  // previous font returned, same zoom font
    EXPECT_EQ(wolm::win_zoom_font(), half);

    wolm::__win_font_get(dc, 1, -10, 0);
    const int dpi = plat::screen().dpi_y;
    // A negative size is in points. At 96 dpi, -10 * 96 / 72 is cut to -13; turned back, that is
    // only 9 points, so one more pixel is taken and the result is -14.
    const int expected = -10 * dpi / 72 - (std::abs(-10 * dpi / 72 * 72 / dpi) < 10 ? 1 : 0);
    EXPECT_EQ(plat::font_request_of(wolm::win_zoom_font()).height, expected);
    if (dpi == 96) {
        EXPECT_EQ(expected, -14);
    }

    wolm::__win_font_get(dc, 0, 100, 90);
    // The angle is passed in degrees and requested in tenths of a degree.
    EXPECT_EQ(plat::font_request_of(wolm::win_zoom_font()).escapement, 900);

    const plat::Font keep = dc.font();
    // Class 9 is refused here: nothing is selected and the context keeps its font.
    EXPECT_EQ(wolm::__win_font_get(dc, 9, 50, 0), plat::no_font);
    EXPECT_EQ(dc.font(), keep);
}

TEST_F(FontClasses, CacheHoldsTwoHundredFontsAndTheNextIsNotCached)
{
    wolm::__win_fonts_create(16, 8, 1);
    wolm::__win_fonts_delete();
    const int start = wolm::win_font_cache_count();
    EXPECT_GT(start, 0);
    wolm::ini_settings.gr_fontwidth = 100;
    // 32 heights by 10 widths offer 320 sizes to fill the cache; both loops stop once the limit is
    // reached.
    for (int h = 8; h < 40 && wolm::win_font_cache_count() < wolm::font_cache_limit; ++h)
        for (int w = 1; w <= 10 && wolm::win_font_cache_count() < wolm::font_cache_limit; ++w)
            wolm::__win_fonts_prop(0, h, w);
    EXPECT_EQ(wolm::win_font_cache_count(), wolm::font_cache_limit);
    // Height 41 lies beyond the loop's last height of 39, so this size cannot have been cached
    // there.
    wolm::__win_fonts_prop(0, 41, 3);
    const plat::Font extra = wolm::font_class_font[0];
    EXPECT_NE(extra, plat::no_font);
    EXPECT_FALSE(wolm::win_font_cache_holds(extra));
    EXPECT_EQ(wolm::win_font_cache_count(), wolm::font_cache_limit);
    wolm::__win_fonts_prop(0, 42, 3);  // replaces the uncached font: it goes at once
    EXPECT_FALSE(plat::font_exists(extra));
    wolm::__win_fonts_delete();
    EXPECT_LT(wolm::win_font_cache_count(), 20);
}

TEST_F(FontClasses, GraphicsContextChoosesTheTextFontAndKeepsItFromDeletion)
{
    wolm::__win_fonts_create(16, 8, 0);
    wolm::ini_settings.gr_textfont = 4;  // italic proportional
    plat::Font f = plat::no_font;
    // Starting at -1 shows that the values checked below were really written, the charset's 0
    // included.
    int k = 0, standard = -1, hilite = -1, charset = -1;
    const wolm::look_colour_set* colours = nullptr;
    wolm::__win_gr_context(1, &f, &k, &standard, &colours, &hilite, &charset);
    EXPECT_EQ(f, wolm::font_class_font[6]);  // with bold
    EXPECT_EQ(k, 4);
    EXPECT_EQ(standard, 1);
    EXPECT_EQ(colours, &wolm::look);
    EXPECT_EQ(hilite, 7);
    EXPECT_EQ(charset, 0);
    k = 13;
    // With -3 the class is read from k instead of the setting. Null is accepted for each result
    // that is not wanted.
    wolm::__win_gr_context(-3, &f, &k, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(f, wolm::font_class_font[13]);
    // This is the last font handed out, and so the one that must outlive the change of cell size
    // below.
    wolm::__win_gr_context(0, &f, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(f, wolm::font_class_font[4]);

    // A new cell size replaces the class fonts; the kept one survives the clean-up.
    wolm::__win_fonts_create(20, 10, 0);
    EXPECT_TRUE(plat::font_exists(f));
    EXPECT_TRUE(wolm::win_font_cache_holds(f));
}

TEST_F(FontClasses, FieldFontClassAndFaceNormalising)
{
    wolm::__win_set_field_font(9);
    EXPECT_EQ(wolm::ini_settings.gr_fieldfont, 0);
    wolm::__win_set_field_font(3);
    EXPECT_EQ(wolm::ini_settings.gr_fieldfont, 3);
    // Coming after a valid 3, the 0 shows that a bad class resets the setting and does not just
    // leave it alone.
    wolm::__win_set_field_font(-1);
    EXPECT_EQ(wolm::ini_settings.gr_fieldfont, 0);

    // The name is changed in place, so it has to be a writable array. 0x84 is a small a umlaut in
    // code page 850 and 0xC4 the capital one in Windows-1252: letters are raised and the code page
    // changes too.
    char face[] = "courier n\x84w";
    wolm::__str_face_normalise(face);
    EXPECT_STREQ(face, "COURIER N\xC4W");
}

TEST_F(FontClasses, ChangingFaceAndZoomMakesTheFontsAgain)
{
    wolm::__win_fonts_create(16, 8, 0);
    const plat::Font prop = wolm::font_class_font[0];
    // Trailing blanks are cut before the name is stored.
    wolm::__win_set_font_face(0, wolm::__str_temp("Times New Roman  "));
    EXPECT_STREQ(wolm::ini_settings.font, "Times New Roman");
    // The family found may differ from the name asked for; the setting keeps the name asked for.
    EXPECT_EQ(plat::font_family(wolm::font_class_font[0]), "Liberation Serif");
    EXPECT_NE(wolm::font_class_font[0], prop);

    // The factor is stored as a percentage. At 0.5 the average character may be at most 8 * 50 /
    // 100 = 4 pixels wide.
    wolm::__win_set_font_zoom(1, 1.05);
    EXPECT_EQ(wolm::ini_settings.gr_fontwidth, 105);
    wolm::__win_set_font_zoom(1, 0.5);
    EXPECT_EQ(wolm::ini_settings.gr_fontwidth, 50);
    EXPECT_LE(plat::font_get_metrics(wolm::font_class_font[0]).ave_char_width, 8 * 50 / 100);
}

} // namespace
