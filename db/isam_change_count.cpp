#include "db/isam_change_count.h"

#include <atomic>
#include <cerrno>

#include "db/isam_index_page.h"
#include "db/isam_lock_offsets.h"
#include "db/isam_lock_wait.h"
#include "db/isam_state.h"
#include "plat/file.h"
#include "plat/file_map.h"

namespace wolm {

namespace {

int index_of(int file)
{
    return isam_files[file].index_handle;
}

uint64_t load(int file, int offset)
{
    uint64_t v = 0;
    plat::mapped_counter_load(index_of(file), offset, &v);
    return v;
}

void add(int file, int offset)
{
    plat::mapped_counter_add(index_of(file), offset, 1);
}

} // namespace

bool isam_counters_available()
{
    const isam_file_t& f = isam_cur();
    return f.shared == 1 && f.index_handle >= 0 && plat::file_mapped(f.index_handle);
}

void isam_begin_index_change()
{
    if (isam_work.changing_file != 0 || !isam_counters_available())
        return;
    add(isam_work.file, isam_hdr_changes_begun);
    isam_work.changing_file = isam_work.file;
}

void isam_end_index_change()
{
    const int file = isam_work.changing_file;
    if (file == 0)
        return;
    isam_work.changing_file = 0;
    add(file, isam_hdr_changes_ended);
}

void isam_hold_taken()
{
    if (isam_counters_available())
        add(isam_work.file, isam_hdr_holds_taken);
}

void isam_hold_given_back(int file)
{
    const isam_file_t& f = isam_files[file];
    if (f.shared == 1 && f.index_handle >= 0 && plat::file_mapped(f.index_handle))
        add(file, isam_hdr_holds_back);
}

bool isam_quiet(isam_quiet_stamp* stamp)
{
    const int file = isam_work.file;
    const int h = index_of(file);
    uint64_t ended = 0;
    uint64_t back = 0;
    uint64_t unmapped = 1;
    // What ended is read before what began, what was given back before
    // what was taken: a pair read equal was equal at one moment.
    if (!plat::mapped_counter_load(h, isam_hdr_changes_ended, &ended) ||
        !plat::mapped_counter_load(h, isam_hdr_changes_begun, &stamp->changes) ||
        !plat::mapped_counter_load(h, isam_hdr_holds_back, &back) ||
        !plat::mapped_counter_load(h, isam_hdr_holds_taken, &stamp->holds) ||
        !plat::mapped_counter_load(h, isam_hdr_unmapped_changers, &unmapped))
        return false;
    return stamp->changes == ended && stamp->holds == back && unmapped == 0;
}

bool isam_still(const isam_quiet_stamp& stamp)
{
    // The copies made before are complete before the counters are read again.
    std::atomic_thread_fence(std::memory_order_acquire);
    const int file = isam_work.file;
    return load(file, isam_hdr_changes_begun) == stamp.changes && load(file, isam_hdr_holds_taken) == stamp.holds &&
           load(file, isam_hdr_unmapped_changers) == 0;
}

void isam_level_counters(bool holds)
{
    if (!isam_counters_available() || !isam_cur().writable)
        return;
    const int h = index_of(isam_work.file);
    plat::mapped_counter_store(h, isam_hdr_changes_ended, load(isam_work.file, isam_hdr_changes_begun));
    if (holds) {
        plat::mapped_counter_store(h, isam_hdr_holds_back, load(isam_work.file, isam_hdr_holds_taken));
        plat::mapped_counter_store(h, isam_hdr_unmapped_changers, 0);
    }
}

namespace {

// Counts the current file's program in (+1) or out (-1) of the unmapped
// changers, through read and write calls under the count's lock (on a
// network file system the lock makes the read see the server's copy, and
// the write reaches the server before the lock goes). 0 or -errno.
int count_unmapped(int delta, bool alone)
{
    const isam_file_t& f = isam_cur();
    const int locked = isam_lock_range_waiting(f.index_handle, isam_unmapped_count_range);
    if (locked < 0)
        return locked;
    uint64_t count = 0;
    const int64_t got = plat::file_read_at(f.index_handle, &count, sizeof count, isam_hdr_unmapped_changers);
    int rc = got == sizeof count ? 0 : got < 0 ? static_cast<int>(got) : -EIO;
    if (rc == 0) {
        if (alone)
            count = 0;
        if (delta > 0)
            ++count;
        else if (count > 0)
            --count;
        const int64_t put = plat::file_write_at(f.index_handle, &count, sizeof count, isam_hdr_unmapped_changers);
        rc = put == sizeof count ? 0 : put < 0 ? static_cast<int>(put) : -EIO;
    }
    plat::file_unlock(f.index_handle, isam_unmapped_count_range.start, isam_unmapped_count_range.length);
    return rc;
}

} // namespace

int isam_count_unmapped_changer(bool alone)
{
    const int rc = count_unmapped(1, alone);
    if (rc == 0)
        isam_cur().unmapped_counted = 1;
    return rc;
}

void isam_uncount_unmapped_changer()
{
    isam_file_t& f = isam_cur();
    if (!f.unmapped_counted)
        return;
    f.unmapped_counted = 0;
    count_unmapped(-1, false);
}

} // namespace wolm
