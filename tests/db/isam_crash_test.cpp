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
#include "tests/db/isam_call.h"
#include "tests/support/temp_dir.h"

using namespace wolm;

namespace {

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

std::string name_of(int nr)
{
    return isam_test::spread_name(nr, 6);
}

std::string record_of(int nr, const layout& l)
{
    char buf[32];
    // Own-layout keys are the record's bytes, so NR is kept with its zeros
    // there; dBASE keys hold a number field's digits that way anyway.
    std::snprintf(buf, sizeof buf, l.dbase ? " %5d%-10s" : "%05d%-10s", nr, name_of(nr).c_str());
    return buf;
}

using isam_test::collated;

std::string key1_of(int nr)
{
    return isam_test::number_key(nr, 5);
}

std::string keys_of(int nr)
{
    return key1_of(nr) + "|" + collated(name_of(nr), 10);
}

// The children's reports after a kill: each change reported done goes into
// the model (and the next number past it); the change announced last and
// not reported done is returned as pending (null when none).
const report* take_reports(const std::vector<report>& reports, std::map<int, bool>* model, int* next_nr)
{
    const report* pending = nullptr;
    for (const report& x : reports) {
        if (x.phase == '?') {
            pending = &x;
            continue;
        }
        if (!pending || pending->op != x.op || pending->nr != x.nr)
            ADD_FAILURE() << "a change reported done that was not announced";
        pending = nullptr;
        (*model)[x.nr] = x.op == 'I';
        if (x.op == 'I')
            *next_nr = x.nr + 1;
    }
    if (pending && pending->op == 'I')
        *next_nr = pending->nr + 1;
    return pending;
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

    // Starts a changing child and kills it once it has announced its
    // changes-th change and the scatter has passed (a moment within that
    // change, or just before or after it); returns everything it reported.
    // The kill follows the child's own progress, not the clock: on a busy
    // machine the child gets as far as on an idle one.
    std::vector<report> run_and_kill(int sharing, int first_nr, unsigned seed, int changes,
                                     std::chrono::microseconds scatter, bool* killed)
    {
        std::vector<report> reports;
        int fds[2];
        if (pipe(fds) != 0)
            return reports;
        pid_t pid = fork();
        if (pid == 0) {
            ::close(fds[0]);
            child_run(fds[1], sharing, first_nr, seed);
        }
        ::close(fds[1]);
        report r{};
        for (int announced = 0; announced < changes && ::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);) {
            reports.push_back(r);
            announced += r.phase == '?';
        }
        std::this_thread::sleep_for(scatter);
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        *killed = WIFSIGNALED(status);
        while (::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r))
            reports.push_back(r);
        ::close(fds[0]);
        return reports;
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
    // Every fourth kill falls about the child's first change, before or
    // after the definition file records that the set is being changed; the
    // others after up to 60 changes, so each of those children has changed
    // the set (a repair follows) and together they grow the tree.
    constexpr int rounds = 24, repairs_wanted = 8;
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        const int sharing = round % 3 == 2 ? 0 : 1;
        const unsigned child_seed = gen();
        const bool early = round % 4 == 3;
        const int changes = early ? 1 : 2 + static_cast<int>(gen() % 60);
        const auto scatter = std::chrono::microseconds(gen() % 300);
        bool killed = false;
        const std::vector<report> reports = run_and_kill(sharing, next_nr, child_seed, changes, scatter, &killed);
        ASSERT_TRUE(killed) << "the child stopped by itself";
        const bool changed = std::any_of(reports.begin(), reports.end(), [](const report& x) { return x.phase == '!'; });
        const report* pending = take_reports(reports, &model, &next_nr);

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
    EXPECT_GE(repairs_seen, repairs_wanted) << "many kills must fall among the changes";
    EXPECT_GT(next_nr, 200) << "the children must get far enough to grow the tree";
}

// A reader keeps the set open while writers are killed in the middle of
// their changes. The reader counted itself in no update counter, so the
// dead writer's raise is never taken for a running program's: the next open
// either checks the set and finds index and records in agreement (then it
// uses it), or refuses it as damaged while the reader holds it and repairs
// it at the first open after the reader has gone. Never is a damaged set
// used.
TEST_P(crash, a_reader_holding_the_set_never_hides_a_killed_writer)
{
    std::string f = flags;
    ASSERT_EQ(0, call('C', 0, 1, 2, 512, name.c_str(), GetParam().desc, f.c_str()).code);
    ASSERT_EQ(0, call('K').code);

    int to_reader[2] = {-1, -1};
    pid_t reader = -1;
    // A failed assertion leaves the test early: the reader goes with it.
    struct reader_guard {
        pid_t* pid;
        ~reader_guard()
        {
            if (*pid > 0) {
                ::kill(*pid, SIGKILL);
                waitpid(*pid, nullptr, 0);
            }
        }
    } guard{&reader};
    // The reader opens the set, says so, and closes it when told.
    auto start_reader = [&] {
        int ready[2];
        ASSERT_EQ(0, pipe(ready));
        ASSERT_EQ(0, pipe(to_reader));
        reader = fork();
        ASSERT_GE(reader, 0);
        if (reader == 0) {
            isam_reset_file(fno);
            char c = open(1).code == 0 ? 'r' : 'x';
            (void)!::write(ready[1], &c, 1);
            (void)!::read(to_reader[0], &c, 1);
            _exit(call('K').code == 0 ? 0 : 1);
        }
        char c = 0;
        ASSERT_EQ(1, ::read(ready[0], &c, 1));
        ASSERT_EQ('r', c);
        ::close(ready[0]);
        ::close(ready[1]);
    };
    auto stop_reader = [&] {
        char c = 'q';
        (void)!::write(to_reader[1], &c, 1);
        int status = 0;
        waitpid(reader, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ::close(to_reader[0]);
        ::close(to_reader[1]);
        reader = -1;
    };

    std::mt19937 gen(20261215);
    std::map<int, bool> model;
    int next_nr = 1;
    int repaired = 0;
    // At least 16 rounds, and on until a kill has fallen within the writes
    // of a change: each kill comes a moment after an announcement, where
    // the change may not have begun, be under way or be done.
    constexpr int rounds = 16;
    constexpr int most_rounds = 2000;
    int round = 0;
    for (; (round < rounds || repaired == 0) && round < most_rounds && !HasFailure(); ++round) {
        if (reader < 0)
            start_reader();
        const unsigned child_seed = gen();
        const int changes = 1 + static_cast<int>(gen() % 30);
        const auto scatter = std::chrono::microseconds(gen() % 300);
        bool killed = false;
        const std::vector<report> reports = run_and_kill(1, next_nr, child_seed, changes, scatter, &killed);
        const report* pending = take_reports(reports, &model, &next_nr);

        asked_count = 0;
        outcome o = open(1);
        if (o.code == 0) {
            EXPECT_EQ(0, asked_count) << "round " << round << ": nothing is rebuilt under the reader";
        } else {
            EXPECT_EQ(1071, o.code) << "round " << round;
            EXPECT_EQ(912, o.sub) << "round " << round << ": a set that does not check out is refused";
            stop_reader();
            o = open(1);
            ASSERT_EQ(0, o.code) << "round " << round << ": " << o.sub;
            EXPECT_EQ(1, asked_count) << "round " << round << ": the repair once the reader has gone";
            ++repaired;
        }
        if (pending)
            model[pending->nr] = present(pending->nr);
        ASSERT_EQ("", isam_check_set(fno)) << "round " << round;
        int live = 0;
        for (const auto& [nr, there] : model) {
            live += there;
            EXPECT_EQ(there, present(nr)) << "round " << round << " record " << nr;
        }
        EXPECT_EQ(live, call('A').result) << "round " << round;
        ASSERT_EQ(0, call('K').code);
    }
    if (reader >= 0)
        stop_reader();
    EXPECT_GT(repaired, 0) << "no kill fell within a change in " << round << " rounds";
    std::printf("a kill fell within a change after %d rounds\n", round);
}

INSTANTIATE_TEST_SUITE_P(layouts, crash, ::testing::Values(dbase_layout, own_layout),
                         [](const ::testing::TestParamInfo<layout>& info) {
                             return info.param.dbase ? std::string("dbase") : std::string("own");
                         });

} // namespace
