// The drawing context on pixel images and window backing images: exact
// pixels of fills, lines, rectangles, clipping, gradients and blits; the
// caret stays out of the backing image.
#include <gtest/gtest.h>

#include <string>

#include "plat/backing.h"
#include "plat/caret.h"
#include "plat/dc.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/window.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr plat::colour white = plat::make_rgb(255, 255, 255);
constexpr plat::colour black = plat::make_rgb(0, 0, 0);
constexpr plat::colour red = plat::make_rgb(255, 0, 0);
constexpr plat::colour blue = plat::make_rgb(0, 0, 255);

// A white image, so that every pixel a test draws in another colour can be told from the untouched
// ones.
plat::pixel_image blank(int w, int h)
{
    plat::pixel_image img;
    img.resize(w, h, white);
    return img;
}

// Counts over the whole image, which also finds stray pixels that checks of single points would
// miss.
int count_colour(const plat::pixel_image& img, plat::colour c)
{
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            n += img.at(x, y) == c;
    return n;
}

TEST(DcDraw, FillLeavesOutRightAndBottomEdgeAndKeepsToClip)
{
    plat::pixel_image img = blank(20, 20);
    plat::Dc dc = plat::Dc::for_image(img);
    dc.fill_rect({2, 3, 6, 8}, red);
    // Left 2 to right 6 gives columns 2 to 5, top 3 to bottom 8 gives rows 3 to 7: 20 pixels.
    EXPECT_EQ(count_colour(img, red), 4 * 5);
    EXPECT_EQ(img.at(5, 7), red);
    EXPECT_EQ(img.at(6, 7), white);
    EXPECT_EQ(img.at(5, 8), white);

    dc.set_clip({10, 10, 12, 12});
    dc.fill_rect({0, 0, 20, 20}, blue);
    // The fill covers the whole image, but the clip leaves columns and rows 10 and 11 only.
    EXPECT_EQ(count_colour(img, blue), 4);
    // Without this the old clip would also cut away the next fill. Of that one, only row 0 with
    // its 20 columns is inside the image.
    dc.reset_clip();
    dc.fill_rect({-5, -5, 30, 1}, black);  // outside the image: cut off, no fault
    EXPECT_EQ(count_colour(img, black), 20);
}

TEST(DcDraw, LineLeavesOutItsEndPoint)
{
    struct case_ {
        // The expected number of pixels is the larger of the two distances, so the diagonal over 7
        // columns and 7 rows has 7 pixels and not 14.
        int x0, y0, x1, y1, pixels;
    } cases[] = {
        {0, 5, 10, 5, 10},   // horizontal
        {5, 0, 5, 10, 10},   // vertical
        {0, 0, 7, 7, 7},     // diagonal
        {10, 5, 0, 5, 10},   // right to left
        {3, 3, 3, 3, 0},     // a point: nothing
    };
    for (const case_& c : cases) {
        plat::pixel_image img = blank(16, 16);
        plat::Dc dc = plat::Dc::for_image(img);
        dc.set_pen(black);
        dc.move_to(c.x0, c.y0);
        dc.line_to(c.x1, c.y1);
        EXPECT_EQ(count_colour(img, black), c.pixels) << c.x0 << "," << c.y0 << "-" << c.x1 << "," << c.y1;
        // The end point stays unpainted although the position moves to it, so a next line_to would
        // begin with exactly that pixel.
        EXPECT_EQ(img.at(c.x1, c.y1), white);
        EXPECT_EQ(dc.position().x, c.x1);
    }
}

TEST(DcDraw, RectangleOutlinesInsideAndFillsWithBrush)
{
    plat::pixel_image img = blank(12, 12);
    plat::Dc dc = plat::Dc::for_image(img);
    dc.set_pen(black);
    dc.set_brush(red);
    dc.rectangle({1, 1, 6, 5});
    // Outline on columns 1..5 and rows 1..4, inside red.
    EXPECT_EQ(img.at(1, 1), black);
    EXPECT_EQ(img.at(5, 4), black);
    EXPECT_EQ(img.at(6, 4), white);
    EXPECT_EQ(img.at(3, 2), red);
    // Inside the outline are columns 2 to 4 and rows 2 to 3. Together with the 14 outline pixels
    // that makes the full 5 by 4 rectangle.
    EXPECT_EQ(count_colour(img, red), 3 * 2);
    EXPECT_EQ(count_colour(img, black), 2 * 5 + 2 * 2);
}

TEST(DcDraw, HorizontalAndVerticalGradientRunFromFirstToSecondColour)
{
    plat::pixel_image img = blank(100, 50);
    plat::Dc dc = plat::Dc::for_image(img);
    // The last argument chooses the direction: false runs from left to right, true from top to
    // bottom.
    dc.gradient_rect({0, 0, 100, 50}, black, white, false);
    EXPECT_EQ(img.at(0, 10), black);
    EXPECT_EQ(img.at(50, 10), plat::make_rgb(127, 127, 127));
    // The colour at column x is 255 * x / 100 without the fraction: 127 at 50 and 252 at 99. The
    // second colour itself belongs to column 100, which is outside the rectangle.
    EXPECT_EQ(img.at(99, 10), plat::make_rgb(252, 252, 252));
    dc.gradient_rect({0, 0, 100, 50}, blue, red, true);
    EXPECT_EQ(img.at(30, 0), blue);
    // Halfway down, both components have changed by 127: red rises from 0 to 127, blue falls from
    // 255 to 128.
    EXPECT_EQ(img.at(30, 25), plat::make_rgb(127, 0, 128));
}

TEST(DcDraw, TriangleGradientInterpolatesCornersAndAdjacentTrianglesLeaveNoGap)
{
    plat::pixel_image img = blank(40, 40);
    plat::Dc dc = plat::Dc::for_image(img);
    const plat::colour mid = plat::make_rgb(255, 0, 255);
    // The two triangles share the diagonal from (40, 0) to (0, 40) with the same colour at both
    // ends, so together they must cover the square, and any white pixel left is a gap.
    dc.gradient_triangle({0, 0, red}, {40, 0, mid}, {0, 40, mid});
    dc.gradient_triangle({40, 0, mid}, {40, 40, blue}, {0, 40, mid});
    EXPECT_EQ(count_colour(img, white), 0);
    // Blue is 6 and not 0, which fits a colour taken at the pixel's centre: (0.5 + 0.5) / 40 of
    // 255 is 6.4.
    EXPECT_EQ(img.at(0, 0), plat::make_rgb(255, 0, 6));
    const plat::colour centre = img.at(20, 20);
    // The centre of this pixel is just past the diagonal, so red has dropped by one fortieth to
    // about 249 while blue is full. The tolerance allows for rounding.
    EXPECT_NEAR(plat::blue_of(centre), 255, 8);
    EXPECT_NEAR(plat::red_of(centre), 249, 8);
    EXPECT_EQ(plat::green_of(img.at(39, 39)), 0);
    EXPECT_GT(plat::blue_of(img.at(39, 39)), 240);
}

TEST(DcDraw, BlitCopiesBlockAndKeepsToTarget)
{
    plat::pixel_image src = blank(4, 4);
    plat::Dc::for_image(src).fill_rect({0, 0, 2, 2}, red);
    plat::pixel_image img = blank(10, 10);
    plat::Dc dc = plat::Dc::for_image(img);
    // Only the upper left 2 by 2 pixels of the block fit at (8, 8), and those are the red ones. A
    // block taken or placed with an offset would change the count.
    dc.blit(8, 8, 4, 4, src, 0, 0);
    EXPECT_EQ(img.at(8, 8), red);
    EXPECT_EQ(img.at(9, 9), red);
    EXPECT_EQ(count_colour(img, red), 4);
}

TEST(DcDraw, EllipseAndPolygonStayInsideTheirBounds)
{
    plat::pixel_image img = blank(30, 30);
    plat::Dc dc = plat::Dc::for_image(img);
    dc.set_pen(black);
    dc.set_brush(red);
    dc.ellipse({5, 5, 25, 25});
    EXPECT_EQ(img.at(15, 15), red);
    EXPECT_EQ(img.at(5, 5), white);  // corner of the square is outside the circle
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            if (x < 5 || y < 5 || x >= 25 || y >= 25) {
                // An assertion that ends the test at the first stray pixel, as up to 500 pixels
                // outside the square could each report one.
                ASSERT_EQ(img.at(x, y), white) << x << "," << y;
            }
        }
    }

    plat::pixel_image poly = blank(30, 30);
    plat::Dc pdc = plat::Dc::for_image(poly);
    // With no outline, the blue inside can only come from the brush. The slanted side runs along x
    // + y = 22, so (4, 4) is inside and (18, 18) is outside.
    pdc.set_null_pen();
    pdc.set_brush(blue);
    pdc.polygon({{2, 2}, {20, 2}, {2, 20}});
    EXPECT_EQ(poly.at(4, 4), blue);
    EXPECT_EQ(poly.at(18, 18), white);
}

// Written by the window procedure below. Creating the window may already have painted it, so tests
// that count set this to 0 first.
int paints = 0;
plat::rect update_seen;

class DcWindow : public ::testing::Test {
protected:
    static intptr_t proc(plat::Window w, unsigned m, uintptr_t wp, intptr_t lp)
    {
        if (m == plat::msg::paint) {
            ++paints;
            // Copied here because the update rectangle is empty again once painting is over.
            update_seen = plat::paint_update_rect(w);
            // What the procedure draws while painting lands in the backing image.
            plat::Dc::for_window(w).fill_rect({0, 0, 5, 5}, plat::make_rgb(0, 0, 255));
        }
        // Paint messages are passed on as well after the blue mark has been drawn.
        return plat::default_proc(w, m, wp, lp);
    }
    void SetUp() override
    {
        static bool registered = plat::register_class("dc_test", proc, 0);
        (void)registered;
        plat::create_params p;
        p.class_name = "dc_test";
        p.style = plat::ws_visible | plat::ws_overlapped;
        p.width = 120;
        p.height = 80;
        w = plat::create_window(p);
        ASSERT_NE(w, plat::no_window);
        plat::pump(false);
    }
    // Also runs after the caret test, which has already destroyed the window itself.
    void TearDown() override
    {
        plat::caret_destroy();
        plat::destroy_window(w);
        plat::pump(false);
    }
    plat::Window w = plat::no_window;
};

TEST_F(DcWindow, DrawingOutsidePaintGoesIntoTheBackingImage)
{
    plat::pixel_image* img = plat::backing_of(w);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width, 120);
    EXPECT_EQ(img->height, 80);
    plat::Dc dc = plat::Dc::for_window(w);
    // Keeps clear of the 5 by 5 corner that each paint message turns blue, so the checked pixel
    // stays red even if the pump paints.
    dc.fill_rect({10, 10, 30, 20}, red);
    plat::pump(false);
    // The image is fetched again, so the check reads the one the window has after the pump.
    EXPECT_EQ(plat::backing_of(w)->at(15, 15), red);
    EXPECT_EQ(plat::paint_update_rect(w).width(), 0);
}

TEST_F(DcWindow, InvalidatingSendsAPaintMessageOnTheNextPump)
{
    paints = 0;
    plat::invalidate_rect(w, {0, 0, 20, 20});
    EXPECT_EQ(paints, 0);  // nothing before the pump
    plat::pump(false);
    EXPECT_GE(paints, 1);
    EXPECT_EQ(plat::backing_of(w)->at(2, 2), plat::make_rgb(0, 0, 255));
    EXPECT_EQ(plat::paint_update_rect(w).width(), 0);  // only while painting
}

TEST_F(DcWindow, PaintMessageCarriesTheInvalidRectangleAndDrawingAloneSendsNone)
{
    // Handles paint messages still waiting from the creation, which would otherwise be counted as
    // caused by the drawing.
    plat::pump(false);
    paints = 0;
    plat::Dc::for_window(w).fill_rect({30, 30, 40, 40}, plat::make_rgb(0, 255, 0));
    plat::pump(false);
    EXPECT_EQ(paints, 0);  // drawn pixels are only shown
    plat::invalidate_rect(w, {10, 20, 30, 25});
    plat::pump(false);
    // Without exactly one paint, update_seen could hold the rectangle of an earlier message, so
    // the test stops here.
    ASSERT_EQ(paints, 1);
    EXPECT_EQ(update_seen.left, 10);
    EXPECT_EQ(update_seen.top, 20);
    EXPECT_EQ(update_seen.right, 30);
    EXPECT_EQ(update_seen.bottom, 25);
}

TEST_F(DcWindow, CaretIsAnOverlayNotDrawnIntoTheBackingImage)
{
    // Covers the blue mark too, so that any other colour under the caret would have to come from
    // the caret.
    plat::Dc::for_window(w).fill_rect({0, 0, 120, 80}, white);
    ASSERT_TRUE(plat::caret_create(w, 2, 16));
    plat::caret_set_pos(10, 10);
    plat::caret_show();
    EXPECT_TRUE(plat::caret_current().shown);
    // The caret covers columns 10 and 11 and rows 10 to 25, so this point lies within it and must
    // still be white.
    EXPECT_EQ(plat::backing_of(w)->at(10, 12), white);
    const std::string path = test_support::output_dir() + "/dc_caret.png";
    EXPECT_TRUE(plat::save_window_png(w, path.c_str()));
    plat::caret_hide();
    EXPECT_FALSE(plat::caret_current().shown);
    // The checks after this use the old handle on purpose: the caret has no owner, there is no
    // backing image, and a context for the window is not valid.
    plat::destroy_window(w);
    EXPECT_EQ(plat::caret_current().owner, plat::no_window);  // the caret goes with its window
    EXPECT_EQ(plat::backing_of(w), nullptr);
    EXPECT_FALSE(plat::Dc::for_window(w).valid());
}

} // namespace
