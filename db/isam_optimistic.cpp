/*
 * Decides whether a read command may run without locks, and keeps the position such a run can
 * change. isam_run_read saves the position, runs the command, and restores it when the run was
 * given up or a counter moved. Save and restore both act on the current file, so it must not
 * change between them.
 */
#include "db/isam_optimistic.h"

#include <cstring>

#include "db/isam_record_locks.h"
#include "plat/file_map.h"

namespace wolm {

bool isam_may_run_optimistically(bool reads_record)
{
    const int file = isam_work.file;
    const isam_file_t& f = isam_cur();
    if (!isam_counters_available() || isam_work.reorganising)
        return false;
    if (!reads_record)
        return true;
    // Reading a record asks for more than index pages do: the data file must be mapped, and a
    // writable file must not be reading for update.
    return plat::file_mapped(f.data_handle) && !(f.writable && isam_update_read[file]);
}

void isam_save_read_position(isam_read_position* p)
{
    const isam_file_t& f = isam_cur();
    p->current_key = f.current_key;
    p->current = f.current;
    p->next = f.next;
    p->previous = f.previous;
    std::memcpy(p->last_key, f.last_key, sizeof p->last_key);
    p->has_last_key = f.has_last_key;
    p->update_record = f.update_record;
    // Only page_size bytes are copied, so page_size must not exceed isam_page_max.
    std::memcpy(p->leaf_copy, f.leaf_copy, static_cast<std::size_t>(f.page_size));
    p->leaf_copy_page = f.leaf_copy_page;
    p->leaf_copy_stamped = f.leaf_copy_stamped;
    p->leaf_copy_stamp = f.leaf_copy_stamp;
}

void isam_restore_read_position(const isam_read_position& saved)
{
    isam_file_t& f = isam_cur();
    f.current_key = saved.current_key;
    f.current = saved.current;
    f.next = saved.next;
    f.previous = saved.previous;
    std::memcpy(f.last_key, saved.last_key, sizeof f.last_key);
    f.has_last_key = saved.has_last_key;
    f.update_record = saved.update_record;
    std::memcpy(f.leaf_copy, saved.leaf_copy, static_cast<std::size_t>(f.page_size));
    f.leaf_copy_page = saved.leaf_copy_page;
    f.leaf_copy_stamped = saved.leaf_copy_stamped;
    f.leaf_copy_stamp = saved.leaf_copy_stamp;
}

isam_read_counts isam_reads;

namespace {
isam_read_run_fn run_hook = nullptr;
} // namespace

isam_read_run_fn isam_set_read_run_hook(isam_read_run_fn fn)
{
    isam_read_run_fn old = run_hook;
    run_hook = fn;
    return old;
}

void isam_read_run_done()
{
    if (run_hook)
        run_hook();
}

int isam_optimism_failed()
{
    // isam_run_read tests this flag, not the -1, so the run is repeated even if a caller on the
    // way drops the return value.
    isam_work.optimism_failed = 1;
    return isam_fail(st_index_damaged);
}

} // namespace wolm
