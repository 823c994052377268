// Row shading of list printouts and points converted to device pixels.
#include <gtest/gtest.h>

#include "plat/backing.h"
#include "plat/dc.h"
#include "runtime/prn_list_shading.h"
#include "runtime/prn_points.h"

namespace {

using namespace wolm;

TEST(ListShading, LettersChooseHeaderAndFooter)
{
    struct row {
        const char* letters;
        bool header, footer;
    };
    const row rows[] = {
        {"", true, true}, {"K", true, false}, {"h", true, false}, {"f", false, true},
        {"KF", true, true}, {"Z", false, false}, {"d", false, false},
    };
    for (const row& r : rows) {
        EXPECT_EQ(__prn_list_shading(r.letters, 2, 1, 2, 3, -1, 5, 6), 1);
        EXPECT_EQ(list_shading.header, r.header) << r.letters;
        EXPECT_EQ(list_shading.footer, r.footer) << r.letters;
    }
    EXPECT_EQ(list_shading.band_height, 2);
    EXPECT_EQ(list_shading.first[2], 3);
    EXPECT_EQ(list_shading.second[0], -1);
}

TEST(PointsToPixels, RoundsEachStepLikeMulDiv)
{
    EXPECT_EQ(num_mul_div(10, 3, 4), 8);    // 7.5 rounds up
    EXPECT_EQ(num_mul_div(-10, 3, 4), -8);  // halves away from zero
    EXPECT_EQ(num_mul_div(7, 1, 0), -1);
    EXPECT_EQ(num_mul_div(2000000000, 3, 2), -1);  // beyond an int
    EXPECT_EQ(num_mul_div(2000000000, 3, 4), 1500000000);  // the product may exceed one

    plat::pixel_image image;
    image.resize(10, 10);
    plat::Dc dc = plat::Dc::for_image(image);
    dc.set_resolution(600, 300);
    EXPECT_EQ(__prn_points_to_pixels(dc, 9, 'x', 100), 75);   // 9 x 600 / 72
    EXPECT_EQ(__prn_points_to_pixels(dc, 9, 'y', 100), 38);   // 37.5 rounds up
    EXPECT_EQ(__prn_points_to_pixels(dc, 9, 'X', 100), 38);   // only 'x' means horizontal
    EXPECT_EQ(__prn_points_to_pixels(dc, 9, 'x', 150), 113);  // 75 x 1.5 = 112.5
}

} // namespace
