// The lock table within one process. A second handle of the same file plays
// the other program: open-file-description locks are per handle, so it is
// refused whatever the first handle holds.
#include "runtime/lock_table.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "plat/codepage.h"
#include "plat/file.h"
#include "runtime/msg_sink.h"
#include "runtime/status_pair.h"
#include "runtime/wait_hook.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<std::string> messages;
std::vector<int> waits;

// Joins kind and text as "kind:text", so one comparison checks both.
void record_message(int kind, const char* text)
{
    messages.push_back(std::to_string(kind) + ":" + text);
}

// Stands in for the pause, so a full lock wait runs without delay and its length can be read from
// the recorded values.
void count_wait(int ms)
{
    waits.push_back(ms);
}

// The runtime's messages are in code page 850 while this source is UTF-8; without the conversion
// the "Ü" of the overflow message would not match.
std::string error_message(const char* utf8)
{
    return std::to_string(wolm::msg_error) + ":" + plat::utf8_to_cp850(utf8);
}

class LockTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        wolm::lock_table_init(100);
        wolm::lock_wait = wolm::lock_wait_t{};
        messages.clear();
        waits.clear();
        previous_sink_ = wolm::msg_set_sink(record_message);
        previous_wait_ = wolm::sys_set_wait(count_wait);
        path_ = dir_.file("data.dat");
        // Must come before the second open, which does not ask for the file to be created.
        h_ = plat::file_open(path_, plat::open_read | plat::open_write | plat::open_create);
        other_ = plat::file_open(path_, plat::open_read | plat::open_write);
        ASSERT_GE(h_, 0);
        ASSERT_GE(other_, 0);
    }

    void TearDown() override
    {
        // The release has to come before the close: an entry whose handle is already closed gives
        // error messages on release.
        wolm::__lock_release_all(h_);
        plat::file_close(h_);
        plat::file_close(other_);
        wolm::msg_set_sink(previous_sink_);
        wolm::sys_set_wait(previous_wait_);
        wolm::lock_wait = wolm::lock_wait_t{};
    }

    // Whether another handle is refused the byte at offset.
    bool held(int64_t offset)
    {
        // Probes by really taking the byte and giving it back at once. Use it only for bytes that
        // other_ does not hold itself: locks belong to the handle, so the probe would succeed and
        // its unlock would drop that lock. The probe never moves the position of h_.
        int rc = plat::file_lock(other_, offset, 1, plat::lock_exclusive);
        if (rc == 0)
            plat::file_unlock(other_, offset, 1);
        // Only a refusal counts as held; another error reads as not held.
        return rc == -EAGAIN;
    }

    // A seek by 0 from the current position returns the offset without moving it.
    int64_t position() { return plat::file_seek(h_, 0, plat::seek_current); }

    int used_entries()
    {
        int n = 0;
        // Goes through the whole table instead of stopping at high_water, so it also checks
        // entries above that index. A handle of -1 marks a free entry.
        for (const wolm::lock_entry& e : wolm::lock_table.entries)
            n += e.handle != -1;
        return n;
    }

    test_support::TempDir dir_;
    std::string path_;
    int h_ = -1;
    int other_ = -1;
    wolm::msg_sink_fn previous_sink_ = nullptr;
    wolm::wait_fn previous_wait_ = nullptr;
};

TEST_F(LockTable, LocksExactlyTheRecordsBytesAndPositionsThere)
{
    ASSERT_EQ(wolm::__lock_record(h_, 0, 5, 100, 1), 0);
    // Records count from 1: record 5 of 100 bytes starts at (5 - 1) * 100 = 400 and ends at 499.
    // The lock call leaves the file positioned at that start.
    EXPECT_EQ(position(), 400);
    EXPECT_FALSE(held(399));
    EXPECT_TRUE(held(400));
    EXPECT_TRUE(held(499));
    EXPECT_FALSE(held(500));
    const wolm::lock_entry& e = wolm::lock_table.entries[0];
    EXPECT_EQ(e.handle, h_);
    EXPECT_EQ(e.base, 0u);
    EXPECT_EQ(e.record, 5);
    EXPECT_EQ(e.length, 100);
    // high_water is the highest used index, not a count, so one entry gives 0.
    EXPECT_EQ(wolm::lock_table.high_water, 0);

    // A base offset moves the record area: record 1 of 10 bytes behind a
    // 32-byte header is bytes 32..41.
    ASSERT_EQ(wolm::__lock_record(h_, 32, 1, 10, 1), 0);
    EXPECT_EQ(position(), 32);
    EXPECT_FALSE(held(31));
    EXPECT_TRUE(held(32));
    EXPECT_TRUE(held(41));
    EXPECT_FALSE(held(42));

    // Positions beyond 2 GiB are computed in 64 bits.
    ASSERT_EQ(wolm::__lock_record(h_, 0, 3000000, 1000, 0), 0);
    EXPECT_EQ(position(), int64_t{2999999} * 1000);
    EXPECT_TRUE(held(int64_t{2999999} * 1000));
    // Flag 0 made no table entry, so the lock can only be given back from the file position, which
    // the lock call left at the record's start.
    wolm::__unlock(h_, 1000);
    EXPECT_FALSE(held(int64_t{2999999} * 1000));
    ASSERT_EQ(wolm::__lock_record(h_, 3000000000u, 2, 10, 1), 0);
    // 3000000000 + (2 - 1) * 10; the base alone is already beyond the signed 32-bit range.
    EXPECT_EQ(position(), 3000000010);
    EXPECT_TRUE(held(3000000010));
}

TEST_F(LockTable, HeldRecordIsAnsweredFromTheTable)
{
    ASSERT_EQ(wolm::__lock_record(h_, 0, 5, 100, 1), 0);
    // Moves the file away so that the check below shows that an answer from the table still
    // positions at the record.
    plat::file_seek(h_, 0, plat::seek_set);
    // Same handle, record and base; the length is not compared.
    EXPECT_EQ(wolm::__lock_record(h_, 0, 5, 50, 1), 0);
    EXPECT_EQ(wolm::__lock_record_once(h_, 0, 5, 100, 1), 0);
    EXPECT_EQ(position(), 400);
    EXPECT_EQ(used_entries(), 1);
    EXPECT_TRUE(waits.empty());

    // Another handle of the same file is refused even in this process.
    EXPECT_EQ(wolm::__lock_record_once(other_, 0, 5, 100, 1), -1);

    // One release frees it for everybody.
    wolm::__lock_release(h_, 5, 0);
    EXPECT_EQ(used_entries(), 0);
    EXPECT_FALSE(held(400));
}

TEST_F(LockTable, OverflowShowsItsMessageAndKeepsNoLock)
{
    // The limit of 100 is the highest index, so entries 0 to 100 hold 101 records.
    for (int n = 1; n <= 101; ++n)
        ASSERT_EQ(wolm::__lock_record(h_, 0, n, 10, 1), 0) << n;
    EXPECT_EQ(wolm::lock_table.high_water, 100);
    EXPECT_TRUE(messages.empty());

    // A value other than 0, so that the overflow can be seen to clear it.
    wolm::last_errno = 99;
    EXPECT_EQ(wolm::__lock_record(h_, 0, 102, 10, 1), -1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], error_message("Fehler: Überlauf der Lock-Tabelle"));
    EXPECT_EQ(wolm::last_errno, 0);
    // Record 102 starts at 101 * 10 = 1010. A range left locked without an entry could not be
    // found by any later release through the table.
    EXPECT_FALSE(held(1010));  // the range taken for the 102nd record is given back
    EXPECT_EQ(used_entries(), 101);

    EXPECT_EQ(wolm::__lock_record_once(h_, 0, 103, 10, 1), -1);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_FALSE(held(1020));

    // A lock without entry needs no table room.
    EXPECT_EQ(wolm::__lock_record(h_, 0, 104, 10, 0), 0);
    EXPECT_TRUE(held(1030));
    // This lock has no entry, so __lock_release_all below would not free it.
    wolm::__unlock(h_, 10);

    // A smaller limit keeps the entries above it unused.
    wolm::__lock_release_all(h_);
    // A limit of 2 gives the indexes 0 to 2, hence three records before the refusal.
    wolm::lock_table_init(2);
    for (int n = 1; n <= 3; ++n)
        ASSERT_EQ(wolm::__lock_record(h_, 0, n, 10, 1), 0);
    EXPECT_EQ(wolm::__lock_record(h_, 0, 4, 10, 1), -1);
    EXPECT_EQ(used_entries(), 3);
}

TEST_F(LockTable, ReleasingLowersTheHighWaterIndexPastFreeEntries)
{
    for (int n = 1; n <= 4; ++n)
        ASSERT_EQ(wolm::__lock_record(h_, 0, n, 10, 1), 0);
    EXPECT_EQ(wolm::lock_table.high_water, 3);

    wolm::__lock_release(h_, 2, 0);
    wolm::__lock_release(h_, 3, 0);
    // Index 3 is still in use, so the gaps at 1 and 2 do not lower the mark.
    EXPECT_EQ(wolm::lock_table.high_water, 3);
    EXPECT_FALSE(held(10));
    EXPECT_FALSE(held(20));
    EXPECT_TRUE(held(30));

    wolm::__lock_release(h_, 4, 0);
    // Freeing index 3 lets the mark fall past the free entries 2 and 1 to index 0, the next one in
    // use.
    EXPECT_EQ(wolm::lock_table.high_water, 0);

    // The lowest free entry is taken next.
    ASSERT_EQ(wolm::__lock_record(h_, 0, 7, 10, 1), 0);
    EXPECT_EQ(wolm::lock_table.entries[1].record, 7);
    EXPECT_EQ(wolm::lock_table.high_water, 1);

    // __lotab takes a table index, not a record number: index 0 holds record 1 and index 1 holds
    // record 7.
    wolm::__lotab(0);
    wolm::__lotab(0);  // already free: nothing
    EXPECT_EQ(wolm::lock_table.high_water, 1);
    wolm::__lotab(1);
    // -1 stands for an empty table.
    EXPECT_EQ(wolm::lock_table.high_water, -1);
    EXPECT_FALSE(held(0));
    EXPECT_FALSE(held(60));
    EXPECT_TRUE(messages.empty());

    // Releases that name nothing held change nothing.
    ASSERT_EQ(wolm::__lock_record(h_, 0, 1, 10, 1), 0);
    // The base is part of an entry's identity, so record 1 at base 32 does not match record 1 at
    // base 0. The result is 1 here too and does not tell whether anything was freed.
    EXPECT_EQ(wolm::__lock_release(h_, 1, 32), 1);
    // Free entries carry the handle -1, so a release for -1 must not take them for matches.
    EXPECT_EQ(wolm::__lock_release(-1, 1, 0), 1);
    EXPECT_EQ(wolm::__lock_release_all(-1), 1);
    EXPECT_EQ(wolm::__lotab(-1), 1);
    // One past the highest index for a limit of 100.
    EXPECT_EQ(wolm::__lotab(101), 1);
    EXPECT_EQ(used_entries(), 1);
    EXPECT_TRUE(held(0));
}

TEST_F(LockTable, ReleaseAllFreesOnlyThatHandlesEntries)
{
    int third = plat::file_open(path_, plat::open_read | plat::open_write);
    ASSERT_GE(third, 0);
    ASSERT_EQ(wolm::__lock_record(h_, 0, 1, 10, 1), 0);
    ASSERT_EQ(wolm::__lock_record(third, 0, 2, 10, 1), 0);
    ASSERT_EQ(wolm::__lock_record(h_, 0, 3, 10, 1), 0);
    ASSERT_EQ(wolm::__lock_record(h_, 100, 1, 10, 1), 0);

    wolm::__lock_release_all(h_);
    EXPECT_EQ(used_entries(), 1);
    // The surviving entry keeps its index; releasing does not move entries together. The mark
    // falls from 3 to 1.
    EXPECT_EQ(wolm::lock_table.entries[1].handle, third);
    EXPECT_EQ(wolm::lock_table.high_water, 1);
    EXPECT_FALSE(held(0));
    EXPECT_TRUE(held(10));
    EXPECT_FALSE(held(20));
    EXPECT_FALSE(held(100));

    wolm::__lock_release_all(third);
    EXPECT_EQ(wolm::lock_table.high_water, -1);
    EXPECT_FALSE(held(10));
    plat::file_close(third);
}

// The real wait: 500 waits of 10 ms, each through the runtime's one wait.
TEST_F(LockTable, RefusedLockIsGivenUpAfterFiveHundredWaitsOfTenMilliseconds)
{
    EXPECT_EQ(wolm::lock_wait.seconds, 5);
    // Bytes 40 to 49, exactly record 5 of 10 bytes.
    ASSERT_EQ(plat::file_lock(other_, 40, 10, plat::lock_exclusive), 0);

    wolm::last_errno = 0;
    // -2 means given up after the full wait, while a refused single attempt gives -1. Five seconds
    // in pauses of 10 ms make the 500 waits.
    EXPECT_EQ(wolm::__lock_record(h_, 0, 5, 10, 1), -2);
    EXPECT_EQ(waits.size(), 500u);
    EXPECT_EQ(waits, std::vector<int>(500, 10));
    EXPECT_EQ(wolm::last_errno, EAGAIN);
    EXPECT_EQ(used_entries(), 0);

    // Overlapping only in part is refused as well; a single attempt gives -1
    // at once without waiting.
    waits.clear();
    // Record 9 of 5 bytes covers 40 to 44, the first half of the locked range.
    EXPECT_EQ(wolm::__lock_record_once(h_, 0, 9, 5, 1), -1);
    EXPECT_EQ(wolm::__lock_record_once(h_, 0, 9, 5, 0), -1);
    EXPECT_TRUE(waits.empty());
    // Records 4 and 6 cover 30 to 39 and 50 to 59 and so touch the locked range on both sides
    // without sharing a byte.
    EXPECT_EQ(wolm::__lock_record_once(h_, 0, 4, 10, 1), 0);
    EXPECT_EQ(wolm::__lock_record_once(h_, 0, 6, 10, 1), 0);
}

// The wait hook receives only the milliseconds, so the count to act on and the handle to unlock
// are passed to it here.
int release_after = 0;
int release_handle = -1;

void release_on_third_wait(int ms)
{
    waits.push_back(ms);
    // The current wait is already in the list, so 3 means during the third pause. The equality
    // makes the unlock happen once, and its range of 1000 bytes covers the locked 40 to 49.
    if (static_cast<int>(waits.size()) == release_after)
        plat::file_unlock(release_handle, 0, 1000);
}

TEST_F(LockTable, LockFreedDuringTheWaitIsTaken)
{
    ASSERT_EQ(plat::file_lock(other_, 40, 10, plat::lock_exclusive), 0);
    release_after = 3;
    release_handle = other_;
    // TearDown restores the hook saved in SetUp, so this one needs no undoing here.
    wolm::sys_set_wait(release_on_third_wait);

    EXPECT_EQ(wolm::__lock_record(h_, 0, 5, 10, 1), 0);
    // The attempt after the third pause succeeds, and no further pause is taken.
    EXPECT_EQ(waits.size(), 3u);
    EXPECT_EQ(used_entries(), 1);
    EXPECT_EQ(position(), 40);
}

TEST_F(LockTable, LockWithoutEntryIsReleasedByUnlockAtThePosition)
{
    ASSERT_EQ(wolm::__lock_record_once(h_, 0, 3, 10, 0), 0);
    EXPECT_EQ(used_entries(), 0);
    EXPECT_TRUE(held(25));
    // Works from the position 20 that the lock call left, so a seek on h_ in between would unlock
    // other bytes.
    EXPECT_EQ(wolm::__unlock(h_, 10), 1);
    EXPECT_FALSE(held(25));

    // flag 2 enters the lock but asks the table nothing first.
    ASSERT_EQ(wolm::__lock_record_once(h_, 0, 3, 10, 2), 0);
    ASSERT_EQ(wolm::__lock_record_once(h_, 0, 3, 10, 2), 0);
    // With flag 1 the second call would have found the first entry and added none. Here the handle
    // gets its own range again and a second entry is made for the same record.
    EXPECT_EQ(used_entries(), 2);
    EXPECT_TRUE(messages.empty());
}

TEST_F(LockTable, BadRequestsLockNothing)
{
    // Record 0 would start at -10; the next request comes to 5 + (-1 - 1) * 10 = -15.
    EXPECT_EQ(wolm::__lock_record(h_, 0, 0, 10, 1), -1);   // before the file
    EXPECT_EQ(wolm::__lock_record(h_, 5, -1, 10, 1), -1);
    EXPECT_EQ(wolm::__lock_record(h_, 0, 1, 0, 1), -1);    // would lock to the end
    EXPECT_EQ(wolm::__lock_record(h_, 0, 1, -10, 1), -1);
    EXPECT_EQ(wolm::__lock_record(-1, 0, 1, 10, 1), -1);
    EXPECT_EQ(wolm::__lock_record_once(h_, 0, 1, 0, 1), -1);
    EXPECT_EQ(wolm::__lock_record(999, 0, 1, 10, 1), -1);  // not open
    EXPECT_EQ(used_entries(), 0);
    EXPECT_FALSE(held(0));
    // A lock of length 0 reaches to the end of any file, so a byte far beyond the data would show
    // one taken by mistake.
    EXPECT_FALSE(held(1000000));
    // Bad requests fail at once; only a lock refused by another holder is worth waiting for.
    EXPECT_TRUE(waits.empty());

    EXPECT_EQ(wolm::__unlock(-1, 10), 1);
    EXPECT_EQ(wolm::__unlock(h_, 0), 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(LockTable, FailedUnlockIsReportedAndTheEntryStaysFree)
{
    int third = plat::file_open(path_, plat::open_read | plat::open_write);
    ASSERT_GE(third, 0);
    ASSERT_EQ(wolm::__lock_record(third, 0, 2, 10, 1), 0);
    plat::file_close(third);  // the handle is gone with its lock

    // The table still holds the old handle number. No file may be opened between the close and
    // this call, or the number could belong to the new file.
    wolm::__lock_release_all(third);
    EXPECT_EQ(used_entries(), 0);
    EXPECT_EQ(wolm::lock_table.high_water, -1);
    // Positioning and unlocking fail one after the other and each reports itself; the entry is
    // freed all the same.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], error_message("__lotab lseek-error"));
    EXPECT_EQ(messages[1], error_message("Fehler __unlock"));

    messages.clear();
    wolm::__unlock(999, 10);
    EXPECT_EQ(messages, std::vector<std::string>{error_message("Fehler __unlock")});
}

TEST_F(LockTable, ReadOnlyHandleLocksAgainstWriters)
{
    // A file opened only for reading cannot take an exclusive lock, so its lock is a shared one.
    // That is still enough to refuse the exclusive probe in held.
    int reader = plat::file_open(path_, plat::open_read);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(wolm::__lock_record_once(reader, 0, 1, 10, 1), 0);
    EXPECT_TRUE(held(0));
    wolm::__lock_release_all(reader);
    EXPECT_FALSE(held(0));
    plat::file_close(reader);
}

} // namespace
