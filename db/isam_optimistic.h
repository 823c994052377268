#pragma once
// Reads of a shared set without locks.
//
// A read command (READ, START, READ-NEXT, READ-PREVIOUS, a step of a block
// read, the live count) on a shared set whose change counters say that no
// change is running and no record is held (isam_change_count.h) runs first
// without a page or record lock: pages and the record are copied straight
// from the mappings. Any sign of trouble on the way (a page that is no node
// it should be, a record that disagrees with its entry, a read that fails)
// gives the run up without a message; so does a counter that moved by the
// end. The command then runs again as before, under the locks, from the
// position it started at, and whatever it finds there is its answer, damage
// included. A run that ends undisturbed is as good as one under the locks:
// no page and no record it read was changed while it read them.
//
// A read that keeps its record locked (for an update) always takes the
// locks.
#include "db/isam_change_count.h"
#include "db/isam_state.h"

namespace wolm {

// Whether a read command on the current file may run without locks now;
// reads_record: it reads the record an entry leads to.
bool isam_may_run_optimistically(bool reads_record);

// The position state a run without locks may change, to go back to.
struct isam_read_position {
    int current_key = 0;
    isam_pos current;
    isam_pos next;
    isam_pos previous;
    unsigned char last_key[isam_key_buffer] = {};
    int has_last_key = 0;
    uint32_t update_record = 0;
    unsigned char leaf_copy[isam_page_max] = {};
    uint32_t leaf_copy_page = 0;
    int leaf_copy_stamped = 0;
    uint64_t leaf_copy_stamp = 0;
};
void isam_save_read_position(isam_read_position* saved);
// Back to the saved position and leaf copy: the command runs again exactly
// as it would have under the locks from the start.
void isam_restore_read_position(const isam_read_position& saved);

// Inside a run without locks: the run is given up. Returns -1 (the status
// is of no account: the command runs again).
int isam_optimism_failed();

// How this process's read commands on shared sets ran: without locks and
// kept, without locks and then again under the locks, or under the locks
// alone (for tests and the bench).
struct isam_read_counts {
    long kept = 0;
    long repeated = 0;
    long locked = 0;
};
extern isam_read_counts isam_reads;

// A test's view of a run without locks: called when the run is done and
// before it is checked, where a test may have another process change the
// set to see the run repeated under the locks.
using isam_read_run_fn = void (*)();
isam_read_run_fn isam_set_read_run_hook(isam_read_run_fn fn);
void isam_read_run_done();

// Runs a read command (run() -> 0 or -1 with the status): without locks
// when it may, and under the locks when that was not possible or did not
// hold.
template <class Run>
int isam_run_read(bool reads_record, Run run)
{
    isam_quiet_stamp stamp;
    if (isam_may_run_optimistically(reads_record) && isam_quiet(&stamp)) {
        isam_read_position saved;
        isam_save_read_position(&saved);
        isam_work.optimistic = 1;
        isam_work.optimism_failed = 0;
        isam_work.stamp = stamp;
        const int rc = run();
        isam_work.optimistic = 0;
        isam_read_run_done();
        if (!isam_work.optimism_failed && isam_still(stamp)) {
            ++isam_reads.kept;
            return rc;
        }
        ++isam_reads.repeated;
        isam_restore_read_position(saved);
        isam_set_status(ok());
    } else {
        ++isam_reads.locked;
    }
    return run();
}

} // namespace wolm
