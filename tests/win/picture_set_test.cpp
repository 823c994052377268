// The program's own pictures: every entry of the table loads through the
// loader the program uses for it and shows something; every picture name
// written in the program's source is in the table; the folder's licence
// file names the file that draws each picture; a name without a picture
// loads nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "plat/dc.h"
#include "tests/support/temp_dir.h"
#include "win/gobj_ops.h"
#include "win/gobj_picture.h"
#include "win/img_cache.h"
#include "win/img_picture.h"
#include "win/pictures/picture_set.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;

const fs::path source_root = fs::path(test_support::tests_dir()).parent_path();
const fs::path pictures_dir = source_root / "win" / "pictures";

// Runs in a fresh folder, so no picture file of the same name can stand in
// for a missing picture of the program's own.
class PictureSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        before = fs::current_path();
        fs::current_path(dir.path());
        __img_cache_purge(nullptr);
    }
    void TearDown() override
    {
        __img_cache_purge(nullptr);
        fs::current_path(before);
    }
    test_support::TempDir dir;
    fs::path before;
};

std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return s;
}

std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return s;
}

int opaque_pixels(const plat::pixel_image& p)
{
    int n = 0;
    for (uint32_t px : p.pixels)
        n += (px >> 24) != 0 ? 1 : 0;
    return n;
}

int colours_in(const plat::pixel_image& p)
{
    std::set<uint32_t> seen(p.pixels.begin(), p.pixels.end());
    return static_cast<int>(seen.size());
}

// Loads the name as the program does for its ending: icons through the
// key bar's and the graphic objects' icon loaders, bitmaps through the
// picture loader; the error text or "".
std::string load(const std::string& name)
{
    if (upper(name).ends_with(".ICO")) {
        const picture_ref key_icon = __img_load_icon(name, 0, nullptr);
        bool from_file = true;
        const picture_ref object_icon = __img_icon_from_file(name, &from_file);
        if (!key_icon || !object_icon || from_file)
            return "no icon";
        return opaque_pixels(*key_icon) == opaque_pixels(*object_icon) ? "" : "two loaders, two icons";
    }
    img_loaded loaded;
    int error = 0;
    if (!__img_load_file(name, loaded, &error) || !loaded.bitmap || loaded.from_file)
        return "no bitmap (" + std::to_string(error) + ")";
    return "";
}

// A sheet of every picture at its own size (the large ones below), saved
// for a look.
void save_sheet()
{
    constexpr int cell = 44, per_row = 12;
    plat::pixel_image sheet;
    const std::vector<picture_entry>& set = img_picture_set();
    const int small = static_cast<int>(set.size()) - 1;
    sheet.resize(std::max(per_row * cell, 730), (small / per_row + 1) * cell + 230, plat::make_rgb(192, 192, 192));
    plat::Dc dc = plat::Dc::for_image(sheet);
    int i = 0, bottom = 0;
    for (const picture_entry& e : set) {
        plat::pixel_image p;
        e.draw(e.name, p);
        const bool large = p.width > cell;
        const int x = large ? 0 : i % per_row * cell + 4, y = large ? bottom + 4 : i / per_row * cell + 4;
        dc.draw_image(plat::rect{x, y, x + p.width, y + p.height}, p, plat::rect{0, 0, p.width, p.height}, true);
        if (!large)
            bottom = std::max(bottom, y + cell);
        i += large ? 0 : 1;
    }
    EXPECT_TRUE(plat::save_image_png(sheet, (test_support::output_dir() + "/picture_set.png").c_str()));
}

TEST_F(PictureSet, EveryPictureLoadsThroughItsLoaderAndShowsSomething)
{
    std::set<std::string> names;
    for (const picture_entry& e : img_picture_set()) {
        const std::string name = e.name;
        SCOPED_TRACE(name);
        EXPECT_TRUE(names.insert(name).second) << "twice in the table";
        EXPECT_EQ(name.find('.'), std::string::npos);
        EXPECT_EQ(name, upper(name));
        const bool icon = e.form == picture_form::icon;
        const std::string as_named = lower(name) + (icon ? ".ico" : ".bmp");
        EXPECT_EQ(load(as_named), "");
        plat::pixel_image p;
        if (icon) {
            ASSERT_TRUE(img_resource_icon(as_named, p));  // ".ico" may stay
            EXPECT_EQ(p.width, img_icon_size);
            EXPECT_EQ(p.height, img_icon_size);
            // Transparent around the drawing; the empty key shows nothing.
            EXPECT_GT(opaque_pixels(p), name == "LEER" ? -1 : 30);
            EXPECT_LT(opaque_pixels(p), name == "LEER" ? 1 : img_icon_size * img_icon_size);
        } else {
            ASSERT_TRUE(img_resource_bitmap(lower(name), p));
            EXPECT_GT(p.width, 0);
            EXPECT_GT(p.height, 0);
            EXPECT_EQ(opaque_pixels(p), p.width * p.height);
            EXPECT_GE(colours_in(p), 2);
        }
        // Menus take every picture at their own size.
        EXPECT_NE(__img_get_picture(as_named, 16, 16, true, true, plat::make_rgb(255, 255, 255)), nullptr);
        // Graphic objects (mask pictures, tabs) load it too.
        int w = 0, h = 0;
        EXPECT_EQ(__gobj_picture_size(as_named, &w, &h), 0);
        EXPECT_GT(w * h, 0);
    }
    EXPECT_TRUE(names.count("STOP"));
    save_sheet();
}

TEST_F(PictureSet, NameWithoutAPictureLoadsNothing)
{
    EXPECT_EQ(__img_load_icon("fehlt.ico", 0, nullptr), nullptr);
    EXPECT_EQ(load("fehlt.bmp"), "no bitmap (-1)");
    EXPECT_EQ(__img_get_picture("fehlt.ico", 16, 16, true, true, 0), nullptr);
    EXPECT_EQ(__gobj_picture_size("XX-ICO.bmp", nullptr, nullptr), gobj_picture_not_loaded);
    // An icon's name does not find a bitmap of the set, nor the other way.
    plat::pixel_image p;
    EXPECT_FALSE(img_resource_bitmap("STOP", p));
    EXPECT_FALSE(img_resource_icon("BSCHRIFT", p));
}

// Every picture name written in the program (a string that is a name
// ending in ".ico" or ".bmp", with or without the "@" of key and tab
// texts) loads as the program's own picture.
TEST_F(PictureSet, EveryPictureNameInTheProgramIsInTheSet)
{
    const std::regex literal(R"re("@?([A-Za-z0-9_][A-Za-z0-9_-]*\.(ico|ICO|Ico|bmp|BMP))[",])re");
    std::map<std::string, std::string> found;  // name -> where
    for (const char* layer : {"app", "mask", "win", "print", "runtime", "db"}) {
        for (const auto& entry : fs::recursive_directory_iterator(source_root / layer)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h")
                continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                const size_t first = line.find_first_not_of(' ');
                if (first != std::string::npos && line.compare(first, 2, "//") == 0)
                    continue;
                for (std::sregex_iterator m(line.begin(), line.end(), literal), end; m != end; ++m)
                    found.emplace((*m)[1].str(),
                                  fs::relative(entry.path(), source_root).string() + ":" + std::to_string(n));
            }
        }
    }
    for (const auto& [name, where] : found)
        EXPECT_EQ(load(name), "") << name << " (" << where << ")";
    // The scan reached the program's sources.
    EXPECT_TRUE(found.count("stop.ico"));
    EXPECT_TRUE(found.count("lupe.ico"));
    EXPECT_TRUE(found.count("bschrift.bmp"));
    EXPECT_GE(found.size(), 20u);
}

// The licence file's table names, for every picture of the table, the file
// that draws it, and each file it names is in the folder.
TEST_F(PictureSet, LicenceFileNamesTheFileThatDrawsEachPicture)
{
    std::ifstream in(pictures_dir / "LICENSE.md");
    ASSERT_TRUE(in) << pictures_dir;
    std::map<std::string, std::string> listed;  // name -> file
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("| ") || line.find(".cpp") == std::string::npos)
            continue;
        std::vector<std::string> cells;
        std::stringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');)
            cells.push_back(cell);
        ASSERT_GE(cells.size(), 3u) << line;
        std::stringstream file_cell(cells[0]), names(cells[2]);
        std::string file;
        file_cell >> file;
        EXPECT_TRUE(fs::is_regular_file(pictures_dir / file)) << file;
        for (std::string name; names >> name;)
            EXPECT_TRUE(listed.emplace(name, file).second) << name << " listed twice";
    }
    std::map<std::string, std::string> drawn;
    for (const picture_entry& e : img_picture_set())
        drawn.emplace(e.name, e.source);
    EXPECT_EQ(listed, drawn);
}

} // namespace
