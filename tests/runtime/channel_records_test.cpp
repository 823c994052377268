// Record I/O at computed positions, plain and under record locks.
#include "runtime/channel_records.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "plat/file.h"
#include "runtime/channel_handles.h"
#include "runtime/lock_table.h"
#include "runtime/status_pair.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace wolm;

class ChannelRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lock_table_init(100);
        saved_wait = lock_wait;
        lock_wait.seconds = 1;  // two quick tries instead of five seconds
        lock_wait.tries_per_second = 2;
        lock_wait.interval_ms = 1;
        path = dir.file("records.dat");
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 300; ++i)
            out << static_cast<char>('0' + i / 100);  // 100 x '0', 100 x '1', 100 x '2'
        out.close();
        handle = __ch_open_file(0, path.c_str(), 'r', 0, 1);
        ASSERT_GE(handle, 0);
    }
    void TearDown() override
    {
        __ch_close_fd(handle);
        lock_wait = saved_wait;
    }

    test_support::TempDir dir;
    std::string path;
    int handle = -1;
    lock_wait_t saved_wait;
};

TEST_F(ChannelRecordTest, RecordsLieAtTheirComputedPositions)
{
    char buffer[100];
    ASSERT_EQ(__ch_read_record(handle, 3, 100, buffer), 0);  // bytes 200..299
    EXPECT_EQ(std::string(buffer, 100), std::string(100, '2'));
    EXPECT_EQ(plat::file_seek(handle, 0, plat::seek_current), 300);

    ASSERT_EQ(__ch_read_record_at(handle, 50, 2, 20, buffer), 0);  // 50 + 20 = 70..89
    EXPECT_EQ(std::string(buffer, 20), std::string(20, '0'));
    ASSERT_EQ(__ch_read_at(handle, 100, 95, 10, buffer), 0);  // 195..204
    EXPECT_EQ(std::string(buffer, 10), "1111122222");

    ASSERT_EQ(__ch_write_record(handle, 2, 4, "ABCD"), 0);  // 4..7
    ASSERT_EQ(__ch_write_record_at(handle, 10, 1, 2, "EF"), 0);  // 10..11
    ASSERT_EQ(__ch_write_at(handle, 0, 298, 2, "GH"), 0);
    ASSERT_EQ(__ch_read_at(handle, 0, 0, 12, buffer), 0);
    EXPECT_EQ(std::string(buffer, 12), "0000ABCD00EF");
    ASSERT_EQ(__ch_read_at(handle, 0, 296, 4, buffer), 0);
    EXPECT_EQ(std::string(buffer, 4), "22GH");

    EXPECT_EQ(__ch_read_record(handle, 0, 100, buffer), -1);  // before the start of the file
    EXPECT_EQ(__ch_write_record(-1, 1, 4, "ABCD"), -1);
    EXPECT_EQ(last_errno, EBADF);
}

// A missing record must not read as a blank one: the buffer is padded with
// blanks and the read reports that the record lies beyond the end.
TEST_F(ChannelRecordTest, ReadBeyondTheEndIsReported)
{
    char buffer[100];
    std::fill(buffer, buffer + 100, 'x');
    EXPECT_EQ(__ch_read_record(handle, 4, 100, buffer), ch_read_past_end);  // 300..399: nothing there
    EXPECT_EQ(std::string(buffer, 100), std::string(100, ' '));
    EXPECT_EQ(__ch_read_at(handle, 0, 290, 20, buffer), ch_read_past_end);  // 10 bytes there
    EXPECT_EQ(std::string(buffer, 20), std::string(10, '2') + std::string(10, ' '));
}

TEST_F(ChannelRecordTest, LockedRecordsRefuseAnotherHandle)
{
    int other = __ch_open_file(0, path.c_str(), 'r', 0, 1);
    ASSERT_GE(other, 0);
    char buffer[100];
    ASSERT_EQ(__ch_read_locked(handle, 0, 2, 100, buffer), 0);
    EXPECT_EQ(std::string(buffer, 100), std::string(100, '1'));
    EXPECT_EQ(lock_table.high_water, 0);
    EXPECT_EQ(__ch_read_locked(handle, 0, 2, 100, buffer), 0);  // held already: no second entry
    EXPECT_EQ(lock_table.high_water, 0);

    EXPECT_EQ(__ch_read_locked(other, 0, 2, 100, buffer), -2);  // locked by the first handle
    EXPECT_EQ(__ch_write_locked(other, 0, 2, 100, std::string(100, 'z').c_str()), -2);
    EXPECT_EQ(__ch_write_locked(other, 0, 3, 100, std::string(100, 'z').c_str()), 0);  // another record

    // Closing the first handle releases its locks with it.
    ASSERT_EQ(__ch_close_fd(handle), 0);
    EXPECT_EQ(__ch_read_locked(other, 0, 2, 100, buffer), 0);
    handle = other;
}

TEST_F(ChannelRecordTest, FileLockTakesTheFirstByte)
{
    int other = __ch_open_file(0, path.c_str(), 'r', 0, 1);
    ASSERT_GE(other, 0);
    EXPECT_EQ(__ch_lock_file(handle, 1), 0);
    EXPECT_EQ(__ch_lock_file(other, 1), -1);
    char buffer[1];
    EXPECT_EQ(__ch_read_locked(other, 0, 1, 1, buffer), -2);
    EXPECT_EQ(__ch_read_locked(other, 0, 2, 1, buffer), 0);  // the second byte is free
    EXPECT_EQ(__ch_lock_file(handle, 0), 1);
    EXPECT_EQ(__ch_lock_file(other, 1), 0);
    __ch_close_fd(other);
}

} // namespace
