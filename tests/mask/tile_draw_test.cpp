// Drawing tile controls, checked on the pixels of the strip window: tabs in
// one row, the row swap of tab rows, the front swap of staggered rows, the
// embossed caption of a disabled tile, cards, and pictures of the three
// looks.
#include "tests/mask/tile_fixture.h"

#include "mask/tile_draw.h"
#include "mask/tile_draw_parts.h"
#include "mask/tile_geometry.h"
#include "runtime/con_colour.h"
#include "runtime/config_settings.h"
#include "tests/support/temp_dir.h"
#include "win/look_palette.h"
#include "win/win_grid.h"

namespace tile_test {
namespace {


plat::colour pixel(const tile_menu& t, int x, int y)
{
    const plat::pixel_image* img = plat::backing_of(t.strip_window);
    return img ? img->at(x, y) : 0xFFFFFFFFu;
}

// How many pixels of the rectangle have the colour.
int count_colour(const tile_menu& t, const tile_rect& r, plat::colour c)
{
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            n += pixel(t, x, y) == c ? 1 : 0;
    return n;
}

TEST_F(TileControl, ThreeTabsInOneRowTheSelectedOneLarger)
{
    look = [](tile_menu& t) {
        t.selected = 1;
        __tile_draw(t, nullptr, false, nullptr);
        const tile_colours c = system_tile_colours();
        const tile_rect s = __tile_strip_rect(t);
        ASSERT_GT(t.columns, t.count);
        // Natural widths from x = 2, side by side.
        int x = 2;
        for (int i = 0; i < t.count; ++i) {
            const int w = __tile_item_width(t, t.items[static_cast<size_t>(i)]);
            const tile_rect& r = t.items[static_cast<size_t>(i)].rect;
            if (i == t.selected) {
                EXPECT_EQ(r.x, s.x + x - 2) << i;
                EXPECT_EQ(r.y, s.y + 0) << i;
                EXPECT_EQ(r.width, w + 4) << i;
            } else {
                EXPECT_EQ(r.x, s.x + x) << i;
                EXPECT_EQ(r.y, s.y + 2) << i;
                EXPECT_EQ(r.width, w) << i;
            }
            x += w;
        }
        // The top edges: the selected tab's at the strip's top, the others 2 lower.
        const tile_rect& sel = t.items[1].rect;
        const tile_rect& other = t.items[0].rect;
        EXPECT_EQ(pixel(t, sel.x + 5, sel.y), c.highlight);
        EXPECT_EQ(pixel(t, other.x + 5, other.y), c.highlight);
        EXPECT_NE(pixel(t, other.x + 5, other.y - 2), c.highlight);
        // The right edge in black, the shadow inside it.
        const tile_rect& last = t.items[2].rect;
        EXPECT_EQ(pixel(t, last.x + last.width - 1, last.y + 6), c.black);
        EXPECT_EQ(pixel(t, last.x + last.width - 2, last.y + 6), c.shadow);
    };
    EXPECT_EQ(__tile_create(look_action, caption, 1, 0, -1, 1, 3.0, 2.0, 17.4, 74.0, 0, "3;5;6"), 0);
    look = nullptr;
}

TEST_F(TileControl, SelectedTabsAreDrawnLargerAndTheirRowComesToTheFront)
{
    look = [](tile_menu& t) {
        // Tiles 0..3 in rows of three; the fourth selected: its row (tile 3
        // alone) is in front, over the full width, tiles 0..2 above it.
        t.selected = 3;
        __tile_draw(t, nullptr, false, nullptr);
        const tile_rect& front = t.items[3].rect;
        for (int i = 0; i < 3; ++i)
            EXPECT_LT(t.items[static_cast<size_t>(i)].rect.y, front.y) << i;
        EXPECT_EQ(front.width, __tile_usable_width(t, true) + 4);
        EXPECT_EQ(t.items[0].rect.y, t.items[2].rect.y);
    };
    EXPECT_EQ(__tile_create(look_action, caption, 1, 0, -1, 1, 4.0, 2.0, 16.0, 74.0, 3, "1;2;3;4"), 0);
    look = nullptr;
}

TEST_F(TileControl, SelectedStaggeredTileMovesIntoTheFrontRow)
{
    look = [](tile_menu& t) {
        t.selected = 4;  // the fifth of six, three per row
        __tile_draw(t, nullptr, false, nullptr);
        EXPECT_EQ(t.selected, 1);
        EXPECT_EQ(t.items[1].number, 5);
        EXPECT_EQ(t.items[4].number, 2);
        // The front row is the bottom one.
        EXPECT_GT(t.items[1].rect.y, t.items[4].rect.y);
        EXPECT_NE(t.bold_font.handle, plat::no_font);
    };
    EXPECT_EQ(__tile_create(look_action, caption, 1, 0, -1, 2, 5.0, 2.0, 14.0, 70.0, 3, "1;2;3;4;5;6"), 0);
    look = nullptr;
}

TEST_F(TileControl, DisabledTileCaptionIsEmbossedWithoutUnderline)
{
    look = [](tile_menu& t) {
        const tile_colours c = system_tile_colours();
        const tile_rect before = t.items[1].rect;
        const tile_rect inner{before.x + 3, before.y + 3, before.width - 6, before.height - 4};
        const int text_before = count_colour(t, inner, c.text);
        EXPECT_GT(text_before, 0);
        t.items[1].enabled = 0;
        __tile_draw(t, nullptr, false, nullptr);
        EXPECT_EQ(count_colour(t, inner, c.text), 0);
        EXPECT_GT(count_colour(t, inner, c.shadow), 0);
        EXPECT_GT(count_colour(t, inner, c.highlight), 0);
        // Enabled again: the caption and its underline in black come back.
        t.items[1].enabled = 1;
        __tile_draw(t, nullptr, false, nullptr);
        EXPECT_EQ(count_colour(t, inner, c.text), text_before);
    };
    EXPECT_EQ(__tile_create(look_action, caption, 1, 0, -1, 1, 3.0, 2.0, 17.4, 74.0, 0, "3;5;6"), 0);
    look = nullptr;
}

TEST_F(TileControl, CardsOverlapWhenTheyDoNotFitAndALoneWideCardKeepsItsPlace)
{
    look = [](tile_menu& t) {
        const tile_rect s = __tile_strip_rect(t);
        const int u = __tile_usable_width(t, true);
        int w = 0, total = 0;
        __tile_measure(t, &w, &total);
        ASSERT_LT(w, u);
        // The first card at x = 10, the others a shrunk step apart, all
        // within the usable width.
        EXPECT_EQ(t.items[0].rect.x, s.x + 10);
        const int step = t.items[2].rect.x - t.items[1].rect.x;
        EXPECT_GT(step, 0);
        EXPECT_LT(step, w + 2);
        for (int i = 1; i < t.count; ++i)
            EXPECT_EQ(t.items[static_cast<size_t>(i)].rect.x, s.x + 10 + i * step) << i;
        EXPECT_LE((t.count - 1) * step + w, u);
    };
    EXPECT_EQ(__tile_create(look_action, caption, 1, 0, -1, 3, 5.0, 2.0, 14.0, 50.0, 0, "1;2;3;4;5;6"), 0);

    // One card wider than the usable width: drawn at its place, no step.
    look = [](tile_menu& t) {
        const tile_rect s = __tile_strip_rect(t);
        EXPECT_EQ(t.items[0].rect.x, s.x + 10);
        EXPECT_GT(t.items[0].rect.width, __tile_usable_width(t, true));
    };
    EXPECT_EQ(__tile_create(look_action, caption, 1, 0, -1, 3, 5.0, 2.0, 14.0, 12.0, 0, "1"), 0);
    look = nullptr;
}

TEST_F(TileControl, PageTakesTheColourOfItsTileUnlessStandardColoursRule)
{
    ini_settings.gr_standard_color = 0;
    plat::colour page_pixel = 0, expected = 0;
    int strip_class = 0;
    look = [&](tile_menu& t) {
        const int cls = t.items[static_cast<size_t>(t.selected)].colour_class;
        expected = palette[colour_class[cls][1] & 15].brush;
        const plat::Window page = levels[t.strip_level + 1].window;
        plat::invalidate_window(page);
        plat::test::pump_until_idle();
        page_pixel = plat::backing_of(page)->at(3, 3);
        strip_class = levels[t.strip_level].colour & 15;
    };
    EXPECT_EQ(create("3;5", 1, 0, look_action), 0);
    EXPECT_EQ(page_pixel, expected);
    EXPECT_EQ(strip_class, 2 + 3 % 5);
    ini_settings.gr_standard_color = 1;
}

TEST_F(TileControl, PicturesOfTheThreeLooks)
{
    for (int style : {1, 2, 3}) {
        const std::string file = test_support::output_dir() + "/tile_look_" + std::to_string(style) + ".png";
        look = [&](tile_menu& t) {
            t.items[2].enabled = 0;
            __tile_draw(t, nullptr, false, nullptr);
            plat::test::pump_until_idle();
            EXPECT_TRUE(plat::test::save_png(levels[0].window, file));
        };
        const char* items = style == 3 ? "1;2;3;4" : "1;2;3;4;5;6";
        EXPECT_EQ(__tile_create(look_action, caption, 1, 0, -1, style, 4.0, 2.0, 16.0, 72.0, style == 3 ? 0 : 3, items),
                  0);
    }
    look = nullptr;
}

} // namespace
} // namespace tile_test
