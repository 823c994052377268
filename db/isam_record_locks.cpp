/*
 * Takes and releases locks on single records and keeps a table of those this process holds. Lock
 * requests go through attempt, which looks in the table before it asks the system, and releases go
 * through release_at, so that the table, the file locks and the count of holds change together.
 */
#include "db/isam_record_locks.h"

#include <cerrno>

#include "db/isam_change_count.h"
#include "db/isam_hooks.h"
#include "db/isam_lock_offsets.h"
#include "db/isam_lock_wait.h"
#include "db/isam_state.h"
#include "plat/file.h"

namespace wolm {

namespace {

constexpr int max_held = 101;

struct held_record {
    int file;
    uint32_t record;
    bool counted;  // counted as a hold (isam_change_count.h)
};

held_record held[max_held];
int held_count = 0;

int find(int file, uint32_t record)
{
    for (int k = 0; k < held_count; ++k)
        if (held[k].file == file && held[k].record == record)
            return k;
    return -1;
}

int attempt(uint32_t record, bool counted)
{
    const isam_file_t& f = isam_cur();
    const int k = find(isam_work.file, record);
    if (k >= 0) {
        // A lock first taken uncounted becomes a counted hold here without a second system lock.
        // An entry already counted is left alone, because release_at gives back one hold per
        // entry.
        if (counted && !held[k].counted) {
            held[k].counted = true;
            isam_hold_taken();
        }
        return 0;
    }
    // Checked before the system is asked: a lock taken without a table entry could not be found
    // again by the unlock functions.
    if (held_count == max_held)
        return -ENOLCK;
    isam_range r = isam_record_range(f.data_offset, f.record_length, record);
    int rc = plat::file_lock(f.data_handle, r.start, r.length, plat::lock_exclusive);
    if (rc == 0) {
        held[held_count++] = {isam_work.file, record, counted};
        if (counted)
            isam_hold_taken();
    }
    return rc;
}

void release_at(int k)
{
    const int file = held[k].file;
    const isam_file_t& f = isam_files[file];
    isam_range r = isam_record_range(f.data_offset, f.record_length, held[k].record);
    plat::file_unlock(f.data_handle, r.start, r.length);
    if (held[k].counted)
        isam_hold_given_back(file);
    // The last entry fills the gap, so the table keeps no order and an index found before a
    // release may afterwards name another entry.
    held[k] = held[--held_count];
}

} // namespace

int isam_lock_record(uint32_t record, int* err, bool counted)
{
    const int rc = isam_with_lock_wait([&] { return attempt(record, counted); });
    if (rc == 0)
        return 0;
    // Only a refusal that outlasted the wait goes back as -2, with no status set, so the caller
    // can go on waiting.
    if (rc != -EAGAIN)
        return isam_fail_io(-rc);
    if (err)
        *err = EAGAIN;
    return -2;
}

int isam_lock_record_once(uint32_t record, bool counted)
{
    return attempt(record, counted) == 0 ? 0 : -1;
}

void isam_unlock_record(int file, uint32_t record)
{
    int k = find(file, record);
    if (k >= 0)
        release_at(k);
}

void isam_unlock_records(int file, uint32_t keep)
{
    // Runs downwards because release_at moves the last entry into the gap: with three entries,
    // releasing index 0 puts entry 2 there, which the loop has already looked at.
    for (int k = held_count - 1; k >= 0; --k)
        if (held[k].file == file && (keep == 0 || held[k].record != keep))
            release_at(k);
}

bool isam_record_lock_held(int file, uint32_t record)
{
    return find(file, record) >= 0;
}

} // namespace wolm
