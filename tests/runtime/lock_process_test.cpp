// Record locks between real processes: a forked child holds or tries records
// of the same file, steered through two pipes, one command byte at a time.
#include "runtime/lock_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "plat/file.h"
#include "runtime/wait_hook.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int32_t record_length = 100;

// The pauses of a lock wait, taken instead of sleeping.
std::vector<int> waits_;
void count_wait(int ms)
{
    waits_.push_back(ms);
}

// A child process working on its own handle of the file. It answers every
// command with one byte: the result of the step plus '0' (so 0 -> '0',
// -1 -> '/', -2 -> '.').
class Child {
public:
    // Commands, each with a record number: 'L' lock the record with entry,
    // 'O' try the record once,
    // 'R' release all locks of the handle, 'C' close the handle,
    // 'D' open and close a second handle of the file, 'Q' quit.
    explicit Child(const std::string& path)
    {
        if (::pipe(to_child_) != 0 || ::pipe(from_child_) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0)
            ::_exit(serve(path));
        ::close(to_child_[0]);
        ::close(from_child_[1]);
    }

    ~Child()
    {
        if (pid_ > 0) {
            ask('Q');
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        ::close(to_child_[1]);
        ::close(from_child_[0]);
    }

    bool started() const { return pid_ > 0; }

    // Sends the command and returns the child's answer (a result), or 99
    // when the child is gone.
    int ask(char command, int record = 2)
    {
        char message[2] = {command, static_cast<char>(record)};
        char answer = 0;
        if (::write(to_child_[1], message, 2) != 2 || ::read(from_child_[0], &answer, 1) != 1)
            return 99;
        return answer - '0';
    }

private:
    int serve(const std::string& path)
    {
        ::close(to_child_[1]);
        ::close(from_child_[0]);
        wolm::lock_table_init(100);
        int h = plat::file_open(path, plat::open_read | plat::open_write);
        char message[2] = {};
        while (::read(to_child_[0], message, 2) == 2) {
            char command = message[0];
            int32_t record = message[1];
            int result = 0;
            switch (command) {
            case 'L': result = wolm::__lock_record(h, 0, record, record_length, 1); break;
            case 'O': result = wolm::__lock_record_once(h, 0, record, record_length, 1); break;
            case 'R': result = wolm::__lock_release_all(h) == 1 ? 0 : 1; break;
            case 'C': result = plat::file_close(h); break;
            case 'D': {
                int second = plat::file_open(path, plat::open_read);
                result = second >= 0 ? plat::file_close(second) : 1;
                break;
            }
            case 'Q': break;
            default: result = 9;
            }
            char answer = static_cast<char>('0' + result);
            if (::write(from_child_[1], &answer, 1) != 1 || command == 'Q')
                break;
        }
        return 0;
    }

    int to_child_[2] = {-1, -1};
    int from_child_[2] = {-1, -1};
    pid_t pid_ = -1;
};

class LockProcesses : public ::testing::Test {
protected:
    void SetUp() override
    {
        wolm::lock_table_init(100);
        path_ = dir_.file("shared.dat");
        h_ = plat::file_open(path_, plat::open_read | plat::open_write | plat::open_create);
        ASSERT_GE(h_, 0);
        // A short wait limit keeps the tests fast: 20 waits of 5 ms.
        wolm::lock_wait = wolm::lock_wait_t{};
        wolm::lock_wait.seconds = 1;
        wolm::lock_wait.interval_ms = 5;
        wolm::lock_wait.tries_per_second = 20;
    }

    void TearDown() override
    {
        wolm::__lock_release_all(h_);
        plat::file_close(h_);
        wolm::lock_wait = wolm::lock_wait_t{};
    }

    test_support::TempDir dir_;
    std::string path_;
    int h_ = -1;
};

TEST_F(LockProcesses, RecordHeldByAnotherProcessIsGivenUpAfterTheWait)
{
    Child child(path_);
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.ask('L'), 0);

    // The waits are counted, not timed: the full wait is its 20 pauses of
    // 5 ms, the single try none.
    waits_.clear();
    wolm::wait_fn previous = wolm::sys_set_wait(count_wait);
    EXPECT_EQ(wolm::__lock_record(h_, 0, 2, record_length, 1), -2);
    EXPECT_EQ(waits_, std::vector<int>(20, 5));

    waits_.clear();
    EXPECT_EQ(wolm::__lock_record_once(h_, 0, 2, record_length, 1), -1);
    EXPECT_TRUE(waits_.empty());
    wolm::sys_set_wait(previous);

    // The neighbours of the held record are free.
    EXPECT_EQ(wolm::__lock_record_once(h_, 0, 1, record_length, 1), 0);
    EXPECT_EQ(wolm::__lock_record_once(h_, 0, 3, record_length, 1), 0);

    // Released by the other process: now it is ours, and the other one is refused.
    ASSERT_EQ(child.ask('R'), 0);
    EXPECT_EQ(wolm::__lock_record(h_, 0, 2, record_length, 1), 0);
    EXPECT_EQ(child.ask('O'), -1);
}

TEST_F(LockProcesses, ReLockByTheHolderSucceedsWhileOthersAreRefused)
{
    ASSERT_EQ(wolm::__lock_record(h_, 0, 2, record_length, 1), 0);
    Child child(path_);
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.ask('O'), -1);
    EXPECT_EQ(wolm::__lock_record(h_, 0, 2, record_length, 1), 0);
    EXPECT_EQ(wolm::__lock_record_once(h_, 0, 2, record_length, 0), 0);
    EXPECT_EQ(child.ask('L'), -2);

    wolm::__lock_release(h_, 2, 0);
    EXPECT_EQ(child.ask('O'), 0);
}

TEST_F(LockProcesses, ClosingTheHandleReleasesItsLocks)
{
    Child child(path_);
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.ask('L'), 0);
    EXPECT_EQ(wolm::__lock_record_once(h_, 0, 2, record_length, 1), -1);
    ASSERT_EQ(child.ask('C'), 0);  // the child lives on without its handle
    EXPECT_EQ(wolm::__lock_record_once(h_, 0, 2, record_length, 1), 0);
}

// Closing another descriptor of the same file must not drop a lock, as a
// process-wide lock would be dropped.
TEST_F(LockProcesses, LockSurvivesAnotherDescriptorOfTheFileBeingClosed)
{
    Child child(path_);
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.ask('L'), 0);
    ASSERT_EQ(child.ask('D'), 0);
    EXPECT_EQ(wolm::__lock_record_once(h_, 0, 2, record_length, 1), -1);

    // The same in this process: our lock outlives a second handle's close.
    ASSERT_EQ(wolm::__lock_record(h_, 0, 5, record_length, 1), 0);
    int second = plat::file_open(path_, plat::open_read | plat::open_write);
    ASSERT_GE(second, 0);
    plat::file_close(second);
    EXPECT_EQ(child.ask('O', 5), -1);
    wolm::__lock_release(h_, 5, 0);
    EXPECT_EQ(child.ask('O', 5), 0);
}

} // namespace
