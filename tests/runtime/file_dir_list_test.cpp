// Directory listings over a temporary tree.
#include "runtime/file_dir_list.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "plat/fs_ops.h"
#include "plat/system_info.h"
#include "runtime/file_wildcard.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace wolm;
namespace fs = std::filesystem;

// Builds a small tree with plain files, a hidden file, a hidden folder and two nested folders. The
// file sizes differ where a listing shows them, so a size attached to the wrong name is noticed.
class DirListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        root = dir.path();
        file("a.txt", 120);
        file("b.txt", 7);
        file("notes.doc", 1);
        file(".hidden.txt", 1);
        fs::create_directories(root + "/sub/deeper");
        fs::create_directories(root + "/.git");
        file("sub/c.txt", 3);
        file("sub/deeper/d.txt", 4);
        file(".git/e.txt", 5);
    }
    void file(const std::string& name, std::size_t size)
    {
        // The temporary stream closes at the end of the statement, so the full size is on disk
        // before a listing asks for it.
        std::ofstream(root + "/" + name, std::ios::binary) << std::string(size, 'x');
    }
    std::string list(const std::string& path, const std::string& pattern, int type, int kind,
                      int recursive = 0, const std::string& separator = ";")
    {
        str_obj* p = __str_temp(path.c_str());
        str_obj* m = __str_temp(pattern.c_str());
        str_obj* s = __str_temp(separator.c_str());
        str_obj* result = __sys_dir_list(p, m, s, type, kind, recursive);
        // Copies the result out of its string object, so the comparison doesn't depend on how long
        // that object lives.
        return std::string(result->data, static_cast<std::size_t>(result->len));
    }

    test_support::TempDir dir;
    std::string root;
};

TEST_F(DirListTest, TypesAndKinds)
{
    const std::string r = root + "\\";
    // Type 1 lists files, 2 folders and 0 everything, including ".", ".." and the hidden names
    // that 1 and 2 leave out. Kind 0 gives bare names, 1 full paths, and 2 adds the size, which is
    // 0 for a folder. Names are joined to the path with a backslash, and an empty pattern lists
    // nothing.
    struct Case {
        const char* pattern;
        int type;
        int kind;
        std::string expected;
    } cases[] = {
        {"*.txt", 1, 0, "a.txt;b.txt"},
        {"*.TXT", 1, 0, "a.txt;b.txt"},
        {"?.txt", 1, 0, "a.txt;b.txt"},
        {"*.*", 1, 0, "a.txt;b.txt;notes.doc"},
        {"*.*", 0, 0, ".;..;.git;.hidden.txt;a.txt;b.txt;notes.doc;sub"},
        {"*", 2, 0, "sub"},
        {"*.txt", 1, 1, r + "a.txt;" + r + "b.txt"},
        {"*.txt", 1, 2, r + "a.txt;120;" + r + "b.txt;7"},
        {"s*", 2, 2, r + "sub;0"},
        {"*.xyz", 0, 0, ""},
        {"", 0, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list(root, c.pattern, c.type, c.kind), c.expected) << c.pattern << " " << c.type << c.kind;

    // A path that ends in a separator gets no second one; a missing folder lists nothing.
    EXPECT_EQ(list(root + "/", "a*", 1, 1), root + "/a.txt");
    EXPECT_EQ(list(root + "/none", "*.*", 0, 0), "");
    // An empty separator falls back to ";".
    EXPECT_EQ(list(root, "*.txt", 1, 0, 0, ""), "a.txt;b.txt");
    // Just the first character of the separator counts.
    EXPECT_EQ(list(root, "*.txt", 1, 0, 0, ",x"), "a.txt,b.txt");
}

TEST_F(DirListTest, KindThreeAddsDateAndTimeOfLastChange)
{
    plat::path_status status;
    // The expected time is taken from the file itself, so the test doesn't depend on when or in
    // which time zone it runs.
    ASSERT_EQ(plat::stat_path(root + "/b.txt", status), 0);
    plat::local_time t = plat::to_local_time(status.modified);
    char expected[64];
    std::snprintf(expected, sizeof expected, "b.txt;7;%02d.%02d.%04d;%02d:%02d:%02d", t.day, t.month, t.year,
                  t.hour, t.minute, t.second);
    EXPECT_EQ(list(root, "b.txt", 1, 3), root + "\\" + expected);
    // Kind 9 behaves like 3.
    EXPECT_EQ(list(root, "b.txt", 1, 9), root + "\\" + expected);
}

TEST_F(DirListTest, RecursiveListingGoesDepthFirstAndSkipsHiddenFolders)
{
    const std::string r = root + "\\";
    // A folder's own files come before those of its subfolders, and .git/e.txt is missing because
    // hidden folders are not entered.
    EXPECT_EQ(list(root, "*.txt", 1, 1, 1),
              r + "a.txt;" + r + "b.txt;" + r + "sub\\c.txt;" + r + "sub\\deeper\\d.txt");
    EXPECT_EQ(list(root, "*", 2, 0, 1), "sub;deeper");

    // A link back to the top is listed but not entered.
    fs::create_directory_symlink(root, root + "/sub/loop");
    // Entering the link would lead back to root and list the same tree again and again.
    EXPECT_EQ(list(root, "*", 2, 0, 1), "sub;deeper;loop");
}

TEST(Wildcard, FileNamePatterns)
{
    // Case is ignored, also for code page 850 umlauts. "*.*" also matches names without a dot,
    // while "*." matches just those; each "?" needs exactly one character, so "a?c" doesn't match
    // "ac".
    struct Case {
        const char* pattern;
        const char* name;
        int match;
    } cases[] = {
        {"*.txt", "a.txt", 1},   {"*.txt", "a.txt.bak", 0}, {"*.txt", "A.TXT", 1},  {"a?c", "abc", 1},
        {"a?c", "ac", 0},        {"*", "", 1},              {"*.*", "README", 1},   {"*.", "README", 1},
        {"*.", "a.txt", 0},      {"read*.*", "readme", 1},  {"*a*b", "xaxxb", 1},   {"*a*b", "xaxxbc", 0},
        {"\x84*", "\x8E" "rger.txt", 1},  // ä matches Ä
        {"scan??.jpg", "scan01.jpg", 1}, {"scan??.jpg", "scan1.jpg", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sys_wildcard_match(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

} // namespace
