// Fonts: face mapping, heights and widths met as asked, integer metrics,
// text widths, the glyph tables, and deletion.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "plat/font.h"
#include "plat/glyph.h"

namespace {

// Letter case and a trailing blank in the asked name make no difference. The expected names hold
// only where the Liberation and DejaVu faces are installed.
TEST(FontMap, WindowsFacesMapToInstalledStandIns)
{
    EXPECT_EQ(plat::font_map_face("Arial", false), "Liberation Sans");
    EXPECT_EQ(plat::font_map_face("courier new", true), "Liberation Mono");
    EXPECT_EQ(plat::font_map_face("Times New Roman ", false), "Liberation Serif");
    EXPECT_EQ(plat::font_map_face("DejaVu Sans Mono", true), "DejaVu Sans Mono");  // installed: itself
    EXPECT_EQ(plat::font_map_face("", true), "Liberation Mono");
    EXPECT_EQ(plat::font_map_face("FIXEDSYS", true), "");
    // An unknown face gives no font at all instead of a default face, so callers have to check for
    // no_font.
    EXPECT_EQ(plat::font_create({"No Such Face", 16}), plat::no_font);
}

TEST(FontCreate, PositiveHeightIsTheLineHeightAndNegativeTheCharacterHeight)
{
    // The asked height is an upper limit that may be missed by at most two pixels: for 16, a line
    // of 14, 15 or 16 passes and 17 fails.
    for (int h : {10, 13, 16, 20, 27}) {
        const plat::Font f = plat::font_create({"Courier New", h});
        ASSERT_NE(f, plat::no_font);
        const plat::font_metrics m = plat::font_get_metrics(f);
        EXPECT_LE(m.height, h) << h;
        EXPECT_GE(m.height, h - 2) << h;
        EXPECT_EQ(m.height, m.ascent + m.descent);
        EXPECT_FALSE(m.variable_pitch);
        EXPECT_TRUE(plat::font_delete(f));
    }
    // A negative height counts the characters without the internal leading. If the line for -14
    // comes out 17 pixels high, the leading has to be 3.
    const plat::Font g = plat::font_create({"Arial", -14});
    const plat::font_metrics m = plat::font_get_metrics(g);
    EXPECT_TRUE(m.variable_pitch);
    EXPECT_GT(m.height, 14);  // the line is taller than the characters
    EXPECT_EQ(m.internal_leading, m.height - 14);
    plat::font_delete(g);
}

TEST(FontCreate, WidthIsTheAverageCharacterWidthAndFixedFacesAdvanceByIt)
{
    for (int w : {6, 8, 10}) {
        // The third field is the wanted average width, which may be missed by one pixel below but
        // not exceeded.
        plat::font_request r{"Courier New", 16, w};
        r.fixed_pitch = true;
        const plat::Font f = plat::font_create(r);
        const plat::font_metrics m = plat::font_get_metrics(f);
        EXPECT_LE(m.ave_char_width, w) << w;
        EXPECT_GE(m.ave_char_width, w - 1) << w;
        // Advances are whole pixels in a fixed face, so no rounding may build up over the text:
        // with an average width of 7, the ten letters take exactly 70.
        EXPECT_EQ(plat::font_text_width(f, "MMMMMWWWWW"), 10 * m.ave_char_width) << w;
        plat::font_delete(f);
    }
    plat::font_request bold{"Arial", 16};
    // The weight is the only difference between the two requests, so the wider text can come only
    // from the bold face.
    bold.weight = 700;
    const plat::Font b = plat::font_create(bold);
    const plat::Font n = plat::font_create({"Arial", 16});
    EXPECT_GT(plat::font_text_width(b, "Beihilfe"), plat::font_text_width(n, "Beihilfe"));
    EXPECT_EQ(plat::font_text_width(n, ""), 0);
    plat::font_delete(b);
    plat::font_delete(n);
}

// The search for a line height starts from the family's last search: asked
// from small to large and from large to small (underlined, so neither finds
// the other's answers), every height gets the same font, and the next pixel
// size would exceed the line.
TEST(FontCreate, TheFontForALineDoesNotDependOnWhatWasAskedBefore)
{
    for (const char* face : {"Courier New", "Arial", "Times New Roman"}) {
        // Keyed by the asked height; each entry holds the metrics and the width of the sample
        // text.
        std::map<int, std::pair<plat::font_metrics, int>> upwards;
        for (int h = 6; h <= 48; h += 3) {
            const plat::Font f = plat::font_create({face, h});
            upwards[h] = {plat::font_get_metrics(f), plat::font_text_width(f, "Beihilfe MW il")};
            plat::font_delete(f);
        }
        // Both loops must visit the same heights, 6, 9 and so on up to 48. For a height not stored
        // on the way up, the map would insert zeroed metrics and the comparison would fail.
        for (int h = 48; h >= 6; h -= 3) {
            plat::font_request r{face, h};
            r.underline = true;
            const plat::Font f = plat::font_create(r);
            const plat::font_metrics m = plat::font_get_metrics(f);
            EXPECT_EQ(m.height, upwards[h].first.height) << face << " " << h;
            EXPECT_EQ(m.ave_char_width, upwards[h].first.ave_char_width) << face << " " << h;
            EXPECT_EQ(plat::font_text_width(f, "Beihilfe MW il"), upwards[h].second) << face << " " << h;
            EXPECT_LE(m.height, h) << face << " " << h;
            // One pixel more, asked as a character height, is taller than the line.
            const plat::Font larger = plat::font_create({face, -(m.height - m.internal_leading + 1)});
            // With a line of 18 and a leading of 2 the characters are 16 pixels high, so -17 is
            // asked here and its line must not fit into h. This shows that the search found the
            // largest size that fits, not just one that does.
            EXPECT_GT(plat::font_get_metrics(larger).height, h) << face << " " << h;
            plat::font_delete(larger);
            plat::font_delete(f);
        }
    }
}

TEST(FontCreate, EachFontIsDeletedOnce)
{
    // Compared with the count at the start, so fonts still held elsewhere in the test program do
    // not disturb the result.
    const int before = plat::font_live_count();
    const plat::Font f = plat::font_create({"Arial", 12});
    EXPECT_TRUE(plat::font_exists(f));
    EXPECT_EQ(plat::font_live_count(), before + 1);
    EXPECT_TRUE(plat::font_delete(f));
    EXPECT_FALSE(plat::font_delete(f));
    EXPECT_FALSE(plat::font_exists(f));
    // Asking a deleted font for its metrics is allowed and yields a height of zero.
    EXPECT_EQ(plat::font_get_metrics(f).height, 0);
    EXPECT_EQ(plat::font_live_count(), before);
}

TEST(Glyphs, SymbolCodesAndPcPicturesBecomeUnicode)
{
    // A symbol of 0 marks a code that has no Unicode counterpart, as for 0x80 and 0xFF.
    struct case_ {
        unsigned char code;
        char32_t symbol;
    } symbols[] = {
        {97, U'\u03B1'}, {112, U'\u03C0'}, {169, U'\u2665'}, {174, U'\u2192'}, {172, U'\u2190'},
        {176, U'\u00B0'}, {214, U'\u221A'}, {215, U'\u22C5'}, {186, U'\u2261'}, {65, U'\u0391'},
        {0x80, 0}, {0xFF, 0},
    };
    // The code is printed as an int, because an unsigned char would appear in the failure message
    // as a raw character.
    for (const case_& c : symbols)
        EXPECT_EQ(plat::symbol_to_unicode(c.code), c.symbol) << int(c.code);
    // Codes that are control characters in ASCII stand for pictures here: 26 is an arrow, 3 a
    // heart and 127 a house.
    EXPECT_EQ(plat::oem_glyph(26), U'\u2192');
    EXPECT_EQ(plat::oem_glyph(3), U'\u2665');
    EXPECT_EQ(plat::oem_glyph(196), U'\u2500');
    EXPECT_EQ(plat::oem_glyph(0x81), U'\u00FC');
    EXPECT_EQ(plat::oem_glyph(127), U'\u2302');
}

TEST(FontCreate, SymbolAndOemFontsDrawTheirGlyphs)
{
    plat::font_request sym{"Symbol", 16};
    sym.charset = plat::font_charset::symbol;
    const plat::Font s = plat::font_create(sym);
    ASSERT_NE(s, plat::no_font);
    // 0xAE is 174, the right arrow in the symbol table tested above.
    EXPECT_GT(plat::font_text_width(s, "\xAE"), 0);
    plat::font_request oem{"", 16};
    oem.charset = plat::font_charset::oem;
    const plat::Font o = plat::font_create(oem);
    ASSERT_NE(o, plat::no_font);
    // The request did not ask for fixed pitch; the OEM character set alone must bring it.
    EXPECT_FALSE(plat::font_get_metrics(o).variable_pitch);
    plat::font_delete(s);
    plat::font_delete(o);
}

} // namespace
