// Reading directories: order, kinds, sizes, links.
#include "plat/dir.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Fills one folder with files, a subfolder and two links, reads it once, then checks the names
// with their order and after that the fields of single entries.
TEST(DirRead, EntriesInNameOrderWithKindsAndSizes)
{
    test_support::TempDir dir;
    // Each stream is a temporary destroyed at the end of its statement, so the bytes are in the
    // file before dir_read looks at sizes.
    std::ofstream(dir.file("b.txt"), std::ios::binary) << "1234567";
    std::ofstream(dir.file("A.txt"), std::ios::binary) << "x";
    std::ofstream(dir.file("\xC3\xA4rger.txt"), std::ios::binary) << "";  // "ärger.txt" in UTF-8
    fs::create_directory(dir.file("c"));
    fs::create_directory_symlink(dir.file("c"), dir.file("link"));
    fs::create_symlink(dir.file("nowhere"), dir.file("dangling"));

    std::vector<plat::dir_entry> entries;
    ASSERT_EQ(plat::dir_read(dir.path(), entries), 0);
    std::vector<std::string> names;
    for (const plat::dir_entry& e : entries)
        names.push_back(e.name);
    // The UTF-8 bytes C3 A4 come back as the single byte 84, the ä of code pages 437 and 850. It
    // sorts last because 0x84 counts as 132, above 'l' at 108; as a signed char it would be
    // negative and come first.
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "A.txt", "b.txt", "c", "dangling", "link",
                                               "\x84rger.txt"}));
    auto find = [&](const std::string& name) {
        for (const plat::dir_entry& e : entries)
            if (e.name == name)
                return e;
        return plat::dir_entry{};
    };
    EXPECT_FALSE(find("b.txt").is_dir);
    EXPECT_EQ(find("b.txt").size, 7);
    EXPECT_GT(find("b.txt").modified, 1600000000);
    EXPECT_TRUE(find("c").is_dir);
    EXPECT_EQ(find("c").size, 0);
    EXPECT_FALSE(find("c").is_link);
    EXPECT_TRUE(find("link").is_dir);
    EXPECT_TRUE(find("link").is_link);
    EXPECT_FALSE(find("dangling").is_dir);
    EXPECT_EQ(find("dangling").size, 0);
    EXPECT_TRUE(find("..").is_dir);
}

TEST(DirRead, MissingDirectoryFails)
{
    test_support::TempDir dir;
    // Starts with one entry, so the empty check shows that a failed read clears the list.
    std::vector<plat::dir_entry> entries{plat::dir_entry{}};
    EXPECT_EQ(plat::dir_read(dir.file("none"), entries), -ENOENT);
    EXPECT_TRUE(entries.empty());
    std::ofstream(dir.file("f")) << "x";
    EXPECT_EQ(plat::dir_read(dir.file("f"), entries), -ENOTDIR);
}

} // namespace
