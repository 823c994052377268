// Drawing helpers of the graphic objects on a pixel image: nested frames
// and their fill, frame corners, rectangle arithmetic and text splitting.
#include <gtest/gtest.h>

#include "plat/backing.h"
#include "plat/dc.h"
#include "win/gobj_pen_set.h"
#include "win/gr_primitives.h"

namespace {

using namespace wolm;

constexpr plat::colour white = plat::make_rgb(255, 255, 255);
constexpr plat::colour black = plat::make_rgb(0, 0, 0);
constexpr plat::colour red = plat::make_rgb(255, 0, 0);
constexpr plat::colour blue = plat::make_rgb(0, 0, 255);

TEST(GrPrimitives, NestedFramesAndTheirFill)
{
    plat::pixel_image image;
    image.resize(20, 20, white);
    plat::Dc dc = plat::Dc::for_image(image);
    // The box covers pixels 2 to 13 both ways (2 + 12 - 1), so frame k lies at 2 + k on the near
    // side and 13 - k on the far side.
    __gr_ellipse_frame(1, dc, 3, 0, 2, 2, 12, 12, std::nullopt, red);
    // Three one-pixel frames at 2, 3 and 4; the inside 5..10 red.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(image.at(2 + k, 8), black) << k;
        EXPECT_EQ(image.at(13 - k, 8), black) << k;
        EXPECT_EQ(image.at(8, 2 + k), black) << k;
        EXPECT_EQ(image.at(8, 13 - k), black) << k;
    }
    EXPECT_EQ(image.at(5, 5), red);
    EXPECT_EQ(image.at(10, 10), red);
    // Pixels 1 and 14 border the box; that they stay white shows that further frames grow inwards.
    EXPECT_EQ(image.at(1, 8), white);
    EXPECT_EQ(image.at(14, 8), white);
}

TEST(GrPrimitives, FrameCornersDrawTheirTwoEdges)
{
    plat::pixel_image image;
    image.resize(20, 20, white);
    plat::Dc dc = plat::Dc::for_image(image);
    __gr_frame_corner(1, dc, 2, 2, 10, 10, blue, 'O');
    __gr_frame_corner(1, dc, 2, 2, 10, 10, red, 'U');
    // Ten pixels from 2 end at 11. The probes at 5 keep clear of (11, 2) and (2, 11), where a blue
    // and a red edge meet.
    EXPECT_EQ(image.at(5, 2), blue);   // top
    EXPECT_EQ(image.at(2, 5), blue);   // left
    EXPECT_EQ(image.at(5, 11), red);   // bottom
    EXPECT_EQ(image.at(11, 5), red);   // right
    EXPECT_EQ(image.at(5, 5), white);
    // This fill covers pixels 4 and 5, so it has to follow the check that (5, 5) is still white.
    __gr_fill_rect_stock(1, dc, 4, 4, 2, 2, std::nullopt);
    EXPECT_EQ(image.at(4, 4), plat::make_rgb(192, 192, 192));
}

TEST(GrPrimitives, RectanglesAndTexts)
{
    int r[4];
    // The margin of 2 moves the origin by -2 and adds 2 * 2 to each extent: 30 becomes 34.
    __gr_inflate_rect(r, 10, 20, 30, 40, 2);
    EXPECT_EQ((std::vector<int>{r[0], r[1], r[2], r[3]}), (std::vector<int>{8, 18, 34, 44}));
    // Extents are plain differences, 15 - 5 and 26 - 6, so right and bottom are exclusive.
    __gr_rect_to_xywh(r, 5, 6, 15, 26);
    EXPECT_EQ((std::vector<int>{r[0], r[1], r[2], r[3]}), (std::vector<int>{5, 6, 10, 20}));
    const plat::rect s = __gr_rect_scaled(1, 3, 4, 5, 6);
    EXPECT_EQ(s.right, 8);
    EXPECT_EQ(s.bottom, 10);
    std::string text = "a;b;c";
    // Only the first separator counts: the text keeps "a" and the rest comes back uncut. With no
    // separator left the text stays as it was.
    EXPECT_EQ(__gr_split_at(text, ';'), std::optional<std::string>("b;c"));
    EXPECT_EQ(text, "a");
    EXPECT_EQ(__gr_split_at(text, ';'), std::nullopt);
    EXPECT_EQ(text, "a");
}

TEST(GrPrimitives, ThePenSetFollowsTheDesktop)
{
    __gobj_slot_init();
    EXPECT_TRUE(gobj_pen_set.made);
    EXPECT_EQ(gobj_pen_set.dark_blue, plat::make_rgb(0, 0, 128));
    EXPECT_EQ(gobj_pen_set.dark_grey, plat::make_rgb(64, 64, 64));
    __gobj_slot_free();
    EXPECT_FALSE(gobj_pen_set.made);
}

} // namespace
