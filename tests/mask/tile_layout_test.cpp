// Tiles from item lists (numbers, pictures, hot letters) and the geometry of
// tile controls: automatic columns and the fitting into the creator's level.
#include "tests/mask/tile_fixture.h"

#include <cmath>

#include "mask/tile_geometry.h"
#include "mask/tile_items.h"
#include "win/picture_items.h"
#include "win/win_close.h"
#include "win/win_grid.h"

namespace tile_test {
namespace {

using strings = std::vector<std::string>;


tile_menu parsed(const char* list, tile_text_fn text = caption)
{
    tile_menu t;
    t.text_of = text;
    __tile_parse_items(t, list);
    return t;
}

str_obj* picture_captions(int item)
{
    static const char* const texts[] = {"@bschrift.bmp,Schrift/Style", "@b13.bmp ,&Farben", "@lupe.ico", "Plain",
                                        "@fehlt.bmp,Fehlt"};
    tile_item_class = item == 2 ? 4 : 2;
    const char* t = item >= 1 && item <= 5 ? texts[item - 1] : "";
    return __str_temp(t);
}

TEST_F(TileControl, ItemListsBecomeTiles)
{
    const tile_menu a = parsed("26;27");
    ASSERT_EQ(a.count, 2);
    EXPECT_EQ(a.items[0].number, 26);
    EXPECT_EQ(a.items[1].number, 27);
    const tile_menu b = parsed("1;2;");
    ASSERT_EQ(b.count, 3);
    EXPECT_EQ(b.items[2].number, 0);
    EXPECT_EQ(parsed("").count, 1);
    EXPECT_EQ(parsed(" 7x;12").items[0].number, 7);

    // Hot letters: the "&" is removed and marks the letter; the others take
    // the first character that no tile uses yet.
    const tile_menu c = parsed("1;2;3");
    EXPECT_EQ(c.items[0].caption, "Abrechnung erstellen");
    EXPECT_EQ(c.items[0].hot_index, 0);
    EXPECT_EQ(c.items[1].hot_index, 1);  // "b": "A" is taken
    EXPECT_EQ(c.items[2].caption, "Drucken");
    EXPECT_EQ(c.items[2].hot_index, 0);
    EXPECT_EQ(c.items[2].colour_class, 2 + 3 % 5);
    const tile_menu d = parsed("4;5;6");
    EXPECT_EQ(d.items[0].caption, "Versand");
    EXPECT_EQ(d.items[0].hot_index, 2);
    EXPECT_EQ(d.items[1].hot_index, 0);  // "A" of "Archiv"
    EXPECT_EQ(d.items[2].hot_index, 0);  // "N" of "Notizen"
}

TEST_F(TileControl, CaptionsWithPicturesKeepTheTextAfterTheComma)
{
    const tile_menu t = parsed("1;2;3;4;5", picture_captions);
    EXPECT_EQ(t.items[0].picture, "bschrift.bmp");
    EXPECT_EQ(t.items[0].caption, "Schrift/Style");
    EXPECT_EQ(t.items[1].picture, "b13.bmp");
    EXPECT_EQ(t.items[1].caption, "Farben");
    EXPECT_EQ(t.items[1].hot_index, 0);
    EXPECT_EQ(t.items[1].colour_class, 4);
    EXPECT_EQ(t.items[2].picture, "lupe.ico");
    EXPECT_EQ(t.items[2].caption, "@lupe.ico");
    EXPECT_TRUE(t.items[3].picture.empty());
    // The program's own tab picture loads; one that cannot be loaded keeps
    // only the two cells of room.
    EXPECT_GT(t.items[0].picture_width, 0);
    EXPECT_EQ(t.items[0].picture_area, t.items[0].picture_width + 2 * cell_width);
    EXPECT_EQ(t.items[4].picture, "fehlt.bmp");
    EXPECT_EQ(t.items[4].picture_width, 0);
    EXPECT_EQ(t.items[4].picture_area, 2 * cell_width);

    // A picture that loads is scaled to the line height when it is taller.
    picture_hooks.size = [](const char* name, int* w, int* h) {
        *w = std::string(name) == "b13.bmp" ? 16 : 100;
        *h = std::string(name) == "b13.bmp" ? 8 : 40;
        return 0;
    };
    const tile_menu scaled = parsed("1;2", picture_captions);
    picture_hooks.size = nullptr;
    const int limit = static_cast<int>((cell_height + 1) * tile_height_default - 6);
    EXPECT_EQ(scaled.items[0].picture_height, limit);
    EXPECT_EQ(scaled.items[0].picture_width, limit * 100 / 40);
    EXPECT_EQ(scaled.items[0].picture_area, scaled.items[0].picture_width + 2 * cell_width);
    EXPECT_EQ(scaled.items[1].picture_height, 8);  // small enough: its own size
    EXPECT_EQ(scaled.items[1].picture_width, 16);
}

TEST_F(TileControl, AutomaticColumnsAndRows)
{
    struct seen {
        int columns = 0, rows = 0;
    };
    seen got;
    look = [&](tile_menu& t) { got = {t.columns, t.rows}; };
    // Three tiles that fit: all in one row.
    EXPECT_EQ(create("3;5;6", 1, 0, look_action), 0);
    EXPECT_EQ(got.columns, 4);
    EXPECT_EQ(got.rows, 1);

    // A page so narrow that only two of the widest fit.
    tile_menu probe = parsed("1;2;3");
    probe.style = 1;
    int widest = 0, total = 0;
    __tile_measure(probe, &widest, &total);
    tile_font_free(probe.font);
    ASSERT_LT(2 * widest, total);
    const double width = std::ceil((2.0 * widest + 4) / cell_width);
    ASSERT_LT(width * cell_width - 4, total);
    got = {};
    EXPECT_EQ(__tile_create(look_action, caption, 1, 0, -1, 1, 5.0, 2.0, 10.0, width, 0, "1;2;3"), 0);
    EXPECT_EQ(got.columns, 2);
    EXPECT_EQ(got.rows, 2);
    look = nullptr;
}

TEST_F(TileControl, TabRowsAboveTheLevelAreSqueezedOrRefused)
{
    // On the main window, whose client area starts below the key bar.
    __win_close(0);
    ASSERT_EQ(current_level, 0);
    double row_step = 0;
    look = [&](tile_menu& t) { row_step = t.row_step; };
    // Four rows of one tab each on a page at row 4: the rows reach above
    // the client area and their step shrinks in proportion.
    const int top = __win_main_client_top() + 1;
    const double a = top + 3.0 * (cell_height + 1) - keybar_height - cell_height - 3;
    const double d = 3.0 * cell_height + 2;
    ASSERT_GE(a / d, 0.4);
    EXPECT_EQ(__tile_create(look_action, caption, 1, 0, -1, 1, 4.0, 2.0, 10.0, 40.0, 1, "1;2;3;4"), 0);
    EXPECT_NEAR(row_step, a / d, 1e-9);
    EXPECT_LT(row_step, 1.0);
    // Six rows at row 3 would need a step below 0.4.
    EXPECT_EQ(__tile_create(look_action, caption, 1, 0, -1, 1, 3.0, 2.0, 10.0, 40.0, 1, "1;2;3;4;5;6"),
              tile_cannot_fit);
    look = nullptr;
}

TEST_F(TileControl, CardsTooWideForTheLevelLoseTheirOffsetsThenTheirMargin)
{
    struct seen {
        double col_step = -1, row_step = -1;
        int right_margin = -1, left_margin = -1;
    };
    seen got;
    look = [&](tile_menu& t) { got = {t.col_step, t.row_step, t.right_margin, t.left_margin}; };
    // The page up to the level's last column: 2.0, then 0.0, then no right margin.
    EXPECT_EQ(__tile_create(look_action, caption, 1, 0, -1, 3, 4.0, 2.0, 10.0, 75.0, 0, "1;2"), 0);
    EXPECT_EQ(got.col_step, 0.0);
    EXPECT_EQ(got.right_margin, 0);
    EXPECT_EQ(got.left_margin, 1);
    // One column more lies outside the level.
    EXPECT_EQ(__tile_create(look_action, caption, 1, 0, -1, 3, 4.0, 2.0, 10.0, 75.01, 0, "1;2"), tile_page_outside);
    // Wide enough for a step of 2.0 but not 3.0: both offsets end as 2.0.
    const double width = (75.0 * cell_width - 12) / cell_width + 1e-6;
    got = {};
    EXPECT_EQ(__tile_create(look_action, caption, 1, 0, -1, 3, 4.0, 2.0, 10.0, width, 0, "1;2"), 0);
    EXPECT_EQ(got.col_step, 2.0);
    EXPECT_EQ(got.row_step, 2.0);
    EXPECT_EQ(got.right_margin, 1);
    look = nullptr;
}

} // namespace
} // namespace tile_test
