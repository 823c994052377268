#include "db/isam_change_count.h"

#include <atomic>

#include "db/isam_index_page.h"
#include "db/isam_state.h"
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
    // What ended is read before what began, what was given back before
    // what was taken: a pair read equal was equal at one moment.
    if (!plat::mapped_counter_load(h, isam_hdr_changes_ended, &ended) ||
        !plat::mapped_counter_load(h, isam_hdr_changes_begun, &stamp->changes) ||
        !plat::mapped_counter_load(h, isam_hdr_holds_back, &back) ||
        !plat::mapped_counter_load(h, isam_hdr_holds_taken, &stamp->holds))
        return false;
    return stamp->changes == ended && stamp->holds == back;
}

bool isam_still(const isam_quiet_stamp& stamp)
{
    // The copies made before are complete before the counters are read again.
    std::atomic_thread_fence(std::memory_order_acquire);
    const int file = isam_work.file;
    return load(file, isam_hdr_changes_begun) == stamp.changes && load(file, isam_hdr_holds_taken) == stamp.holds;
}

void isam_level_counters(bool holds)
{
    if (!isam_counters_available() || !isam_cur().writable)
        return;
    const int h = index_of(isam_work.file);
    plat::mapped_counter_store(h, isam_hdr_changes_ended, load(isam_work.file, isam_hdr_changes_begun));
    if (holds)
        plat::mapped_counter_store(h, isam_hdr_holds_back, load(isam_work.file, isam_hdr_holds_taken));
}

} // namespace wolm
