// A program that cannot map a shared set (a workstation on the kernel's NFS
// or SMB client) changes it through read and write calls under the locks and
// raises none of the change counters. While it has the set open for changes,
// the programs that map it read under their locks too; once it has gone (or
// an open alone finds it died), they read without locks again.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "db/isam_command.h"
#include "db/isam_commands.h"
#include "db/isam_optimistic.h"
#include "db/isam_state.h"
#include "plat/file_map.h"
#include "tests/db/isam_set_exercise.h"
#include "tests/db/process_events.h"
#include "tests/support/temp_dir.h"

using namespace isam_test;

namespace {

constexpr int fno = 46;

class unmapped_changer : public ::testing::Test {
public:
    void SetUp() override
    {
        name = dir.file("NETZ");
        files.name = name;
        files.desc = exercise_desc;
        make_exercise_set(fno, name, 30);
        two_field_table(fno);
    }
    void TearDown() override
    {
        if (wolm::isam_files[fno].name[0] != '\0')
            files.call(fno, 'K');
    }
    // The workstation, in a process of its own that takes every file as
    // lying on a network file system: opens the set for changes, says so,
    // and on 'w' rewrites NR 4 ('q' closes the set, 'k' dies with it open).
    void start_workstation()
    {
        ASSERT_EQ(0, pipe(orders));
        ASSERT_EQ(0, pipe(answers));
        other = fork();
        ASSERT_GE(other, 0);
        if (other == 0) {
            plat::file_sharing_taken_as_locked(true);
            wolm::isam_reset_file(fno);
            if (files.open(fno).code != 0)
                _exit(2);
            if (plat::file_mapped(wolm::isam_files[fno].index_handle))
                _exit(3);
            send_byte(answers[1]);
            for (char order = 0; read(orders[0], &order, 1) == 1;) {
                if (order == 'w') {
                    std::string renamed = spread_name(4, 6);
                    renamed[0] = 'X';
                    char record[32];
                    std::snprintf(record, sizeof record, " %5d%-10s", 4, renamed.c_str());
                    const std::string keys = number_key(4, 5) + "|" + collated(renamed, 10);
                    if (files.call(fno, 'R', 0, 0, 0, 1, exercise_keys(4).c_str(), keys.c_str(), record).code != 0)
                        _exit(5);
                }
                if (order == 'k')
                    ::kill(::getpid(), SIGKILL);
                if (order == 'q')
                    _exit(files.call(fno, 'K').code == 0 ? 0 : 6);
                send_byte(answers[1]);
            }
            _exit(7);
        }
        ASSERT_TRUE(wait_byte(answers[0])) << "the workstation opened the set";
    }
    void order(char c)
    {
        const ssize_t put = write(orders[1], &c, 1);
        ASSERT_EQ(1, put);
    }
    int end_workstation()
    {
        close(orders[1]);
        close(answers[0]);
        close(answers[1]);
        close(orders[0]);
        int status = 0;
        waitpid(other, &status, 0);
        other = -1;
        return status;
    }
    // Reads NR 4 by key 1: true when the read went without locks.
    bool read_without_locks()
    {
        const wolm::isam_read_counts before = wolm::isam_reads;
        EXPECT_EQ(0, files.call(fno, 'S', 1, 0, 0, 0, number_key(4, 5).c_str()).code);
        return wolm::isam_reads.kept == before.kept + 1;
    }

    test_support::TempDir dir;
    engine_files files;
    std::string name;
    int orders[2] = {-1, -1};
    int answers[2] = {-1, -1};
    pid_t other = -1;
};

TEST_F(unmapped_changer, mapped_programs_read_under_locks_while_it_has_the_set_open)
{
    ASSERT_EQ(0, files.open(fno).code);
    ASSERT_TRUE(plat::file_mapped(wolm::isam_files[fno].index_handle));
    EXPECT_TRUE(read_without_locks()) << "alone on the set";
    start_workstation();
    EXPECT_FALSE(read_without_locks()) << "the workstation raises no counters";
    order('w');
    ASSERT_TRUE(wait_byte(answers[0]));
    EXPECT_FALSE(read_without_locks());
    EXPECT_EQ('X', files.rec[6]) << "its change is read";
    order('q');
    EXPECT_EQ(0, WEXITSTATUS(end_workstation()));
    EXPECT_TRUE(read_without_locks()) << "the workstation has gone";
}

TEST_F(unmapped_changer, one_that_died_keeps_reads_under_locks_until_an_open_alone)
{
    ASSERT_EQ(0, files.open(fno).code);
    start_workstation();
    order('k');
    ASSERT_TRUE(WIFSIGNALED(end_workstation()));
    EXPECT_FALSE(read_without_locks()) << "nothing says it has gone";
    ASSERT_EQ(0, files.call(fno, 'K').code);
    ASSERT_EQ(0, files.open(fno).code) << "alone on the set";
    EXPECT_TRUE(read_without_locks());
}

} // namespace
