// The definition file: its lines byte for byte, reading them back with the
// limits, and the update counter shared by several processes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "db/isam_definition.h"
#include "db/isam_state.h"
#include "plat/file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

using namespace wolm;

namespace {

// Fills one slot of the global isam_files table by hand, with no engine open, and compares what
// the write, parse and counter functions leave in kunde.wlm. The update counter is read back from
// disk, so the tests see what another process would see. In the last test a forked child and its
// parent change the same file, with two pipes fixing the order of their steps.
constexpr int f_no = 17;

class definition_file : public ::testing::Test {
protected:
    void SetUp() override
    {
        isam_reset_file(f_no);
        isam_file_t& f = isam_files[f_no];
        std::strcpy(f.name, dir.file("kunde").c_str());
        f.key_count = 2;
        // Key descriptions start at index 1. The literals are split after \x7f because a hex
        // escape would otherwise take the following digits as part of itself.
        std::strcpy(f.key_desc[1], "9\x7f" "2}9");
        std::strcpy(f.key_desc[2], "17\x7f" "69}8\x7f" "2}9");
        f.page_size = 1024;
        f.record_length = 121;
        f.dbase = 1;
        f.writable = 1;
        isam_work.file = f_no;
    }
    void TearDown() override { isam_reset_file(f_no); }

    std::string text()
    {
        return test_support::read_file_bytes(dir.file("kunde.wlm"));
    }
    // Reads through a handle of its own, so it returns the counter on disk and not one held in
    // memory. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    int counter()
    {
        int h = plat::file_open(dir.file("kunde.wlm"), plat::open_read);
        isam_definition_t d;
        EXPECT_EQ(0, isam_read_definition(h, &d));
        plat::file_close(h);
        return d.counter;
    }

    test_support::TempDir dir;
};

TEST_F(definition_file, single_use_lines_byte_for_byte)
{
    ASSERT_EQ(0, __isam_write_definition());
    const std::string blanks(127, ' ');
    EXPECT_EQ("2\r\n9\x7f" "2}9\r\n17\x7f" "69}8\x7f" "2}9\r\n1024\r\n121D\r\n0N\r\n" + blanks + "\r\n\r\n\r\n", text());
    ASSERT_EQ(0, isam_note_change());
    EXPECT_EQ(1, counter()) << "the first change of a single-use file writes counter 1";
    // The counter counts users that have changed the file, not changes: a second change leaves it
    // at 1.
    ASSERT_EQ(0, isam_note_change());
    EXPECT_EQ(1, counter());
    ASSERT_EQ(0, isam_note_closed());
    EXPECT_EQ(0, counter());
}

TEST_F(definition_file, reading_checks_every_line)
{
    isam_definition_t d;
    ASSERT_EQ(0, isam_parse_definition("1\r\n9\x7f" "2}9  \r\n512\r\n10\r\n3N\r\n", &d));
    EXPECT_EQ(1, d.key_count);
    EXPECT_EQ(9, d.key_len[1]) << "the key line's leading number";
    EXPECT_EQ("9\x7f" "2}9", d.key_line[1]);
    EXPECT_EQ(512, d.page_size);
    EXPECT_EQ(10, d.record_length);
    EXPECT_EQ(0, d.dbase);
    EXPECT_EQ(3, d.counter);
    EXPECT_EQ(1, d.has_n);
    // Bare line feeds are accepted as line ends too, and the D after the record length sets dbase.
    ASSERT_EQ(0, isam_parse_definition("1\n9\n512\n10D\n0\n", &d));
    EXPECT_EQ(0, d.has_n) << "a counter without N is read (a changed structure)";
    EXPECT_EQ(1, d.dbase);
    const char* damaged[] = {
        "",
        "22\r\n",                                    // too many keys
        "1\r\n0\r\n512\r\n10\r\n0N\r\n",             // key length 0
        "1\r\n101\r\n512\r\n10\r\n0N\r\n",           // key length above 100
        "1\r\n9\r\n256\r\n10\r\n0N\r\n",             // page size
        "1\r\n9\r\n512\r\n32766\r\n0N\r\n",          // record length
        "1\r\n9\r\n512\r\n10\r\n",                   // counter line missing
        "1\r\n9\r\n512\r\n10X\r\n0N\r\n",            // not a dBASE mark
    };
    for (const char* t : damaged) {
        EXPECT_EQ(-1, isam_parse_definition(t, &d)) << t;
        EXPECT_EQ(1071, isam_work.code);
        EXPECT_EQ(908, isam_work.sub_code);
    }
}

TEST_F(definition_file, two_processes_count_themselves_while_they_have_it_open)
{
    ASSERT_EQ(0, __isam_write_definition());
    // Set only after the definition was written, so the file starts with the empty lines of single
    // use; the last check shows them gone after the shared updates.
    isam_files[f_no].shared = 1;
    int to_child[2];
    int to_parent[2];
    ASSERT_EQ(0, pipe(to_child));
    ASSERT_EQ(0, pipe(to_parent));
    // The child gets its own copy of isam_files and isam_work, and so counts as a second user of
    // the file.
    pid_t pid = fork();
    char c = 0;
    if (pid == 0) {
        int ok = isam_note_change() == 0;
        (void)!write(to_parent[1], &c, 1);
        (void)!read(to_child[0], &c, 1);
        ok = ok && isam_note_closed() == 0;
        // Leaves without returning into the test framework, so the child neither runs TearDown nor
        // removes the directory the parent still uses.
        _exit(ok ? 0 : 1);
    }
    // Waits until the child has counted itself; only then must the parent's own change bring the
    // counter to 2.
    ASSERT_EQ(1, read(to_parent[0], &c, 1));
    ASSERT_EQ(0, isam_note_change());
    EXPECT_EQ(2, counter());
    ASSERT_EQ(1, write(to_child[1], &c, 1));
    int status = 0;
    // The child takes itself out before it exits, so after this wait only the parent is left in
    // the counter.
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(1, counter());
    ASSERT_EQ(0, isam_note_closed());
    EXPECT_EQ(0, counter());
    EXPECT_EQ(std::string::npos, text().find("\r\n\r\n\r\n")) << "no empty lines from shared writers";
}

} // namespace
