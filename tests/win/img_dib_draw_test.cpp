// DIBs drawn whole or in part and handed on: the part of a stretched DIB
// that a clip leaves visible takes its source from the right bottom-up
// rows, a whole DIB is drawn in its own size or stretched, and a picture
// goes to the clipboard or into a ".BMP" file.
#include <gtest/gtest.h>

#include <string>

#include "plat/backing.h"
#include "plat/clipboard.h"
#include "plat/dc.h"
#include "tests/support/temp_dir.h"
#include "win/img_bmp_read.h"
#include "win/img_dib.h"
#include "win/img_dib_draw.h"

namespace {

using namespace wolm;

const plat::colour red = plat::make_rgb(200, 0, 0), green = plat::make_rgb(0, 180, 0),
                   blue = plat::make_rgb(0, 0, 210), yellow = plat::make_rgb(230, 230, 0),
                   grey = plat::make_rgb(90, 90, 90);

// A picture of four quarters: red top left, green top right, blue bottom
// left, yellow bottom right.
plat::pixel_image quarters(int side)
{
    plat::pixel_image p;
    p.resize(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            p.pixels[static_cast<size_t>(y * side + x)] =
                0xFF000000u | (y < side / 2 ? (x < side / 2 ? red : green) : (x < side / 2 ? blue : yellow));
    return p;
}

TEST(ImgDibDraw, TheVisiblePartOfAStretchedDibTakesItsOwnSource)
{
    // 100 x 100 stretched to 200 x 200, visible (100, 100)-(200, 200): the
    // source is x 50, 50 wide, and the bottom 50 rows (bottom-up from 0).
    const plat::rect s = img_dib_part_source({0, 0, 200, 200}, {100, 100, 200, 200}, 100, 100);
    EXPECT_EQ(s.left, 50);
    EXPECT_EQ(s.top, 0);
    EXPECT_EQ(s.width(), 50);
    EXPECT_EQ(s.height(), 50);
    // Nothing visible: nothing taken.
    const plat::rect none = img_dib_part_source({0, 0, 200, 200}, {300, 0, 400, 100}, 100, 100);
    EXPECT_EQ(none.width(), 0);

    const dib_block dib = __img_bitmap_to_dib(quarters(100));
    plat::pixel_image target;
    target.resize(200, 200, grey);
    plat::Dc dc = plat::Dc::for_image(target);
    EXPECT_EQ(__img_stretch_dib_part(dc, {0, 0, 200, 200}, {100, 100, 200, 200}, 0, dib), 0);
    EXPECT_EQ(target.at(150, 150), grey);  // draw 0: nothing happens
    EXPECT_EQ(__img_stretch_dib_part(dc, {0, 0, 200, 200}, {100, 100, 200, 200}, 1, dib), 0);
    EXPECT_EQ(target.at(150, 150), yellow);
    EXPECT_EQ(target.at(199, 199), yellow);
    EXPECT_EQ(target.at(50, 50), grey);    // outside the clip
    EXPECT_EQ(target.at(150, 50), grey);
    const dib_block broken(12, 0);
    EXPECT_EQ(__img_stretch_dib_part(dc, {0, 0, 200, 200}, {0, 0, 200, 200}, 1, broken), -1);
}

TEST(ImgDibDraw, AWholeDibInItsOwnSizeOrStretched)
{
    const dib_block dib = __img_bitmap_to_dib(quarters(10));
    plat::pixel_image target;
    target.resize(60, 60, grey);
    plat::Dc dc = plat::Dc::for_image(target);
    EXPECT_EQ(__img_draw_dib(true, &dib, dc, 5, 5, 40, 40), 0);
    EXPECT_EQ(target.at(5, 5), red);
    EXPECT_EQ(target.at(14, 14), yellow);
    EXPECT_EQ(target.at(16, 16), grey);  // own size: 10 x 10 only
    EXPECT_EQ(__img_draw_dib(false, &dib, dc, 20, 20, 40, 40), 0);
    EXPECT_EQ(target.at(21, 21), red);
    EXPECT_EQ(target.at(58, 21), green);
    EXPECT_EQ(target.at(58, 58), yellow);
    EXPECT_EQ(__img_draw_dib(false, nullptr, dc, 0, 0, 10, 10), -1);
}

TEST(ImgDibDraw, APictureGoesToTheClipboardOrIntoAFile)
{
    const plat::pixel_image p = quarters(6);
    ASSERT_EQ(__img_dib_to_clipboard(p, nullptr), 0);
    plat::pixel_image pasted;
    ASSERT_TRUE(plat::clipboard_get_image(pasted));
    ASSERT_EQ(pasted.width, 6);
    EXPECT_EQ(pasted.at(5, 5), yellow);
    EXPECT_EQ(pasted.at(0, 0), red);

    test_support::TempDir dir;
    const std::string file = dir.file("tafel.bmp");
    EXPECT_EQ(__img_dib_to_clipboard(p, &file), 0);
    dib_block read;
    ASSERT_TRUE(__img_read_bmp_file(file, read));
    plat::pixel_image back;
    ASSERT_TRUE(__img_dib_to_bitmap(&read, back, nullptr));
    EXPECT_EQ(back.at(0, 5), blue);
    EXPECT_EQ(back.at(5, 0), green);
    const std::string nowhere = dir.file("fehlt/tafel.bmp");
    EXPECT_EQ(__img_dib_to_clipboard(p, &nowhere), -2);
    EXPECT_EQ(__img_dib_to_clipboard(plat::pixel_image{}, nullptr), -1);
}

} // namespace
