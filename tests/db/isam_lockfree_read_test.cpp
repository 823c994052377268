// Reads of a shared set without locks: a read that a change of another
// program disturbed runs again under the locks and answers from the set as
// it then stands; while a program that died left a record held, reads take
// the locks, until an open with no other program on the set puts the
// counters level; and a walk along a key beside a program that changes it
// gives what the engine promises: every record whose key does not change
// during the walk is seen exactly once, in key order, and no record is
// handed out that disagrees with its key.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "db/isam_command.h"
#include "db/isam_commands.h"
#include "db/isam_hooks.h"
#include "db/isam_integrity.h"
#include "db/isam_optimistic.h"
#include "db/isam_state.h"
#include "tests/db/process_events.h"
#include "tests/db/isam_set_exercise.h"
#include "tests/support/temp_dir.h"

using namespace isam_test;

namespace {

constexpr int fno = 44;
constexpr int other_fno = 45;  // this process as a second program on the set

using isam_test::send_byte;
using isam_test::wait_byte;

class lockfree_reads : public ::testing::Test {
public:
    void SetUp() override
    {
        name = dir.file("FREI");
        files.name = name;
        files.desc = exercise_desc;
        make_exercise_set(fno, name, 60);
        two_field_table(fno);
    }
    void TearDown() override
    {
        wolm::isam_set_read_run_hook(nullptr);
        wolm::isam_set_change_step_hook(nullptr);
        wolm::isam_set_wait_hook(nullptr);
        for (int f : {fno, other_fno})
            if (wolm::isam_files[f].name[0] != '\0')
                files.call(f, 'K');
    }
    int nr_read() const { return std::stoi(rec.substr(1, 5)); }
    // A second program on the set, in a process of its own, that does what
    // it is told: 'd' deletes NR 5, 'h' reads NR 4 for an update and dies
    // holding it, 'r' renames NR 4 and stops with its record written and
    // its entries not yet moved (answered there) until the next order; 'q'
    // closes the set. Each order is answered once done.
    void start_other()
    {
        ASSERT_EQ(0, pipe(orders));
        ASSERT_EQ(0, pipe(answers));
        other = fork();
        ASSERT_GE(other, 0);
        if (other == 0) {
            wolm::isam_reset_file(fno);
            if (files.open(fno).code != 0)
                _exit(2);
            send_byte(answers[1]);
            for (char order = 0; read(orders[0], &order, 1) == 1;) {
                if (order == 'd' && files.call(fno, 'D', 0, 0, 0, 1, nullptr, exercise_keys(5).c_str()).code != 0)
                    _exit(3);
                if (order == 'h') {
                    wolm::isam_update_read[fno] = 1;
                    if (files.call(fno, 'S', 1, 0, 2, 0, number_key(4, 5).c_str()).code != 0)
                        _exit(4);
                    ::kill(::getpid(), SIGKILL);
                }
                if (order == 'r') {
                    static int* pipes[2];
                    pipes[0] = orders;
                    pipes[1] = answers;
                    wolm::isam_set_change_step_hook([](char letter, int step) {
                        if (letter != 'R' || step != 0)
                            return;
                        send_byte(pipes[1][1]);
                        char go = 0;
                        if (read(pipes[0][0], &go, 1) != 1)
                            _exit(7);
                    });
                    const std::string moved = number_key(4, 5) + "|" + collated("UMBENANNT", 10);
                    char renamed[32];
                    std::snprintf(renamed, sizeof renamed, " %5d%-10s", 4, "UMBENANNT");
                    if (files.call(fno, 'R', 0, 0, 0, 1, exercise_keys(4).c_str(), moved.c_str(), renamed).code != 0)
                        _exit(8);
                    wolm::isam_set_change_step_hook(nullptr);
                }
                if (order == 'q')
                    _exit(files.call(fno, 'K').code == 0 ? 0 : 5);
                send_byte(answers[1]);
            }
            _exit(6);
        }
        ASSERT_TRUE(wait_byte(answers[0])) << "the other program opened the set";
    }
    void order(char c)
    {
        const ssize_t put = write(orders[1], &c, 1);
        ASSERT_EQ(1, put);
    }
    int end_other()
    {
        int status = 0;
        waitpid(other, &status, 0);
        other = -1;
        return status;
    }

    test_support::TempDir dir;
    engine_files files;
    std::string& rec = files.rec;
    std::string name;
    int orders[2] = {-1, -1};
    int answers[2] = {-1, -1};
    pid_t other = -1;
};

lockfree_reads* running = nullptr;
bool released = false;

// The other program's rename, stopped half way, goes on; returns when done.
void rename_goes_on()
{
    released = true;
    running->order('c');
    ASSERT_TRUE(wait_byte(running->answers[0])) << "the rename is done";
}

TEST_F(lockfree_reads, a_read_disturbed_by_another_programs_change_runs_again_under_the_locks)
{
    ASSERT_EQ(0, files.open(fno).code);
    start_other();
    const wolm::isam_read_counts before = wolm::isam_reads;
    outcome o = files.call(fno, 'G', 1, 0, 0, 0, number_key(4, 5).c_str());
    ASSERT_EQ(0, o.code);
    EXPECT_EQ(4, nr_read());
    EXPECT_EQ(before.kept + 1, wolm::isam_reads.kept) << "nothing disturbed the START: kept without locks";
    // The next READ-NEXT finds NR 5; before it is checked, the other
    // program deletes NR 5.
    running = this;
    wolm::isam_set_read_run_hook([] {
        wolm::isam_set_read_run_hook(nullptr);
        running->order('d');
        ASSERT_TRUE(wait_byte(running->answers[0]));
    });
    o = files.call(fno, 'N', 1);
    ASSERT_EQ(0, o.code) << o.code << "/" << o.sub;
    EXPECT_EQ(7, nr_read()) << "NR 5 is gone and NR 6 was deleted before";
    EXPECT_EQ(before.repeated + 1, wolm::isam_reads.repeated);
    o = files.call(fno, 'P', 1);
    ASSERT_EQ(0, o.code);
    EXPECT_EQ(4, nr_read()) << "READ-PREVIOUS from there";
    order('q');
    EXPECT_EQ(0, WEXITSTATUS(end_other()));
}

// A rename writes the record first and moves its entries after: in between
// the entry of the old name leads to a record with the new one, behind a
// leaf that has not changed yet. A read meeting that is no damage: it waits
// for the record, which the renaming program holds until its entries have
// moved, and answers from the set as it then stands.
TEST_F(lockfree_reads, a_read_beside_a_rename_half_done_waits_for_it_and_finds_no_damage)
{
    ASSERT_EQ(0, files.open(fno).code);
    start_other();
    order('r');
    ASSERT_TRUE(wait_byte(answers[0])) << "the record is written, its entries not yet moved";
    running = this;
    released = false;
    // The read's first pause lets the rename go on and ends when it is done.
    wolm::isam_set_wait_hook([](int) {
        if (!released)
            rename_goes_on();
    });
    const outcome o = files.call(fno, 'S', 2, 0, 0, 0, collated(spread_name(4, 6), 10).c_str());
    wolm::isam_set_wait_hook(nullptr);
    EXPECT_TRUE(released) << "the read waited for the record";
    if (!released)
        rename_goes_on();
    EXPECT_EQ(1051, o.code) << o.code << "/" << o.sub << ": the old name is gone, no damage";
    const outcome renamed = files.call(fno, 'S', 2, 0, 0, 0, collated("UMBENANNT", 10).c_str());
    EXPECT_EQ(0, renamed.code);
    EXPECT_EQ(4, nr_read());
    order('q');
    EXPECT_EQ(0, WEXITSTATUS(end_other()));
    EXPECT_EQ("", wolm::isam_check_set(fno));
}

TEST_F(lockfree_reads, a_record_held_by_a_program_that_died_keeps_reads_under_the_locks_until_a_lone_open)
{
    ASSERT_EQ(0, files.open(fno).code);
    start_other();
    order('h');
    const int status = end_other();
    ASSERT_TRUE(WIFSIGNALED(status)) << "the other program died holding NR 4";
    wolm::isam_read_counts before = wolm::isam_reads;
    ASSERT_EQ(0, files.call(fno, 'S', 1, 0, 0, 0, number_key(4, 5).c_str()).code) << "no program holds it any more";
    EXPECT_EQ(before.kept, wolm::isam_reads.kept);
    EXPECT_EQ(before.locked + 1, wolm::isam_reads.locked) << "the counters still say a record is held";
    // A second open while this one holds the set leaves the counters alone.
    ASSERT_EQ(0, files.open(other_fno).code);
    ASSERT_EQ(0, files.call(other_fno, 'K').code);
    ASSERT_EQ(0, files.call(fno, 'K').code);
    ASSERT_EQ(0, files.open(fno).code) << "alone on the set";
    before = wolm::isam_reads;
    ASSERT_EQ(0, files.call(fno, 'S', 1, 0, 0, 0, number_key(4, 5).c_str()).code);
    EXPECT_EQ(before.kept + 1, wolm::isam_reads.kept) << "the counters were put level";
}

// The writer inserts and deletes records of odd numbers and moves the names
// of some even ones (every tenth number) back and forth. A walk promises
// that every record whose key does not change during it is seen exactly
// once, in key order: under key 1 (NR) every even record, under key 2
// (NAME) the even records that are never renamed. A renamed record may be
// met at its old name, at its new one, at both or at neither, and records
// inserted or deleted meanwhile may be met or not; whatever is met comes in
// key order. Which reads meet a change running is the machines' business
// (the first test above makes one meet it for sure); every answer must hold
// either way, and no step may call the sound set damaged.
TEST_F(lockfree_reads, walks_beside_a_changing_program_keep_order_and_skip_no_record)
{
    constexpr int stable = 300;
    auto renamed = [](int nr) { return nr % 10 == 0; };
    ASSERT_EQ(0, files.call(fno, 'O', 0, 1, 2, 0, name.c_str(), exercise_desc).code);
    auto record_of = [](int nr, const std::string& n) {
        char r[32];
        std::snprintf(r, sizeof r, " %5d%-10s", nr, n.c_str());
        return std::string(r);
    };
    // A fresh set of the stable records (the set made for every test holds others).
    for (int nr = 1; nr <= 60; ++nr)
        files.call(fno, 'D', 0, 0, 0, 1, nullptr, exercise_keys(nr).c_str());
    for (int n = 0; n < stable; ++n)
        ASSERT_EQ(0, files.call(fno, 'I', 0, 0, 0, 1, nullptr, exercise_keys(2 * n).c_str(),
                          exercise_record(2 * n).c_str()).code);
    int go[2], stop[2], busy[2];
    ASSERT_EQ(0, pipe(go));
    ASSERT_EQ(0, pipe(stop));
    ASSERT_EQ(0, pipe(busy));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        wolm::isam_reset_file(fno);
        if (files.open(fno).code != 0)
            _exit(2);
        wait_byte(go[0]);
        std::mt19937 gen(11);
        int failures = 0;
        for (int round = 0; round < 1000; ++round) {
            if (isam_test::byte_waiting(stop[0]))
                break;
            std::vector<int> odd;
            for (int n = 0; n < stable; ++n)
                if (gen() % 3 == 0)
                    odd.push_back(2 * n + 1);
            for (int nr : odd)
                failures += files.call(fno, 'I', 0, 0, 0, 1, nullptr, exercise_keys(nr).c_str(),
                                 exercise_record(nr).c_str()).code != 0;
            // An even record renamed and back: its key 2 entry moves twice.
            const int even = 10 * static_cast<int>(gen() % (stable / 5));
            const std::string moved = number_key(even, 5) + "|" + collated("ZZ" + spread_name(even, 6), 10);
            failures += files.call(fno, 'R', 0, 0, 0, 1, exercise_keys(even).c_str(), moved.c_str(),
                             record_of(even, "ZZ" + spread_name(even, 6)).c_str()).code != 0;
            failures += files.call(fno, 'R', 0, 0, 0, 1, moved.c_str(), exercise_keys(even).c_str(),
                             exercise_record(even).c_str()).code != 0;
            if (round == 0)
                send_byte(busy[1]);  // the walks start while records come and go
            for (int nr : odd)
                failures += files.call(fno, 'D', 0, 0, 0, 1, nullptr, exercise_keys(nr).c_str()).code != 0;
        }
        _exit(failures == 0 && files.call(fno, 'K').code == 0 ? 0 : 1);
    }
    send_byte(go[1]);
    ASSERT_TRUE(wait_byte(busy[0]));
    const wolm::isam_read_counts before = wolm::isam_reads;
    int passes = 0;
    int passes_with_changes = 0;
    while (passes < 8 || (passes_with_changes < 2 && passes < 400)) {
        const int key = passes % 4 < 2 ? 1 : 2;
        const bool forward = passes % 2 == 0;
        const int width = key == 1 ? 5 : 10;
        outcome o = files.call(fno, 'G', key, 0, 0, 0,
                         std::string(static_cast<std::size_t>(width), forward ? ' ' : '\xFF').c_str());
        std::vector<std::pair<std::string, int>> seen;  // key as built from the record, NR
        if (forward && o.code == 0)
            seen.emplace_back(exercise_key_of(key, rec.substr(0, 16), static_cast<uint32_t>(o.result)), nr_read());
        for (;;) {
            o = files.call(fno, forward ? 'N' : 'P', key);
            if (o.code != 0)
                break;
            seen.emplace_back(exercise_key_of(key, rec.substr(0, 16), static_cast<uint32_t>(o.result)), nr_read());
        }
        ASSERT_EQ(1051, o.code) << o.code << "/" << o.sub << ": false damage, every step is an answer of 0/0 until the end";
        if (!forward)
            std::reverse(seen.begin(), seen.end());
        std::vector<int> kept;  // the records whose key stayed as it was
        for (std::size_t i = 0; i < seen.size(); ++i) {
            ASSERT_TRUE(i == 0 || seen[i - 1].first < seen[i].first)
                << "guarantee broken: out of key order at NR " << seen[i].second;
            const int nr = seen[i].second;
            if (nr % 2 == 0 && (key == 1 || !renamed(nr)))
                kept.push_back(nr);
        }
        std::vector<int> expected;
        for (int n = 0; n < stable; ++n)
            if (key == 1 || !renamed(2 * n))
                expected.push_back(2 * n);
        std::sort(kept.begin(), kept.end());
        ASSERT_EQ(expected, kept) << "guarantee broken: a record whose key stayed was skipped or seen twice (key "
                                  << key << (forward ? ", forward)" : ", backward)");
        passes_with_changes += static_cast<int>(seen.size()) > stable;
        ++passes;
    }
    send_byte(stop[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every change of the writer succeeded";
    EXPECT_GT(passes_with_changes, 1) << "the walks ran while the other program changed the set";
    EXPECT_GT(wolm::isam_reads.kept, before.kept) << "reads went without locks";
    EXPECT_EQ("", wolm::isam_check_set(fno));
}

} // namespace
