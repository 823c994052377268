// Sharing requests emulated with the share lock, within one process and
// between processes.
#include "plat/file_share.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "plat/file.h"
#include "tests/support/temp_dir.h"

namespace {

using plat::share_deny_none;
using plat::share_deny_read_write;
using plat::share_mode;
using plat::share_unrequested;

// Runs a table of request pairs against one file, then checks what refused, granted and failed
// opens do to its content and to the refusal flag.
TEST(FileShare, SecondOpenAgainstFirstOpen)
{
    test_support::TempDir dir;
    std::string path = dir.file("data");
    std::ofstream(path) << "data";
    const unsigned rw = plat::open_read | plat::open_write;
    // Read a row as: with the file held under first, is an open under second granted? In these
    // rows share_deny_none still blocks a later share_deny_read_write, while share_unrequested
    // neither blocks nor is blocked.
    struct Case {
        share_mode first, second;
        bool granted;
    } cases[] = {
        {share_deny_read_write, share_deny_none, false},
        {share_deny_read_write, share_deny_read_write, false},
        {share_deny_read_write, share_unrequested, true},
        {share_deny_none, share_deny_read_write, false},
        {share_deny_none, share_deny_none, true},
        {share_unrequested, share_deny_read_write, true},
    };
    for (const Case& c : cases) {
        int first = plat::file_open_shared(path, rw, c.first);
        ASSERT_GE(first, 0);
        bool refused_by_sharing = !c.granted;
        int second = plat::file_open_shared(path, plat::open_read, c.second, &refused_by_sharing);
        EXPECT_EQ(refused_by_sharing, !c.granted) << c.first << " then " << c.second;
        if (c.granted) {
            EXPECT_GE(second, 0) << c.first << " then " << c.second;
            plat::file_close(second);
        } else {
            EXPECT_EQ(second, -EACCES) << c.first << " then " << c.second;
        }
        // A handle left open here would still count against the next row's first open.
        plat::file_close(first);
    }
    // A refused open with truncation leaves the file as it was.
    int holder = plat::file_open_shared(path, rw, share_deny_none);
    // The refusal has to come before the truncation, or the file would be emptied although the
    // call returns -EACCES.
    EXPECT_EQ(plat::file_open_shared(path, plat::open_write | plat::open_truncate, share_deny_read_write), -EACCES);
    plat::file_close(holder);
    std::stringstream all;
    all << std::ifstream(path).rdbuf();
    EXPECT_EQ(all.str(), "data");
    // Granted, it truncates.
    int cut = plat::file_open_shared(path, plat::open_write | plat::open_truncate, share_deny_read_write);
    ASSERT_GE(cut, 0);
    EXPECT_EQ(plat::file_size(cut), 0);
    plat::file_close(cut);
    // A file that does not open at all was not refused by anyone's sharing.
    bool refused_by_sharing = true;
    // The flag goes in as true, so finding it false shows that the call sets it on this failure
    // too.
    EXPECT_EQ(plat::file_open_shared(dir.file("missing"), rw, share_deny_none, &refused_by_sharing), -ENOENT);
    EXPECT_FALSE(refused_by_sharing);
}

TEST(FileShare, ExclusiveOpenOfAnotherProcessRefusesSharedOpen)
{
    test_support::TempDir dir;
    std::string path = dir.file("data");
    std::ofstream(path) << "data";
    // ready carries the child's result to the parent, done the parent's leave to finish, so the
    // child's handle stays open while the parent tries.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through the pipe because a failed expectation in it would not reach the
    // parent's result. _exit runs no destructors, so the child's copy of dir leaves the shared
    // folder alone.
    if (child == 0) {
        int h = plat::file_open_shared(path, plat::open_read | plat::open_write, share_deny_read_write);
        char byte = h >= 0 ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        (void)!::read(done[0], &byte, 1);  // hold the file until the parent has tried
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y');
    EXPECT_EQ(plat::file_open_shared(path, plat::open_read, share_deny_none), -EACCES);
    (void)!::write(done[1], "x", 1);
    // The child never calls file_close; its exit closes its descriptors, so the parent waits for
    // that before opening again.
    int status = 0;
    ::waitpid(child, &status, 0);
    int h = plat::file_open_shared(path, plat::open_read, share_deny_none);  // free again
    EXPECT_GE(h, 0);
    plat::file_close(h);
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        ::close(fd);
}

} // namespace
