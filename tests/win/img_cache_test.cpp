// The one picture cache: a name loads once whatever its case, the 101st
// picture takes the place of the first one nobody uses, purging menu
// pictures leaves the objects' pictures, pictures live on with their users
// after a purge, and every paste from the clipboard is a picture of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "plat/clipboard.h"
#include "tests/support/tools.h"
#include "tests/support/temp_dir.h"
#include "win/gobj_picture.h"
#include "win/img_cache.h"
#include "win/img_dib.h"
#include "win/img_picture.h"

namespace {

using namespace wolm;

constexpr plat::colour white = plat::make_rgb(255, 255, 255);

class ImgCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        __img_cache_purge(nullptr);
        img_cache_files = 0;
    }
    void TearDown() override
    {
        __img_cache_purge(nullptr);
        img_cache_files = 0;
    }
    std::string bmp(const std::string& name, int w, int h, plat::colour c)
    {
        plat::pixel_image p;
        p.resize(w, h, c);
        dib_block dib = __img_bitmap_to_dib(p);
        const std::string path = dir.file(name);
        EXPECT_EQ(__img_save_dib(&dib, path), 0);
        return path;
    }
    test_support::TempDir dir;
};

TEST_F(ImgCache, ANameLoadsOnceInEitherCase)
{
    img_cache_files = 1;
    bmp("bild.bmp", 20, 10, plat::make_rgb(200, 0, 0));
    const picture_ref lower = __img_get_picture(dir.file("bild.bmp"), 16, 16, true, true, white);
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->width, 16);
    // Asked again in upper case: the key is the same, so is the picture.
    const picture_ref upper = __img_get_picture(dir.path() + "/BILD.BMP", 16, 16, true, true, white);
    EXPECT_EQ(upper, lower);
    const std::string key = "!GET:" + __img_picture_name_key(dir.file("bild.bmp"));
    ASSERT_NE(__img_cache_find(key), nullptr);
    EXPECT_EQ(__img_cache_find(key)->references, 2);
    // Files are found under a name that differs from theirs only in case.
    __img_cache_purge(nullptr);
    EXPECT_NE(__img_get_picture(dir.path() + "/Bild.Bmp", 16, 16, true, true, white), nullptr);

    // Without img_cache_files pictures of files are read again each time,
    // the program's own icons are cached all the same.
    img_cache_files = 0;
    __img_cache_purge(nullptr);
    ASSERT_NE(__img_get_picture(dir.file("bild.bmp"), 16, 16, true, true, white), nullptr);
    EXPECT_EQ(__img_cache_find(key), nullptr);
    const picture_ref icon = __img_get_picture("f3.ico", 16, 16, true, true, white);
    EXPECT_EQ(__img_get_picture("F3.ICO", 16, 16, true, true, white), icon);
    EXPECT_EQ(__img_cache_find("!GET:F3.ICO")->references, 2);
}

TEST_F(ImgCache, TheHundredAndFirstTakesThePlaceOfTheFirstUnused)
{
    for (int i = 0; i < img_cache_size; ++i)
        ASSERT_EQ(__img_cache_insert("K" + std::to_string(i), nullptr, nullptr, 1, 1), 1);
    EXPECT_EQ(__img_cache_insert("voll", nullptr, nullptr, 1, 1), 0);  // every one in use
    EXPECT_EQ(__img_cache_find("voll"), nullptr);
    __img_cache_find("K7")->references = 0;
    __img_cache_find("K3")->references = 0;
    EXPECT_EQ(__img_cache_insert("neu", nullptr, nullptr, 1, 1), 1);
    EXPECT_EQ(__img_cache_find("K3"), nullptr);
    EXPECT_NE(__img_cache_find("K7"), nullptr);
    EXPECT_EQ(img_cache_count(), img_cache_size);

    // A picture asked for while all are in use is returned, not cached.
    __img_cache_find("neu")->references = 1;
    __img_cache_find("K7")->references = 1;
    const picture_ref icon = __img_get_picture("f4.ico", 16, 16, true, true, white);
    EXPECT_NE(icon, nullptr);
    EXPECT_EQ(__img_cache_find("!GET:F4.ICO"), nullptr);
}

TEST_F(ImgCache, PurgingMenuPicturesKeepsObjectPicturesAndUsersKeepTheirs)
{
    img_cache_files = 1;
    const std::string file = bmp("scan.bmp", 30, 20, plat::make_rgb(0, 0, 200));
    ASSERT_NE(__img_get_picture("f3.ico", 16, 16, true, true, white), nullptr);
    int status = -1;
    std::unique_ptr<gr_picture> object = __gobj_load_picture(-1, dir.file("scan"), &status);
    ASSERT_EQ(status, 0);
    const std::string object_key = __gobj_picture_key(dir.file("scan"));
    EXPECT_EQ(object_key.substr(object_key.size() - 8), "SCAN.BMP");
    ASSERT_NE(__img_cache_find(object_key), nullptr);

    __img_cache_purge("!GET:");
    EXPECT_EQ(__img_cache_find("!GET:F3.ICO"), nullptr);
    EXPECT_NE(__img_cache_find(object_key), nullptr);

    // Purging everything drops the cache's hold only: the object's picture
    // is still whole, and releasing it afterwards touches no entry.
    __img_cache_purge(nullptr);
    ASSERT_NE(object->bitmap, nullptr);
    EXPECT_EQ(object->bitmap->width, 30);
    EXPECT_EQ(object->bitmap->at(5, 5), plat::make_rgb(0, 0, 200));
    __img_release(object);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(img_cache_count(), 0);
}

TEST_F(ImgCache, EveryPasteIsAPictureOfItsOwn)
{
    ASSERT_TRUE(plat::clipboard_put_text("nur Text"));
    img_loaded loaded;
    int error = 0;
    EXPECT_FALSE(__img_load_file("<CLIPBOARD>", loaded, &error));
    EXPECT_EQ(error, -1);

    plat::pixel_image p;
    p.resize(8, 6, plat::make_rgb(0, 150, 0));
    ASSERT_TRUE(plat::clipboard_put_image(p));
    int status = 0;
    std::unique_ptr<gr_picture> a = __gobj_load_picture(-1, "<clipboard>", &status);
    std::unique_ptr<gr_picture> b = __gobj_load_picture(-1, "<CLIPBOARD>", &status);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a->key, b->key);
    EXPECT_EQ(a->key.rfind("<CLIPBOARD>", 0), 0u);
    EXPECT_EQ(a->width, 8);
    EXPECT_NE(__img_cache_find(a->key), nullptr);
    __img_release(a);
    __img_release(b);
}

} // namespace

namespace {

// Icons of the function keys and the program: a built-in name in any
// spelling is the same icon and flags its key; another name is an icon
// file, found whatever the case of its own name, and clears the flag.
TEST(ImgIcons, BuiltInNamesInAnySpellingAndIconFiles)
{
    int flags[6] = {9, 9, 9, 9, 9, 9};
    const picture_ref a = __img_load_icon("f3.ico", 3, flags);
    const picture_ref b = __img_load_icon("F3", 4, flags);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->pixels, b->pixels);
    EXPECT_EQ(flags[3], 1);
    EXPECT_EQ(flags[4], 1);

    test_support::TempDir dir;
    std::filesystem::create_directories(dir.file("Bilder"));
    const std::string ppm = dir.file("Bilder/s.ppm");
    std::ofstream(ppm, std::ios::binary) << "P6\n16 16\n255\n" << std::string(16 * 16 * 3, '\x60');
    int code = -1;
    test_support::run_tool({"convert", ppm, dir.file("Bilder/Stempel.ico")}, &code);
    ASSERT_EQ(code, 0);
    const picture_ref file = __img_load_icon(dir.file("Bilder/STEMPEL.ICO"), 5, flags);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->width, 16);
    EXPECT_EQ(flags[5], 0);
    EXPECT_EQ(__img_load_icon(dir.file("Bilder/fehlt.ico"), 0, flags), nullptr);
}

} // namespace
