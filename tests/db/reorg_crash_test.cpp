// A reorganisation killed at any of its steps leaves a complete file set:
// the old one before the commit, the new one after it (finished by the
// recovery at the next open), and the next open works either way; so does
// a load from a record file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "db/field_table.h"
#include "db/isam_command.h"
#include "db/isam_hooks.h"
#include "db/isam_integrity.h"
#include "db/isam_lock_offsets.h"
#include "db/isam_state.h"
#include "db/key_collation.h"
#include "db/reorg_commit.h"
#include "db/reorg_run.h"
#include "plat/file.h"
#include "tests/support/db_field.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

using namespace wolm;

namespace {

using test_support::read_file_bytes;

// Slot number of the file set. It goes into db_field_table, isam_work.file and every command, and
// these have to name the same file.
constexpr int fno = 24;
// Record length 24 (deletion byte, 10 + 8 + 5), then one part per key after each '|': key length,
// 0x7F, start}length. Key 1 covers bytes 2 to 11, key 2 bytes 12 to 19. The literals are split
// because a hex escape would otherwise swallow the digits that follow it.
const char* const desc = "24|10\x7f" "2}10|8\x7f" "12}8";
const std::string flags(21, 'N');
// Global because the step hook is a lambda without captures. It is set in the child after the
// fork, so the parent's copy stays 0.
int kill_at = 0;

// The padding comes first: key_collate_n works in place on width bytes, so the string must already
// have that many.
std::string collated(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    key_collate_n(text.data(), static_cast<int32_t>(width), 1);
    return text;
}

class reorg_crash : public ::testing::Test {
protected:
    void SetUp() override
    {
        db_field_table.file = fno;
        db_field_table.count = 3;
        test_support::set_db_field(0, "NAME", 'C', 10);
        test_support::set_db_field(1, "ORT", 'C', 8);
        test_support::set_db_field(2, "NR", 'N', 5);
        // The hooks keep the run from stopping for a user: waits return at once, messages are
        // dropped, each question gets 'J'. The previous hooks are kept for TearDown.
        old_wait = isam_set_wait_hook([](int) {});
        old_message = isam_set_message_hook([](int, const char*) {});
        old_ask = isam_set_ask_hook([](const char*, const char*) { return static_cast<int>('J'); });
        name = dir.file("Kunde");
        lower = dir.file("kunde");
    }
    // A slot with a name is still open, as after a failed assertion; it is closed while the silent
    // hooks are still set.
    void TearDown() override
    {
        if (isam_files[fno].name[0] != '\0')
            call('K');
        isam_set_wait_hook(old_wait);
        isam_set_message_hook(old_message);
        isam_set_ask_hook(old_ask);
    }
    // Sends one command through __isam_entry. The key count 2 goes along for 'C' and 'O', the page
    // size 1024 for 'C' alone. The texts are copied into larger zero-filled buffers because the
    // entry takes writable pointers.
    int call(char letter, const char* text1 = nullptr, const char* text2 = nullptr, const char* record = nullptr,
             int a = 0, int* result = nullptr)
    {
        int code = 0;
        int sub = 0;
        int r = 0;
        std::string t2 = text2 ? text2 : "";
        t2.resize(t2.size() + 256, '\0');
        std::string rec = record ? record : "";
        rec.resize(320, '\0');
        __isam_entry(letter, fno, a, &r, letter == 'C' || letter == 'O' ? 2 : 0, letter == 'C' ? 1024 : 0, text1,
                     t2.data(), rec.data(), 1, 1, &code, &sub, 0);
        if (result)
            *result = r;
        // Assigning from c_str() stops at the first zero byte, so the padding is not part of
        // last_record.
        last_record = rec.c_str();
        return code;
    }
    int insert(const std::string& n, int nr)
    {
        char rec[32];
        std::snprintf(rec, sizeof rec, " %-10s%-8s%5d", n.c_str(), "Ulm", nr);
        std::string keys = collated(n, 10) + "|" + collated("Ulm", 8);
        return call('I', nullptr, keys.c_str(), rec);
    }
    int remove(const std::string& n)
    {
        std::string keys = collated(n, 10) + "|" + collated("Ulm", 8);
        return call('D', nullptr, keys.c_str());
    }
    // A set of five records of which two are deleted.
    void make_set()
    {
        ASSERT_EQ(call('C', name.c_str(), desc, flags.c_str()), 0);
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(insert(std::string(1, static_cast<char>('A' + i)) + "name", i), 0);
        ASSERT_EQ(remove("Bname"), 0);
        ASSERT_EQ(remove("Dname"), 0);
        ASSERT_EQ(call('K'), 0);
    }
    // Runs work in a child that kills itself at the step.
    void killed_at(int step, const std::function<void()>& work)
    {
        // The child holds a copy of the fixture. If the step is never reached it leaves with
        // _exit(3), which runs no destructors or exit handlers on that copy, and the parent then
        // fails at WIFSIGNALED.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            kill_at = step;
            isam_set_reorg_step_hook([](int s) {
                // SIGKILL cannot be caught, so no cleanup code runs and the files stay as the step
                // left them.
                if (s == kill_at)
                    ::kill(::getpid(), SIGKILL);
            });
            work();
            _exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "step " << step << " reached";
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
    }
    // The reorganisation killed at the step.
    void reorganise_killed_at(int step)
    {
        killed_at(step, [this] {
            // If this open fails, the child falls through to _exit(3), and the parent reports the
            // step as not reached.
            if (call('O', name.c_str(), desc, flags.c_str()) == 0) {
                isam_work.file = fno;
                isam_reorg_request rq;
                rq.mode = reorg_rebuild;
                __isam_reorganise(rq);
            }
        });
    }
    // Record count in the dBASE header.
    int data_count()
    {
        // Reads the low two bytes of the little-endian count at offset 4, enough for sets of at
        // most five records. Deleted records count here until a rebuild drops them.
        std::string dbf = read_file_bytes(lower + ".dbf");
        return static_cast<unsigned char>(dbf[4]) | static_cast<unsigned char>(dbf[5]) << 8;
    }
    // Starts at the first key not below ten blanks and steps on until a command returns a code
    // other than 0. An error also ends the walk, and then shows as a list that is too short.
    std::vector<std::string> names_in_order()
    {
        std::vector<std::string> out;
        std::string low(10, ' ');
        int code = call('G', low.c_str(), nullptr, nullptr, 1);
        while (code == 0) {
            out.push_back(last_record.substr(1, 5));
            code = call('N', nullptr, nullptr, nullptr, 1);
        }
        return out;
    }

    test_support::TempDir dir;
    std::string name;
    std::string lower;
    std::string last_record;
    isam_wait_fn old_wait = nullptr;
    isam_message_fn old_message = nullptr;
    isam_ask_fn old_ask = nullptr;
};

// Each round builds a new set with A, C and E live and B and D deleted. The stored count tells
// which set survived: 5 is the old one, 3 the new one. The live count is 3 either way.
TEST_F(reorg_crash, every_step_leaves_the_old_or_the_new_set)
{
    for (int step = reorg_step_copied; step <= reorg_step_done; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        make_set();
        reorganise_killed_at(step);
        // Recovery is called by itself here so that the files can be checked before an open
        // touches them.
        ASSERT_EQ(isam_reorg_recover(lower, 0, 1), 0);
        // Before the commit the old set with its deleted records is there,
        // from the commit on the new one.
        EXPECT_EQ(data_count(), step < reorg_step_committed ? 5 : 3);
        ASSERT_EQ(call('O', name.c_str(), desc, flags.c_str()), 0) << "the next open works";
        int live = 0;
        EXPECT_EQ(call('A', nullptr, nullptr, nullptr, 0, &live), 0);
        EXPECT_EQ(live, 3);
        EXPECT_EQ(isam_check_index(fno), "");
        EXPECT_EQ(names_in_order(), (std::vector<std::string>{"Aname", "Cname", "Ename"}));
        ASSERT_EQ(call('K'), 0);
        std::string wlm = read_file_bytes(lower + ".wlm");
        EXPECT_NE(wlm.find("\r\n0N\r\n"), std::string::npos) << "counter 0";
        // A later reorganisation goes through over any leftovers.
        ASSERT_EQ(call('O', name.c_str(), desc, flags.c_str()), 0);
        // The rebuild leaves the slot closed, so no 'K' is needed before the files are removed for
        // the next round.
        isam_work.file = fno;
        isam_reorg_request rq;
        rq.mode = reorg_rebuild;
        ASSERT_EQ(__isam_reorganise(rq), 0);
        EXPECT_EQ(data_count(), 3);
        for (const char* ext : {".wlm", ".dbf", ".i1", ".r", ".ri1", ".h1", ".h2", ".rwt", ".rwl"})
            std::remove((lower + ext).c_str());
    }
}

TEST_F(reorg_crash, a_load_killed_at_any_step_leaves_the_old_or_the_loaded_records)
{
    const std::string records = dir.file("records.load");
    char two[64];
    // Two records of 24 bytes directly one after the other, with no separator; the 48 characters
    // and the terminator fit into 64.
    std::snprintf(two, sizeof two, " %-10s%-8s%5d %-10s%-8s%5d", "Xname", "Ulm", 7, "Yname", "Ulm", 8);
    std::ofstream(records, std::ios::binary) << two;
    for (int step = reorg_step_copied; step <= reorg_step_done; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        make_set();
        killed_at(step, [&] {
            if (call('O', name.c_str(), desc, flags.c_str()) == 0)
                call('E', records.c_str());
        });
        // No separate recovery call here: the open itself has to finish or discard what the killed
        // load left.
        ASSERT_EQ(call('O', name.c_str(), desc, flags.c_str()), 0) << "the next open works";
        int live = 0;
        EXPECT_EQ(call('A', nullptr, nullptr, nullptr, 0, &live), 0);
        // Before the commit the three old live records count, from the commit on the two loaded
        // ones.
        EXPECT_EQ(live, step < reorg_step_committed ? 3 : 2);
        EXPECT_EQ(isam_check_index(fno), "");
        EXPECT_EQ(names_in_order(), step < reorg_step_committed
                                        ? (std::vector<std::string>{"Aname", "Cname", "Ename"})
                                        : (std::vector<std::string>{"Xname", "Yname"}));
        ASSERT_EQ(call('K'), 0);
        for (const char* ext : {".wlm", ".dbf", ".i1", ".r", ".ri1", ".h1", ".h2", ".rwt", ".rwl"})
            std::remove((lower + ext).c_str());
    }
}

TEST_F(reorg_crash, a_rebuild_still_running_is_left_alone)
{
    make_set();
    // A new set that its rebuild has committed but not yet put in place; the
    // rebuilding handle still holds the lock on the new definition.
    std::rename((lower + ".dbf").c_str(), (lower + ".r").c_str());
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is opened and locked below.
    std::ofstream(lower + ".rwl") << "x";
    int h = plat::file_open(lower + ".rwl", plat::open_read | plat::open_write);
    ASSERT_GE(h, 0);
    ASSERT_EQ(plat::file_lock(h, isam_definition_range.start, isam_definition_range.length, plat::lock_exclusive), 0);
    EXPECT_EQ(isam_reorg_recover(lower, 0, 1), 0);
    EXPECT_TRUE(std::ifstream(lower + ".r").good());
    EXPECT_TRUE(std::ifstream(lower + ".rwl").good());
    // The handle stays open until both files are checked, because closing it gives up the lock
    // that stands for the running rebuild.
    plat::file_close(h);
}

} // namespace
