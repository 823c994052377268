// The nine background gradient shapes sampled at their characteristic
// points, and when no gradient is drawn.
#include <gtest/gtest.h>

#include <cstdlib>

#include "plat/dc.h"
#include "win/paint_gradient.h"
#include "win/paint_state.h"
#include "win/win_level.h"

namespace {

constexpr plat::colour black = plat::make_rgb(0, 0, 0);
constexpr plat::colour white = plat::make_rgb(255, 255, 255);

// Grey level of a pixel of a black-to-white gradient.
int grey(const plat::pixel_image& img, int x, int y) { return plat::red_of(img.at(x, y)); }

struct sample {
    int x, y;
    int grey;  // expected grey level, within a tolerance of 8
};

struct shape_case {
    int direction;
    sample samples[4];
};

TEST(PaintGradient, NineShapesFromBlackToWhite)
{
    // 200 x 100 area at the origin; colour 1 black, colour 2 white.
    const shape_case cases[] = {
        {1, {{0, 50, 0}, {100, 50, 128}, {199, 10, 254}, {50, 99, 64}}},
        {2, {{100, 0, 0}, {100, 50, 128}, {10, 99, 252}, {199, 25, 64}}},
        {3, {{199, 0, 0}, {0, 99, 255}, {0, 0, 127}, {199, 99, 127}}},
        {4, {{100, 50, 0}, {0, 0, 255}, {199, 50, 255}, {100, 99, 255}}},
        {5, {{0, 50, 0}, {100, 50, 255}, {199, 50, 3}, {50, 50, 128}}},
        {6, {{100, 0, 0}, {100, 50, 255}, {100, 99, 5}, {100, 25, 128}}},
        {7, {{100, 50, 0}, {0, 0, 255}, {199, 99, 255}, {100, 75, 128}}},
        {8, {{0, 0, 0}, {100, 50, 255}, {199, 99, 0}, {199, 0, 0}}},
        {9, {{0, 0, 0}, {199, 99, 255}, {199, 0, 127}, {0, 99, 127}}},
    };
    for (const shape_case& c : cases) {
        plat::pixel_image img;
        img.resize(200, 100, plat::make_rgb(255, 0, 0));
        plat::Dc dc = plat::Dc::for_image(img);
        ASSERT_EQ(wolm::__win_gradient_fill(dc, 0, 0, 200, 100, 0, 0, 0, 0, 255, 255, 255, c.direction), 1);
        for (const sample& s : c.samples)
            EXPECT_NEAR(grey(img, s.x, s.y), s.grey, 8) << "direction " << c.direction << " at " << s.x << "," << s.y;
        // Every pixel is covered, none left in the red the image started with.
        for (int y = 0; y < 100; y += 3)
            for (int x = 0; x < 200; x += 3)
                ASSERT_EQ(plat::green_of(img.at(x, y)), plat::blue_of(img.at(x, y))) << c.direction << " " << x << "," << y;
    }
}

TEST(PaintGradient, RadialUsesTheSmallerHalfAsRadius)
{
    plat::pixel_image img;
    img.resize(200, 100);
    plat::Dc dc = plat::Dc::for_image(img);
    wolm::__win_gradient_fill(dc, 0, 0, 200, 100, 0, 0, 0, 0, 255, 255, 255, 7);
    EXPECT_LT(grey(img, 100, 3), 255);    // 47 above the centre: inside
    EXPECT_EQ(img.at(45, 50), white);     // 55 left of the centre: outside the circle
    EXPECT_EQ(img.at(155, 50), white);
    EXPECT_LT(grey(img, 60, 50), 230);    // 40 left: inside
}

TEST(PaintGradient, CornerQuarterPointsCountFromLeftPlusRight)
{
    // Area 100..500: the quarter points lie at x 150 and 450 (a quarter and
    // three quarters of left + right), not at 200 and 400.
    plat::pixel_image img;
    img.resize(520, 100);
    plat::Dc dc = plat::Dc::for_image(img);
    wolm::__win_gradient_fill(dc, 100, 0, 500, 100, 0, 0, 0, 0, 255, 255, 255, 8);
    EXPECT_LT(grey(img, 100, 0), 20);
    EXPECT_LT(grey(img, 140, 2), 255);
    EXPECT_EQ(img.at(160, 2), white);
    EXPECT_LT(grey(img, 460, 97), 255);
    EXPECT_EQ(img.at(440, 97), white);
}

TEST(PaintGradient, NotDrawnForNegativeColourOrAnchoredLevelAndSilentWhileSuspended)
{
    plat::pixel_image img;
    img.resize(20, 20, white);
    plat::Dc dc = plat::Dc::for_image(img);
    EXPECT_EQ(wolm::__win_gradient_fill(dc, 0, 0, 20, 20, 0, -1, 0, 0, 0, 0, 0, 2), 0);
    wolm::levels[3].anchor_mode = 1;
    EXPECT_EQ(wolm::__win_gradient_fill(dc, 0, 0, 20, 20, 3, 0, 0, 0, 0, 0, 0, 2), 0);
    wolm::levels[3].anchor_mode = 0;
    wolm::paint_suspended = 1;
    EXPECT_EQ(wolm::__win_gradient_fill(dc, 0, 0, 20, 20, 0, 0, 0, 0, 0, 0, 0, 2), 1);
    wolm::paint_suspended = 0;
    EXPECT_EQ(img.at(5, 5), white);
}

} // namespace
