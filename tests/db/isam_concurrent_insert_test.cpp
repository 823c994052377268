// Several programs inserting into one shared set at once: eight processes
// add distinct records to a set whose key trees have three levels, so
// splits run up to the inner pages while the others descend through them.
// Every process must finish (no two wait for each other's pages), and the
// set must hold every record with every key, the index sound.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "db/isam_command.h"
#include "db/isam_hooks.h"
#include "db/isam_index_page.h"
#include "db/isam_integrity.h"
#include "db/isam_state.h"
#include "plat/file.h"
#include "tests/db/isam_call.h"
#include "tests/support/temp_dir.h"
#include "tests/support/watchdog.h"

using namespace wolm;

namespace {

constexpr int fno = 44;
// dBASE: NR (8 digits, key 1), NAME (10, key 2). Entries of 12 and 18 bytes:
// on 512-byte pages a few thousand records make both trees three levels deep.
const char* const desc = "19|8\x7f" "2}8|10\x7f" "10}10";
constexpr int prefilled = 3000;
constexpr int writers = 8;
constexpr int per_writer = 300;

int no(const char*, const char*)
{
    return 'N';
}

void quiet(int, const char*) {}

std::string record_of(int nr)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, " %8d%-10s", nr, isam_test::spread_name(nr, 9).c_str());
    return buf;
}

std::string keys_of(int nr)
{
    return isam_test::number_key(nr, 8) + "|" + isam_test::collated(isam_test::spread_name(nr, 9), 10);
}

// Records prefilled: every tenth number; writer w adds the numbers ending in
// w + 1, spread over the whole key range, so the writers meet on the same
// leaves and inner pages.
int prefilled_nr(int i)
{
    return 10 * (i + 1);
}

int writer_nr(int w, int i)
{
    return 10 * (i * (prefilled / per_writer) + 1) + w + 1;
}

using isam_test::outcome;

class concurrent_insert : public ::testing::Test {
protected:
    void SetUp() override
    {
        isam_set_ask_hook(no);
        isam_set_message_hook(quiet);
        isam_test::two_field_table(fno);
        db_field_table.fields[0].width = 8;
        set.name = dir.file("MITGLIED");
        set.desc = desc;
    }
    outcome call(char letter, int a = 0, int result = 0, int type = 0, int b = 0, const char* text1 = nullptr,
                 const char* text2 = nullptr, const char* record = nullptr)
    {
        return set.call(letter, a, result, type, b, text1, text2, record);
    }
    outcome insert(int nr) { return call('I', 0, 0, 0, 1, nullptr, keys_of(nr).c_str(), record_of(nr).c_str()); }

    // The depth of key k's tree in the closed set's index: inner pages are
    // followed by their child 0.
    int depth(int key)
    {
        constexpr int p = 512;
        int h = plat::file_open(dir.file("mitglied.i1"), plat::open_read);
        unsigned char page[p];
        uint32_t at = static_cast<uint32_t>(key + 1);
        int levels = 1;
        for (; levels < 10; ++levels) {
            plat::file_read_at(h, page, p, static_cast<int64_t>(at - 1) * p);
            if (page[0] != isam_kind_inner)
                break;
            at = __isam_get_u32(page, isam_inner_child0);
        }
        plat::file_close(h);
        return levels;
    }

    [[noreturn]] void writer(int w)
    {
        isam_reset_file(fno);
        if (set.open(1).code != 0)
            _exit(2);
        for (int i = 0; i < per_writer; ++i) {
            outcome o = insert(writer_nr(w, i));
            if (o.code != 0) {
                std::fprintf(stderr, "writer %d insert %d: %d/%d\n", w, i, o.code, o.sub);
                _exit(3);
            }
        }
        _exit(call('K').code == 0 ? 0 : 4);
    }

    test_support::TempDir dir;
    isam_test::engine_set set{fno};
};

TEST_F(concurrent_insert, eight_writers_on_a_three_level_tree_all_finish_and_lose_nothing)
{
    ASSERT_EQ(0, set.create(1, 512).code);
    ASSERT_EQ(0, call('K').code);
    ASSERT_EQ(0, set.open(0).code);
    for (int i = 0; i < prefilled; ++i)
        ASSERT_EQ(0, insert(prefilled_nr(i)).code) << i;
    ASSERT_EQ(0, call('K').code);
    EXPECT_EQ(3, depth(1)) << "key 1 must have three levels";
    EXPECT_GE(depth(2), 3) << "key 2 must have three levels at least";

    std::vector<pid_t> pids;
    for (int w = 0; w < writers; ++w) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            writer(w);
        pids.push_back(pid);
    }
    // Two processes waiting for each other's pages never finish: give them
    // as long as ctest gives the test, then stop them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(test_support::test_timeout_seconds);
    std::vector<int> statuses(pids.size(), -1);
    std::size_t done = 0;
    while (done < pids.size() && std::chrono::steady_clock::now() < deadline) {
        for (std::size_t k = 0; k < pids.size(); ++k) {
            int status = 0;
            if (statuses[k] == -1 && waitpid(pids[k], &status, WNOHANG) == pids[k]) {
                statuses[k] = status;
                ++done;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (std::size_t k = 0; k < pids.size(); ++k) {
        if (statuses[k] == -1) {
            ::kill(pids[k], SIGKILL);
            waitpid(pids[k], nullptr, 0);
            ADD_FAILURE() << "writer " << k << " did not finish: the writers wait for each other";
        } else {
            EXPECT_TRUE(WIFEXITED(statuses[k]) && WEXITSTATUS(statuses[k]) == 0)
                << "writer " << k << " failed with " << WEXITSTATUS(statuses[k]);
        }
    }
    ASSERT_FALSE(HasFailure());

    ASSERT_EQ(0, set.open(1).code) << "every writer closed: nothing to repair";
    EXPECT_EQ(prefilled + writers * per_writer, call('A').result);
    EXPECT_EQ("", isam_check_set(fno));
    for (int w = 0; w < writers; ++w)
        for (int i = 0; i < per_writer; ++i) {
            const int nr = writer_nr(w, i);
            outcome o = call('S', 1, 0, 0, 0, isam_test::number_key(nr, 8).c_str());
            ASSERT_EQ(0, o.code) << nr;
            EXPECT_EQ(record_of(nr), set.rec.substr(0, 19));
        }
}

} // namespace
