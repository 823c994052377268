#include "db/isam_record_read.h"

#include <cerrno>
#include <cstring>

#include "db/isam_btree.h"
#include "db/isam_data_records.h"
#include "db/isam_hooks.h"
#include "db/isam_optimistic.h"
#include "db/isam_page_io.h"
#include "db/isam_record_key.h"
#include "db/isam_record_locks.h"
#include "db/isam_state.h"
#include "plat/clock_wait.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"

namespace wolm {

namespace {

// Whether the leaf the key came from still reads as it did.
int leaf_still_same()
{
    unsigned char page[isam_page_max];
    if (__isam_read_page(isam_work.found_leaf_page, page) < 0)
        return -1;
    isam_release_page_locks();
    return std::memcmp(page, isam_work.found_leaf, static_cast<std::size_t>(isam_cur().page_size)) == 0;
}

// The record read for the entry handed out must be live and carry the
// entry's key. When it does not, another program may have changed both
// since the entry was read (a rewrite or a delete of a record this process
// did not wait for): then the leaf changed too, and the caller positions
// again. A record that disagrees with an unchanged leaf is damage: the
// index leads to a deleted record, to a gap of zeros, or to another
// record than its key says. 0 agrees, 1 leaf changed, -1 damage (status set).
int check_against_entry(uint32_t record, const char* buffer)
{
    if (isam_record_matches(isam_work.found_key_no, isam_work.found_key, record, buffer))
        return 0;
    if (isam_cur().shared == 1 && isam_work.found_leaf_page != 0) {
        const int same = leaf_still_same();
        if (same <= 0)
            return same < 0 ? -1 : 1;
    }
    return __isam_index_damaged();
}

// Waits for the record lock, showing the wait on the message line. 0, or -1
// with 1901/errno when the user gave up.
int wait_for_record(uint32_t record, bool counted)
{
    const isam_file_t& f = isam_cur();
    const int64_t began = plat::monotonic_ms();
    bool shown = false;
    for (;;) {
        int err = 0;
        int rc = isam_lock_record(record, &err, counted);
        if (rc == 0) {
            if (shown)
                __isam_message(0, "");
            return 0;
        }
        if (rc == -1)
            return -1;
        char text[isam_name_max + 80];
        isam_locked_text(text, sizeof text, f.base_name, static_cast<long>((plat::monotonic_ms() - began) / 1000));
        __isam_message(0, text);
        shown = true;
        if (isam_wait_key() == abort_key) {
            msg_beep();
            __isam_message(0, "");
            return isam_fail(lock_given_up(err));
        }
    }
}

} // namespace

int __isam_read_record(uint32_t record, char* buffer, bool recheck)
{
    const int file = isam_work.file;
    isam_file_t& f = isam_cur();
    const bool shared = f.shared == 1;
    if (isam_work.optimistic) {
        // No program holds a record of the file (isam_optimistic.h): the
        // read is what a lock taken at once would have given; the command
        // keeps it only when no hold was taken meanwhile. Like a read under
        // the lock it lets go of the other records this process holds.
        isam_unlock_records(file, record);
        int rc = isam_read_record_at(record, buffer);
        if (rc == 0 && !isam_record_matches(isam_work.found_key_no, isam_work.found_key, record, buffer))
            return isam_optimism_failed();
        return rc < 0 ? isam_optimism_failed() : 0;
    }
    if (shared && isam_lock_on_read[file]) {
        isam_unlock_records(file, record);
        // A record kept for an update counts as a hold.
        const bool kept = f.writable && isam_update_read[file];
        // One attempt while the leaf is still locked: when the record is
        // free, the leaf cannot have changed in between and the check below
        // is answered from the content kept with its lock. Waiting happens
        // only with every page lock released, so no process waits for a
        // page while holding a record another one waits for.
        if (isam_lock_record_once(record, kept) < 0) {
            isam_release_page_locks();
            if (wait_for_record(record, kept) < 0)
                return -1;
        }
        if (!recheck || isam_work.found_leaf_page == 0)
            isam_release_page_locks();
        if (recheck && isam_work.found_leaf_page != 0) {
            int same = leaf_still_same();
            if (same < 0)
                return -1;
            if (!same) {
                if (!isam_update_read[file])
                    isam_unlock_record(file, record);
                return 1;
            }
        }
        int rc = isam_read_record_at(record, buffer);
        if (rc == 0)
            rc = check_against_entry(record, buffer);
        if (!f.writable || !isam_update_read[file] || rc < 0)
            isam_unlock_record(file, record);
        return rc;
    }
    isam_release_page_locks();
    if (shared) {
        if (isam_lock_record_once(record) < 0)
            return isam_fail(st_locked_at_once);
        int rc = isam_read_record_at(record, buffer);
        if (rc == 0)
            rc = check_against_entry(record, buffer);
        isam_unlock_record(file, record);
        return rc;
    }
    int rc = isam_read_record_at(record, buffer);
    return rc == 0 ? check_against_entry(record, buffer) : rc;
}

} // namespace wolm
