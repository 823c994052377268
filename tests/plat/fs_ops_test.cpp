// Whole-file operations by name.
#include "plat/fs_ops.h"

#include "plat/file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_file_bytes;

// The operations return 0 or a negative errno value, so each failure is checked for its exact
// reason.
TEST(FsOps, CopyRenameRemove)
{
    test_support::TempDir dir;
    // 204817 bytes, so a copy made in blocks of a round size has to handle a short last block. The
    // pattern runs through all byte values, NUL and line ends included, which would expose any
    // text handling.
    std::string big(200 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    std::ofstream(dir.file("src"), std::ios::binary) << big;
    std::ofstream(dir.file("old"), std::ios::binary) << "old";

    // The last argument allows overwriting. Without it an existing target is refused and must keep
    // its old bytes.
    EXPECT_EQ(plat::copy_file(dir.file("src"), dir.file("old"), false), -EEXIST);
    EXPECT_EQ(read_file_bytes(dir.file("old")), "old");
    EXPECT_EQ(plat::copy_file(dir.file("src"), dir.file("old"), true), 0);
    EXPECT_EQ(read_file_bytes(dir.file("old")), big);
    EXPECT_EQ(plat::copy_file(dir.file("missing"), dir.file("x"), true), -ENOENT);
    // A copy that fails for want of its source must not leave an empty target behind.
    EXPECT_FALSE(fs::exists(dir.file("x")));

    EXPECT_EQ(plat::rename_file(dir.file("old"), dir.file("new")), 0);
    EXPECT_FALSE(fs::exists(dir.file("old")));
    EXPECT_EQ(read_file_bytes(dir.file("new")), big);
    EXPECT_EQ(plat::rename_file(dir.file("old"), dir.file("new")), -ENOENT);

    EXPECT_EQ(plat::remove_file(dir.file("new")), 0);
    EXPECT_EQ(plat::remove_file(dir.file("new")), -ENOENT);
}

TEST(FsOps, DirectoriesAndStatus)
{
    test_support::TempDir dir;
    EXPECT_EQ(plat::make_dir(dir.file("d")), 0);
    EXPECT_EQ(plat::make_dir(dir.file("d")), -EEXIST);
    // Only the last part of a path is created; a missing parent is an error.
    EXPECT_EQ(plat::make_dir(dir.file("x/y")), -ENOENT);
    std::ofstream(dir.file("d/f"), std::ios::binary) << "12345";

    plat::path_status status;
    ASSERT_EQ(plat::stat_path(dir.file("d") + "\\f", status), 0);  // program paths use "\"
    EXPECT_FALSE(status.is_dir);
    EXPECT_EQ(status.size, 5);
    ASSERT_EQ(plat::stat_path(dir.file("d"), status), 0);
    EXPECT_TRUE(status.is_dir);
    // The same status object held size 5 from the file before, so the call has to reset the size
    // for a directory and not leave it or report what the file system uses.
    EXPECT_EQ(status.size, 0);
    EXPECT_EQ(plat::stat_path(dir.file("none"), status), -ENOENT);
    EXPECT_EQ(plat::remove_file(dir.file("d")), -EISDIR);
}

// Whether a name still leads to the file a handle has open, after what
// another program may do to the name meanwhile.
TEST(FsOps, AnOpenFileNamedByItsPath)
{
    // One row is a change made to the names while the file is open, with the expected answers for
    // the first name and for the other one.
    struct case_ {
        const char* what;
        void (*meanwhile)(const std::string& name, const std::string& other);
        bool by_name, by_other;
    };
    const case_ cases[] = {
        {"left as it is", [](const std::string&, const std::string&) {}, true, false},
        {"removed", [](const std::string& name, const std::string&) { plat::remove_file(name); }, false, false},
        {"renamed", [](const std::string& name, const std::string& other) { plat::rename_file(name, other); }, false,
         true},
        {"replaced by another file",
         [](const std::string& name, const std::string& other) {
             // Here the name exists again but leads to a new file, while the handle still holds
             // the old one. A check that the name merely exists would wrongly say yes, so the
             // files themselves have to be compared.
             std::ofstream(other, std::ios::binary) << "new";
             plat::rename_file(other, name);
         },
         false, false},
    };
    for (const case_& c : cases) {
        // Each case gets its own folder, so a file left under either name by one case cannot reach
        // the next.
        test_support::TempDir dir;
        const std::string name = dir.file("journal"), other = dir.file("other");
        std::ofstream(name, std::ios::binary) << "old";
        // Opened before the change, since the handle must keep the original file whatever happens
        // to its name; POSIX keeps a removed file alive while it is open.
        const int handle = plat::file_open(name, plat::open_read);
        ASSERT_GE(handle, 0) << c.what;
        c.meanwhile(name, other);
        EXPECT_EQ(plat::file_named_by(handle, name), c.by_name) << c.what;
        EXPECT_EQ(plat::file_named_by(handle, other), c.by_other) << c.what;
        plat::file_close(handle);
    }
}

} // namespace
