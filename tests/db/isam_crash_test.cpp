// Crash safety: a child process inserting and deleting records is killed
// (SIGKILL) at random moments, many times over, on shared and single-use
// opens, for both layouts of the data file. The child announces each change
// on a pipe before it starts it and reports it once the engine said it
// succeeded. After each kill the next open repairs the set when needed, and
// then every reported change is there, the change under way at the kill is
// either wholly there or wholly absent, and the index and the data file
// agree: the structural check passes and every entry of both keys leads to
// the record it was made from.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "db/field_table.h"
#include "db/isam_command.h"
#include "db/isam_hooks.h"
#include "db/isam_integrity.h"
#include "db/isam_state.h"
#include "db/key_collation.h"
#include "tests/db/isam_call.h"
#include "tests/support/temp_dir.h"

using namespace wolm;

namespace {

// Builds checked by AddressSanitizer run the children several times slower:
// the kill waits that much longer, so they get as far. The share of kills
// that fall inside a change is then smaller (the checks between the changes
// slow down most); a third of them still shows that the kills reach the
// changes.
#if defined(__SANITIZE_ADDRESS__)
constexpr int sanitizer_slowdown = 4;
constexpr int kills_in_changes_divisor = 3;
#else
constexpr int sanitizer_slowdown = 1;
constexpr int kills_in_changes_divisor = 2;
#endif

constexpr int fno = 43;
// The two layouts of a data file: dBASE records start with the deletion
// byte; the own layout's record 1 holds the highest record number.
struct layout {
    int dbase;
    const char* desc;  // NR (5), NAME (10)
    int nr_at;         // where NR starts in the record
};
const layout dbase_layout{1, "16|5\x7f" "2}5|10\x7f" "7}10", 1};
const layout own_layout{0, "15|5\x7f" "1}5|10\x7f" "6}10", 0};
const std::string flags(21, 'N');

int asked_count = 0;

int agree(const char*, const char*)
{
    ++asked_count;
    return 'J';
}

void quiet(int, const char*) {}

// One line of the child's report: a change announced ('?') or done ('!').
struct report {
    char phase;
    char op;  // 'I' insert, 'D' delete
    int32_t nr;
};

// Name field of record nr: letters spread so that key 2 orders the records
// differently from key 1.
std::string name_of(int nr)
{
    uint32_t v = static_cast<uint32_t>(nr) * 2654435761u;
    std::string n;
    for (int i = 0; i < 6; ++i) {
        n += static_cast<char>('A' + v % 26);
        v /= 26;
    }
    return n + std::to_string(nr % 10);
}

std::string record_of(int nr, const layout& l)
{
    char buf[32];
    // Own-layout keys are the record's bytes, so NR is kept with its zeros
    // there; dBASE keys hold a number field's digits that way anyway.
    std::snprintf(buf, sizeof buf, l.dbase ? " %5d%-10s" : "%05d%-10s", nr, name_of(nr).c_str());
    return buf;
}

std::string collated(const std::string& text, int width)
{
    std::string t = text;
    t.resize(static_cast<std::size_t>(width), ' ');
    key_collate_n(t.data(), width, 1);
    return t;
}

std::string key1_of(int nr)
{
    char nrs[8];
    std::snprintf(nrs, sizeof nrs, "%05d", nr);
    return collated(nrs, 5);
}

std::string keys_of(int nr)
{
    return key1_of(nr) + "|" + collated(name_of(nr), 10);
}

using isam_test::outcome;

class crash : public ::testing::TestWithParam<layout> {
protected:
    void SetUp() override
    {
        isam_set_ask_hook(agree);
        isam_set_message_hook(quiet);
        isam_test::two_field_table(fno);
        name = dir.file("JOURNAL");
    }
    void TearDown() override
    {
        if (isam_files[fno].name[0] != '\0')
            call('K');
        isam_set_ask_hook(nullptr);
        isam_set_message_hook(nullptr);
    }
    outcome call(char letter, int a = 0, int result = 0, int type = 0, int b = 0, const char* text1 = nullptr,
                 const char* text2 = nullptr, const char* record = nullptr)
    {
        rec = record ? record : "";
        rec.resize(64, '\0');
        return isam_test::engine_call(fno, letter, a, result, type, b, text1, text2, rec.data(), GetParam().dbase);
    }
    outcome open(int sharing)
    {
        std::string f = flags;
        return call('O', 0, sharing, 2, 0, name.c_str(), GetParam().desc, f.c_str());
    }
    outcome insert(int nr) { return call('I', 0, 0, 0, 1, nullptr, keys_of(nr).c_str(), record_of(nr, GetParam()).c_str()); }
    outcome erase(int nr) { return call('D', 0, 0, 0, 1, nullptr, keys_of(nr).c_str()); }
    bool present(int nr)
    {
        outcome o = call('S', 1, 0, 0, 0, key1_of(nr).c_str());
        EXPECT_TRUE(o.code == 0 || o.code == 1051) << o.code << "/" << o.sub;
        if (o.code == 0) {
            EXPECT_EQ(record_of(nr, GetParam()), rec.substr(0, 15 + GetParam().dbase)) << "record " << nr;
        }
        return o.code == 0;
    }

    // The child: opens the set and changes it until it is killed. Inserts
    // new numbers and deletes every third one it inserted, announcing and
    // reporting each change.
    [[noreturn]] void child_run(int fd, int sharing, int first_nr, unsigned seed)
    {
        isam_reset_file(fno);
        if (open(sharing).code != 0)
            _exit(2);
        std::mt19937 gen(seed);
        std::vector<int> mine;
        int next_nr = first_nr;
        for (int step = 0; step < 200; ++step) {
            report r{'?', 'I', next_nr};
            if (!mine.empty() && gen() % 3 == 0) {
                std::size_t i = gen() % mine.size();
                r.op = 'D';
                r.nr = mine[i];
                mine.erase(mine.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                mine.push_back(next_nr++);
            }
            if (::write(fd, &r, sizeof r) != sizeof r)
                _exit(3);
            outcome o = r.op == 'I' ? insert(r.nr) : erase(r.nr);
            if (o.code != 0)
                _exit(4);
            r.phase = '!';
            if (::write(fd, &r, sizeof r) != sizeof r)
                _exit(3);
        }
        for (;;)
            pause();  // done: waits for its kill like the others
    }

    test_support::TempDir dir;
    std::string name;
    std::string rec;
};

TEST_P(crash, killed_writers_lose_no_reported_change_and_leave_a_sound_set)
{
    std::string f = flags;
    ASSERT_EQ(0, call('C', 0, 1, 2, 512, name.c_str(), GetParam().desc, f.c_str()).code);
    ASSERT_EQ(0, call('K').code);

    std::mt19937 gen(20261214);
    std::map<int, bool> model;  // nr -> present
    int next_nr = 1;
    int repairs_seen = 0;
    constexpr int rounds = 24;
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        const int sharing = round % 3 == 2 ? 0 : 1;
        int fds[2];
        ASSERT_EQ(0, pipe(fds));
        const unsigned child_seed = gen();
        // The kill falls at a random moment after the child announced its
        // first change; every fourth one within that change, when the
        // definition file records that the set is being changed.
        const bool early = round % 4 == 3;
        const auto delay = std::chrono::microseconds(gen() % (early ? 300 : 8000) * sanitizer_slowdown);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            child_run(fds[1], sharing, next_nr, child_seed);
        }
        ::close(fds[1]);
        std::vector<report> reports;
        report r{};
        if (::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r))
            reports.push_back(r);
        std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << WEXITSTATUS(status);
        while (::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r))
            reports.push_back(r);
        ::close(fds[0]);
        bool changed = false;
        const report* pending = nullptr;
        for (const report& x : reports) {
            if (x.phase == '?') {
                pending = &x;
                continue;
            }
            ASSERT_TRUE(pending && pending->op == x.op && pending->nr == x.nr);
            pending = nullptr;
            changed = true;
            model[x.nr] = x.op == 'I';
            if (x.op == 'I')
                next_nr = x.nr + 1;
        }
        if (pending && pending->op == 'I')
            next_nr = pending->nr + 1;

        asked_count = 0;
        outcome o = open(1);
        ASSERT_EQ(0, o.code) << "round " << round << ": " << o.sub;
        if (changed) {
            EXPECT_EQ(1, asked_count) << "round " << round << ": a killed changer leaves the set to repair";
        }
        repairs_seen += asked_count;
        if (pending) {
            // The change under way is wholly done or wholly not done.
            model[pending->nr] = present(pending->nr);
        }
        ASSERT_EQ("", isam_check_index(fno)) << "round " << round;
        std::vector<int> live;
        for (const auto& [nr, there] : model)
            if (there)
                live.push_back(nr);
        EXPECT_EQ(static_cast<int>(live.size()), call('A').result) << "round " << round;

        // Both keys walked from their start: each entry leads to the record
        // it was made from, in key order, and each key holds exactly the
        // records the reports say are there.
        for (int key = 1; key <= 2; ++key) {
            std::vector<int> seen;
            std::string last;
            o = call('G', key, 0, 0, 0, collated("", key == 1 ? 5 : 10).c_str());
            while (o.code == 0) {
                const int nr = std::atoi(rec.substr(static_cast<std::size_t>(GetParam().nr_at), 5).c_str());
                EXPECT_EQ(record_of(nr, GetParam()), rec.substr(0, 15 + GetParam().dbase));
                const std::string k = key == 1 ? key1_of(nr) : collated(name_of(nr), 10);
                EXPECT_LE(last, k) << "key " << key << " out of order";
                last = k;
                seen.push_back(nr);
                o = call('N', key);
            }
            EXPECT_EQ(1051, o.code) << o.sub;
            std::sort(seen.begin(), seen.end());
            EXPECT_EQ(live, seen) << "round " << round << " key " << key;
        }
        ASSERT_EQ(0, call('K').code);
    }
    EXPECT_GT(repairs_seen, rounds / kills_in_changes_divisor) << "most kills must fall among the changes";
    EXPECT_GT(next_nr, 200) << "the children must get far enough to grow the tree";
}

INSTANTIATE_TEST_SUITE_P(layouts, crash, ::testing::Values(dbase_layout, own_layout),
                         [](const ::testing::TestParamInfo<layout>& info) {
                             return info.param.dbase ? std::string("dbase") : std::string("own");
                         });

} // namespace
