// Charts kept on a window as graphic objects: made and painted at once,
// repainted with the window, removed one by one or all together (also
// through the deletion of the current level's charts), refused when every
// object slot is taken, kept when their first painting failed; and charts
// drawn into a bitmap file.
#include <gtest/gtest.h>

#include "plat/clipboard.h"
#include "plat/dc.h"
#include "print/charts/chart_install.h"
#include "print/charts/chart_render.h"
#include "print/charts/chart_window.h"
#include "tests/print/chart_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/win/level_window_fixture.h"
#include "win/chart_objects.h"
#include "win/img_bmp_read.h"
#include "win/img_dib.h"
#include "win/win_grid.h"

namespace {

using namespace wolm;

chart_spec bars()
{
    chart_spec s = chart_test::spec("B", "T;n;1", "Jan;Feb;Mar", "V;y;1;;0;0;100;2", "40;70;20");
    s.title = "Erstattungen";
    s.colours = "200,0,0;200,0,0;200,0,0";
    return s;
}

chart_place cells(double row, double column, double height, double width)
{
    chart_place p;
    p.row = row;
    p.column = column;
    p.height = height;
    p.width = width;
    p.cell_height = cell_height;
    p.cell_width = cell_width;
    return p;
}

int charts_of(plat::Window w)
{
    int n = 0;
    for (const auto& o : gobj_table)
        n += o && o->window == w && o->chart;
    return n;
}

// Pixels of the colour in the rectangle of the window's picture.
int count_colour(plat::Window w, const plat::rect& r, plat::colour c)
{
    const plat::pixel_image* image = plat::backing_of(w);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += image->at(x, y) == c;
    return n;
}

class ChartObjects : public win_test::LevelWindow {
protected:
    void SetUp() override
    {
        chart_install();
        open_level(20, 60, "Diagramm");
    }
    void TearDown() override
    {
        win_test::LevelWindow::TearDown();
        chart_hooks = chart_layer_hooks{};
    }
};

TEST_F(ChartObjects, MadePaintedRepaintedAndRemoved)
{
    ASSERT_EQ(__chart_render(0, 0, w, level, nullptr, -1, "", 1, cells(2, 3, 12, 40), 100, bars()), 0);
    ASSERT_EQ(charts_of(w), 1);
    const plat::colour red = plat::make_rgb(200, 0, 0);
    const plat::rect area{0, 0, plat::backing_of(w)->width, plat::backing_of(w)->height};
    const int painted = count_colour(w, area, red);
    EXPECT_GT(painted, 100);
    plat::test::pump_until_idle();
    plat::test::save_png(w, test_support::output_dir() + "/chart_window_object.png");

    // Painted over, the window's next paint brings it back.
    plat::Dc dc = plat::Dc::for_window(w);
    dc.fill_rect(area, plat::make_rgb(255, 255, 255));
    EXPECT_EQ(count_colour(w, area, red), 0);
    plat::invalidate_window(w);
    plat::test::pump_until_idle();
    EXPECT_EQ(count_colour(w, area, red), painted);

    // A second chart; one removed by its place, then both by the level's deletion.
    ASSERT_EQ(__chart_render(0, 0, w, level, nullptr, -1, "", 1, cells(14, 3, 5, 20), 100, bars()), 0);
    EXPECT_EQ(charts_of(w), 2);
    EXPECT_EQ(__chart_remove_window(w, 9, 9, cell_width, cell_height), chart_none_removed);
    EXPECT_EQ(__chart_remove_window(w, 14, 3, cell_width, cell_height), 0);
    EXPECT_EQ(charts_of(w), 1);
    ASSERT_EQ(__chart_render(0, 0, w, level, nullptr, -1, "", 1, cells(14, 3, 5, 20), 100, bars()), 0);
    EXPECT_EQ(__gobj_delete_current(2, 0), 1);  // row 2, column 0: all of them
    EXPECT_EQ(charts_of(w), 0);
    plat::test::pump_until_idle();
    EXPECT_EQ(count_colour(w, area, red), 0);  // their areas were painted again without them
}

TEST_F(ChartObjects, FullTableAndAFailedFirstPaint)
{
    // Every slot taken: 7420, and no slot changes.
    std::vector<int> filled;
    for (int i = 0; i < gobj_table_size; ++i)
        if (!gobj_table[i]) {
            gobj_table[i] = __gobj_new(w, level, 0, 1, 1, 1, 1, 'G', nullptr, nullptr);
            filled.push_back(i);
        }
    EXPECT_EQ(__chart_render(0, 0, w, level, nullptr, -1, "", 1, cells(2, 3, 12, 40), 100, bars()), chart_table_full);
    EXPECT_EQ(charts_of(w), 0);
    for (int i : filled)
        __gobj_free(gobj_table[i]);

    // A pie with too little room (8 x 8 pixels, whatever the cells' size):
    // its first paint fails, the object stays.
    chart_spec pie = chart_test::spec("P", "T", "a;b", "V", "1;2");
    const chart_place tiny = cells(2, 3, 8.0 / cell_height, 8.0 / cell_width);
    EXPECT_EQ(__chart_render(0, 0, w, level, nullptr, -1, "", 1, tiny, 100, pie),
              chart_first_paint_failed);
    EXPECT_EQ(charts_of(w), 1);
}

TEST_F(ChartObjects, MonochromeHatchesAndDashes)
{
    chart_spec b = bars();
    b.appearance = "255,255,255;y;1;y";
    b.legend = "B";
    b.series = "Beihilfe;PKV";
    b.y_data = "40,30;70,50;20,60";
    b.options = "y";
    chart_spec l = chart_test::spec("L", "T;n;1", "2022;2023;2024;2025", "V;y;1;;0;0;100;4", "20,50;80,40;40,70;60,10",
                                    "Arzt;Klinik");
    l.appearance = "255,255,255;y;1;y";
    l.legend = "R";
    l.options = "1";
    ASSERT_EQ(__chart_render(0, 0, w, level, nullptr, -1, "", 1, cells(2, 2, 8, 27), 100, b), 0);
    ASSERT_EQ(__chart_render(0, 0, w, level, nullptr, -1, "", 1, cells(12, 2, 7, 27), 100, l), 0);
    plat::test::pump_until_idle();
    plat::test::save_png(w, test_support::output_dir() + "/chart_monochrome.png");
    // Inside the charts only black, white and the 3-D floor, three quarters of the white.
    const plat::pixel_image* image = plat::backing_of(w);
    int black = 0, other = 0;
    for (const auto& o : gobj_table) {
        if (!o || !o->chart)
            continue;
        for (int y = o->painted[1]; y < o->painted[1] + o->painted[3]; ++y)
            for (int x = o->painted[0]; x < o->painted[0] + o->painted[2]; ++x) {
                const plat::colour c = image->at(x, y);
                black += c == plat::make_rgb(0, 0, 0);
                other += c != plat::make_rgb(0, 0, 0) && c != plat::make_rgb(255, 255, 255) &&
                         c != plat::make_rgb(191, 191, 191);
            }
    }
    EXPECT_GT(black, 500);
    EXPECT_EQ(other, 0);
}

TEST_F(ChartObjects, DrawnIntoABitmapFile)
{
    test_support::TempDir dir;
    const std::string file = dir.file("chart.bmp");
    chart_place p;
    p.row = 10;
    p.column = 20;
    p.height = 150;
    p.width = 300;
    ASSERT_EQ(__chart_render(-1, 0, w, level, nullptr, -1, "  " + file + " ", 1, p, 100, bars()), 0);
    dib_block dib;
    ASSERT_TRUE(__img_read_bmp_file(file, dib));
    plat::pixel_image picture;
    int error = 0;
    ASSERT_TRUE(__img_dib_to_bitmap(&dib, picture, &error));
    EXPECT_EQ(picture.width, 340);
    EXPECT_EQ(picture.height, 170);
    int red = 0;
    for (std::uint32_t px : picture.pixels)
        red += (px & 0xFFFFFFu) == plat::make_rgb(200, 0, 0);
    EXPECT_GT(red, 1000);
    EXPECT_EQ(picture.at(0, 0), plat::make_rgb(255, 255, 255));  // the caller's white around it

    // The clipboard takes the same picture.
    plat::clipboard_clear();
    ASSERT_EQ(__chart_render(-2, 0, w, level, nullptr, -1, "", 1, p, 100, bars()), 0);
    plat::pixel_image copied;
    ASSERT_TRUE(plat::clipboard_get_image(copied));
    EXPECT_EQ(copied.width, 340);
    EXPECT_EQ(copied.height, 170);
    EXPECT_EQ(copied.pixels, picture.pixels);
}

} // namespace
