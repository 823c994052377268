// Pictures beside menu items: the cache key of a name, the program's own
// icons cached once per name, picture files read for each use, and the
// rescaling to the menus' picture size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "plat/backing.h"
#include "tests/support/temp_dir.h"
#include "win/img_dib.h"
#include "win/menu_pictures.h"

namespace {

using namespace wolm;

constexpr plat::colour white = plat::make_rgb(255, 255, 255);
constexpr plat::colour red = plat::make_rgb(200, 0, 0);

// The rectangle of pixels that are not white: left, top, width, height.
struct extent {
    int left = -1, top = -1, width = 0, height = 0;
    bool operator==(const extent&) const = default;
};

extent drawn_part(const plat::pixel_image& image)
{
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y) != white) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

class MenuPictures : public ::testing::Test {
protected:
    void SetUp() override { menu_pictures_purge(nullptr); }
    void TearDown() override { menu_pictures_purge(nullptr); }
};

TEST_F(MenuPictures, KeysAreUpperCaseInTheWindowsCodePage)
{
    EXPECT_EQ(menu_picture_key("hilfe.ico"), "!GET:HILFE.ICO");
    EXPECT_EQ(menu_picture_key("HILFE.ICO"), "!GET:HILFE.ICO");
    // "ä" of code page 850 becomes "Ä", and that the Windows code page's 0xC4.
    EXPECT_EQ(menu_picture_key("b\x84r.bmp"), "!GET:B\xC4R.BMP");
}

TEST_F(MenuPictures, RescalingKeepsTheAspectOrTheSizeAsAsked)
{
    plat::pixel_image picture;
    picture.resize(100, 50, red);
    struct scale_case {
        int width, height;
        bool keep_aspect, centre;
        extent part;
    };
    const scale_case cases[] = {
        {40, 40, true, false, {0, 10, 40, 20}},
        {200, 100, false, true, {50, 25, 100, 50}},
        {40, 40, true, true, {0, 10, 40, 20}},  // too large to centre: scaled
        {40, 40, false, false, {0, 0, 40, 40}},
    };
    for (const scale_case& c : cases) {
        plat::pixel_image out;
        menu_rescale(picture, c.width, c.height, c.keep_aspect, c.centre, white, out);
        EXPECT_EQ(out.width, c.width);
        EXPECT_EQ(out.height, c.height);
        EXPECT_EQ(drawn_part(out), c.part) << c.width << "x" << c.height << " " << c.keep_aspect << c.centre;
        EXPECT_EQ(out.at(c.part.left, c.part.top), red);
    }
}

TEST_F(MenuPictures, OwnIconsAreCachedOncePerNameAndFilesAreNot)
{
    plat::pixel_image first, second;
    ASSERT_TRUE(menu_get_picture("f3.ico", 16, 16, true, true, white, first));
    ASSERT_TRUE(menu_get_picture("F3.ICO", 16, 16, true, true, white, second));
    EXPECT_EQ(menu_picture_refs("F3.ico"), 2);
    EXPECT_EQ(first.pixels, second.pixels);
    // An icon is drawn at its own size into a 32 x 32 picture: the 22 x 22
    // of the program's own icons keeps the proportion 22 / 32 at 16 x 16.
    const extent part = drawn_part(first);
    EXPECT_LE(part.left + part.width, 11);
    EXPECT_LE(part.top + part.height, 11);
    EXPECT_GT(part.width, 3);

    test_support::TempDir dir;
    plat::pixel_image small;
    small.resize(8, 4, red);
    const std::string file = dir.file("punkt.bmp");
    dib_block dib = __img_bitmap_to_dib(small);
    ASSERT_EQ(__img_save_dib(&dib, file), 0);
    plat::pixel_image from_file;
    ASSERT_TRUE(menu_get_picture(file.c_str(), 16, 16, true, true, white, from_file));
    EXPECT_EQ(drawn_part(from_file), (extent{4, 6, 8, 4}));
    EXPECT_EQ(menu_picture_refs(file.c_str()), 0);

    plat::pixel_image untouched = small;
    EXPECT_FALSE(menu_get_picture(dir.file("fehlt.ico").c_str(), 16, 16, true, true, white, untouched));
    EXPECT_EQ(untouched.pixels, small.pixels);

    menu_pictures_purge("!GET:");
    EXPECT_EQ(menu_picture_refs("F3.ICO"), 0);
}

} // namespace
