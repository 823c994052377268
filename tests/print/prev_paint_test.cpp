// The preview's page painter on a recording canvas (a pixel image at 96
// dots per inch): texts spanning exactly their recorded width, right
// alignment, backgrounds, the line between pages, line graphics stepping
// by the grid, polygons in millimetres, rotated text, pictures tried once,
// the zoom, the search hit's marking, and records that claim more than
// their line holds.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "plat/dc.h"
#include "plat/dc_sys_colour.h"
#include "print/preview/prev_docs.h"
#include "print/preview/prev_font.h"
#include "print/preview/prev_paint.h"
#include "print/preview/prev_view.h"
#include "runtime/msg_sink.h"
#include "tests/support/temp_dir.h"
#include "win/img_cache.h"
#include "win/img_dib.h"

namespace {

using namespace wolm;

constexpr plat::colour white = plat::make_rgb(255, 255, 255);

class PrevPaint : public ::testing::Test {
protected:
    void SetUp() override { msg_set_sink([](int, const char*) {}); }
    void TearDown() override
    {
        prev_free_documents();
        prev_badpic_clear();
        prev_font_free();
        __img_cache_purge(nullptr);
        prev_view = prev_view_t{};
        msg_set_sink(nullptr);
    }
    // One document of pages (each 15000 twips high: 1000 pixels at 100 %)
    // holding the records, painted whole at the zoom on a 900 x height image.
    void paint(const std::vector<std::string>& pages, int zoom = 100, int height = 1100, double band_top = -1,
               double band_bottom = -1)
    {
        if (!loaded) {
            std::string text = "@S 0 0 600 600 2\n";
            for (const std::string& p : pages)
                text += "@N 12000 15000 1 0\n@F 120 200 240 0 0 P Arial\n" + p;
            const std::string path = dir.file("d.dat");
            std::ofstream(path, std::ios::binary) << text;
            ASSERT_EQ(__prev_load_file(path), 0);
            loaded = true;
        }
        prev_view = prev_view_t{};
        prev_view.zoom = zoom;
        prev_view_create(96, 96);
        image = plat::pixel_image{};
        image.resize(900, height, white);
        plat::Dc dc = plat::Dc::for_image(image);
        __prev_paint_page(dc, 0, 0, band_top < 0 ? -1 : band_top, band_bottom < 0 ? height + 1 : band_bottom, 0, 900);
    }
    // The box of the pixels (in rows top..bottom) that are not white and
    // pass the test; right and bottom inclusive; left -1 when none.
    struct box {
        int left = -1, top = -1, right = -1, bottom = -1;
    };
    template <typename Pred>
    box ink(Pred is, int top = 0, int bottom = 100000) const
    {
        box b;
        for (int y = std::max(top, 0); y < std::min(bottom, image.height); ++y)
            for (int x = 0; x < image.width; ++x) {
                if (!is(image.at(x, y)))
                    continue;
                if (b.left < 0 || x < b.left)
                    b.left = x;
                if (b.top < 0)
                    b.top = y;
                b.right = std::max(b.right, x);
                b.bottom = y;
            }
        return b;
    }
    static bool dark(plat::colour c) { return plat::red_of(c) < 128 && plat::green_of(c) < 128 && plat::blue_of(c) < 128; }
    bool loaded = false;
    test_support::TempDir dir;
    plat::pixel_image image;
};

TEST_F(PrevPaint, TextSpansItsRecordedWidthAndRightAlignedTextEndsAtItsX)
{
    // 1500 twips are 100 pixels; the text starts at (100, 100).
    paint({"@T 1500 1500 0 1500 10 Abcdefghij\n@T 3000 4500 1 1500 5 Hallo\n"});
    const box left = ink(dark, 90, 130);
    ASSERT_GE(left.left, 0);
    EXPECT_GE(left.left, 100);
    EXPECT_LE(left.left, 102);
    EXPECT_LE(left.right, 200);
    EXPECT_GE(left.right, 193);
    const box right = ink(dark, 290, 330);
    ASSERT_GE(right.left, 0);
    EXPECT_LE(right.right, 200);  // never past its x, however its characters are spaced
    EXPECT_GE(right.right, 170);
    EXPECT_GE(right.left, 100);
    EXPECT_LE(right.left, 103);
    int sum = 0;
    for (int a : prev_advances())
        sum += a;
    EXPECT_EQ(sum, 100);
}

TEST_F(PrevPaint, ABackgroundIsLineHeightAndWidthPlusOne)
{
    paint({"@C 0 0 0 255 255 0\n@T 1500 1500 0 1500 3 abc\n@C 0 0 0 255 255 255\n@T 1500 4500 0 1500 3 def\n"});
    const box yellow = ink([](plat::colour c) { return c == plat::make_rgb(255, 255, 0); });
    EXPECT_EQ(yellow.left, 100);
    EXPECT_EQ(yellow.top, 100);
    EXPECT_EQ(yellow.right - yellow.left + 1, 101);
    EXPECT_EQ(yellow.bottom - yellow.top + 1, 16 + 1);  // 240 twips are 16 pixels
}

TEST_F(PrevPaint, ALineLiesAboveTheSecondPageOnly)
{
    paint({"", ""}, 100, 1200);
    int full_rows = 0, row = -1;
    for (int y = 0; y < image.height; ++y) {
        bool full = true;
        for (int x = 0; x < image.width && full; ++x)
            full = dark(image.at(x, y));
        if (full) {
            ++full_rows;
            row = y;
        }
    }
    EXPECT_EQ(full_rows, 1);
    EXPECT_EQ(row, 998);  // two pixels above the second page's top
}

TEST_F(PrevPaint, LineGraphicsStepByTheGridAndPolygonsLieInMillimetres)
{
    // Three horizontal line characters (196), cells of 144 twips stepped,
    // each 20 twips wider than its cell; a filled triangle whose first point
    // is "10,20" in millimetres: x 20 mm, y 10 mm.
    paint({"@G 144 240 0 20 \n@D 0 0 3 \xC4\xC4\xC4\n@Y 3 255 0 0 1 0 3 0 0 0 0 10,20;10,40;30,20\n"});
    const box line = ink(dark, 0, 20);
    EXPECT_EQ(line.left, 0);
    EXPECT_EQ(line.right, 19 + 10 - 1);  // the third cell at H(288) = 19, 10 wide
    const box red = ink([](plat::colour c) { return c == plat::make_rgb(255, 0, 0); });
    EXPECT_NEAR(red.left, 75, 1);   // 20 mm
    EXPECT_NEAR(red.top, 37, 1);    // 10 mm
    EXPECT_NEAR(red.right, 151, 2); // 40 mm
}

TEST_F(PrevPaint, RotatedTextIsDrawnOutsideTheBandAndTheZoomDoublesEverything)
{
    // Both texts lie far below a band of the top 100 rows.
    paint({"@F 120 200 240 0 90 P Arial\n@T 1500 9000 0 1500 5 Hallo\n"
           "@F 120 200 240 0 0 P Arial\n@T 4500 9000 0 1500 5 Hallo\n"},
          100, 1100, -1, 100);
    EXPECT_GE(ink(dark, 400, 700).left, 0);
    EXPECT_LT(ink(dark, 400, 700).right, 200);  // only the turned text, near x 100

    loaded = false;
    prev_free_documents();
    auto blue = [](plat::colour c) { return c == plat::make_rgb(0, 0, 255); };
    paint({"@R 1440 1440 720 720 0 0 255 \n"}, 100);
    const box at_100 = ink(blue);
    paint({"@R 1440 1440 720 720 0 0 255 \n"}, 200, 1100);
    const box at_200 = ink(blue);
    EXPECT_EQ(at_100.left, 96);
    EXPECT_EQ(at_100.right - at_100.left + 1, 49);
    EXPECT_EQ(at_200.left, 192);
    EXPECT_EQ(at_200.right - at_200.left + 1, 97);
}

TEST_F(PrevPaint, AMissingPictureIsTriedOnce)
{
    const std::string picture = dir.file("stempel.bmp");
    const std::string page = "@P 1440 1440 1440 1440 1 " + picture + "\n";
    paint({page});
    EXPECT_TRUE(__prev_badpic_find(picture));
    // The file appears, but the preview does not try it again.
    plat::pixel_image p;
    p.resize(10, 10, plat::make_rgb(0, 0, 200));
    dib_block dib = __img_bitmap_to_dib(p);
    ASSERT_EQ(__img_save_dib(&dib, picture), 0);
    auto blue = [](plat::colour c) { return c == plat::make_rgb(0, 0, 200); };
    paint({page});
    EXPECT_LT(ink(blue).left, 0);
    prev_badpic_clear();
    paint({page});
    const box drawn = ink(blue);
    EXPECT_EQ(drawn.left, 96);
    EXPECT_EQ(drawn.right - drawn.left + 1, 97);  // stretched to 96 + 1 pixels
}

TEST_F(PrevPaint, TheSearchHitIsMarkedOverItsCharacters)
{
    paint({"@T 1500 1500 0 1500 4 Abcd\n"});
    prev_page& page = *prev_doc_table.documents[0]->pages[0];
    page.hit_start = 1;
    page.hit_end = 3;
    page.hit_record = 1;  // after the page's "@F"
    paint({""});
    const std::vector<int> adv = prev_advances();
    ASSERT_EQ(adv.size(), 4u);
    const plat::colour h = plat::system_colour(plat::sys_colour::highlight);
    const box mark = ink([h](plat::colour c) { return c == h; });
    EXPECT_EQ(mark.left, 100 + adv[0]);
    EXPECT_EQ(mark.right - mark.left + 1, adv[1] + adv[2] + 1);
    EXPECT_EQ(mark.bottom - mark.top + 1, 16 + 1);
}

TEST_F(PrevPaint, RecordsClaimingMoreThanTheirLineAreDrawnAsFarAsItGoes)
{
    std::string points;
    for (int i = 0; i < 3000; ++i)
        points += (i ? ";" : "") + std::to_string(10 + i % 20) + "," + std::to_string(10 + (i * 7) % 30);
    paint({"@T 1500 1500 0 1500 999999 abc\n@D 0 3000 500 \xC4\xC4\n@Y 3 0 0 0 0 0 5000 0 9000 0 0 " + points + "\n"
           "@T 1500 6000 0 1500 -5 xyz\n@F\n@T\n@G\n@C\n@P\n@I\n@L\n@R\n"});
    EXPECT_GE(ink(dark, 95, 125).left, 100);  // "abc" is drawn
    EXPECT_GE(ink(dark, 600, 760).left, 37);   // the polygon's 1024 points, 9000 twips lower
    EXPECT_EQ(prev_advances().size(), 0u);  // the last text claims no characters
}

} // namespace
