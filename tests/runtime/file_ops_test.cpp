// KILL, MKDIR and file sizes by name.
#include "runtime/file_ops.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "runtime/status_pair.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace wolm;
namespace fs = std::filesystem;

// The call returns 1 whether or not the file could be deleted, so a caller has to look at
// status_pair.code for the outcome.
TEST(FileOps, KillLeavesTheSystemErrorInTheStatusPair)
{
    test_support::TempDir dir;
    std::string path = dir.file("gone.txt");
    std::ofstream(path) << "x";
    temp_pool.pool_index = 9;
    // Starts from values that the call must overwrite; otherwise a zero code could be a leftover.
    // The pool index likewise has to move from 9 to the 3 passed as second argument.
    status_pair = {77, 5};
    EXPECT_EQ(__sys_kill((path + "  ").c_str(), 3), 1);  // trailing blanks do not count
    EXPECT_EQ(status_pair.code, 0);
    EXPECT_EQ(status_pair.sub_code, 0);
    EXPECT_EQ(temp_pool.pool_index, 3);
    EXPECT_FALSE(fs::exists(path));

    EXPECT_EQ(__sys_kill(path.c_str(), 0), 1);  // second KILL: the file is missing
    EXPECT_EQ(status_pair.code, ENOENT);
    EXPECT_EQ(status_pair.sub_code, 0);
    EXPECT_EQ(last_errno, ENOENT);

    std::ofstream(path) << "x";
    // The plain removal reports through its result instead, 0 for success and -1 for failure.
    EXPECT_EQ(__sys_remove_file(path.c_str()), 0);
    EXPECT_EQ(__sys_remove_file(path.c_str()), -1);
}

TEST(FileOps, MkdirMakesOneLevel)
{
    test_support::TempDir dir;
    EXPECT_EQ(__sys_mkdir(dir.file("Dateien").c_str(), 0), 1);
    EXPECT_EQ(status_pair.code, 0);
    EXPECT_TRUE(fs::is_directory(dir.file("Dateien")));
    // A folder that already exists gives EEXIST in the pair while the call still returns 1.
    EXPECT_EQ(__sys_mkdir(dir.file("Dateien").c_str(), 0), 1);
    EXPECT_EQ(status_pair.code, EEXIST);
    // The parent "a" doesn't exist and is not created, so the call ends with ENOENT.
    EXPECT_EQ(__sys_mkdir(dir.file("a/b").c_str(), 0), 1);
    EXPECT_EQ(status_pair.code, ENOENT);
}

TEST(FileOps, SizesByName)
{
    test_support::TempDir dir;
    std::ofstream(dir.file("f.dat"), std::ios::binary) << std::string(1234, 'x');
    // Opening and closing at once leaves an empty file, which must give size 0 and not the -1 of a
    // missing one.
    std::ofstream(dir.file("empty"), std::ios::binary);
    str_pool_init();
    // The two ways differ for a folder: opening it as a file fails with -1, while the status gives
    // 0.
    struct Case {
        std::string name;
        int64_t size;       // by opening
        int64_t stat_size;  // from the status
    } cases[] = {
        {dir.file("f.dat"), 1234, 1234},
        {dir.file("f.dat") + " ", 1234, 1234},
        {dir.file("empty"), 0, 0},
        {dir.file("missing"), -1, -1},
        {dir.path(), -1, 0},
    };
    for (const Case& c : cases) {
        str_obj* name = __str_temp(c.name.c_str());
        EXPECT_EQ(__sys_file_size(name), c.size) << c.name;
        // A start value that no case expects shows that the size is written even for a missing
        // file, where the call still returns 0.
        int64_t size = 42;
        EXPECT_EQ(__sys_file_size_stat(name, &size), 0);
        EXPECT_EQ(size, c.stat_size) << c.name;
    }
}

} // namespace

namespace {

// A copy replaces its target and reports failures only in its result: the
// document archive copies scans and goes on whatever happened.
TEST(FileOps, CopyReplacesTheTargetAndReportsTheSystemError)
{
    test_support::TempDir dir;
    const std::string source = dir.file("scan.jpg"), target = dir.file("archiv.jpg");
    std::ofstream(source) << "new picture";
    // Longer than the source, so old bytes left behind after the copy would show up in the
    // comparison.
    std::ofstream(target) << "an older and longer picture";
    // These are views without storage of their own; the strings they point to must live until the
    // last call.
    str_obj from{}, to{}, missing{};
    // The trailing blanks are part of the length passed on, and the copy must find the file
    // without them.
    const std::string from_text = source + "  ", missing_text = dir.file("none.jpg");
    from.data = const_cast<char*>(from_text.c_str());
    from.len = static_cast<int32_t>(from_text.size());
    to.data = const_cast<char*>(target.c_str());
    to.len = static_cast<int32_t>(target.size());
    missing.data = const_cast<char*>(missing_text.c_str());
    missing.len = static_cast<int32_t>(missing_text.size());
    // Values that a successful copy or a system error would not leave, so the last check shows
    // that the pair is untouched.
    status_pair = {77, 5};
    int32_t result = -1;
    EXPECT_EQ(__sys_copy_file(&from, &to, &result), 1);
    EXPECT_EQ(result, 0);
    std::ifstream in(target);
    std::string copied((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(copied, "new picture");
    EXPECT_EQ(__sys_copy_file(&missing, &to, &result), 1);
    EXPECT_EQ(result, ENOENT);
    // A file named as its own target is refused, not emptied.
    EXPECT_EQ(__sys_copy_file(&to, &to, &result), 1);
    EXPECT_EQ(result, EINVAL);
    // The target still has the 11 bytes of "new picture" after being named as its own source.
    EXPECT_EQ(fs::file_size(target), copied.size());
    EXPECT_EQ(status_pair.code, 77);  // left alone
}

} // namespace
