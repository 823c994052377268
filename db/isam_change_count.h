#pragma once
// Change counters of a shared set, so reads can go without locks.
//
// Four 64-bit counters in bytes of the index header page that the header's
// fields leave free (offsets in isam_index_page.h), raised by every program
// on the set through its mapping of the index, as atomic values:
//   changes begun / ended   raised before the first index page a command
//                           writes, and once more when the command ends;
//   holds taken / given back raised when a record is locked to be changed
//                           or kept for an update (and around every record
//                           write), and when that lock goes.
// Equal pairs mean no change is running and no record is held. A read that
// finds both pairs equal copies its pages and its record straight from the
// mappings, without a lock, and keeps what it found only when neither
// "begun" nor "taken" has moved meanwhile (isam_optimistic.h); else it reads
// again under the locks. A program killed half way leaves a pair unequal:
// reads then take the locks until an open that finds no other program on
// the set puts the pairs level again.
//
// Every program on a set must take part: files on a local file system are
// always mapped (an open that cannot map them is refused); on a network
// file system none is mapped, and every read takes the locks. A program
// there that has the set open for changes cannot raise the counters, so it
// counts itself in a fifth word of the header, unmapped changers, read and
// written under a lock of its own from open to close: while that is not 0,
// programs that map the set (on the serving machine's own disk) read under
// their locks too. One that died leaves it raised until an open that finds
// no other program on the set puts it back to 0.
#include <cstdint>

namespace wolm {

// Whether the current file's counters can be used: shared, its index mapped.
bool isam_counters_available();

// The current file's command writes an index page: counted as begun once
// per command (ended by isam_end_index_change when the command ends).
void isam_begin_index_change();
// At the end of every command: a change begun by it is counted as ended.
void isam_end_index_change();

// A record of the current file is held (locked to be changed or kept for an
// update, or written), and given back.
void isam_hold_taken();
void isam_hold_given_back(int file);

// The counters as a read found them.
struct isam_quiet_stamp {
    uint64_t changes = 0;  // changes begun
    uint64_t holds = 0;    // holds taken
};

// Whether no change runs and no record is held on the current file; the
// counters go to stamp.
bool isam_quiet(isam_quiet_stamp* stamp);
// Whether nothing began and nothing was held since the stamp was taken.
bool isam_still(const isam_quiet_stamp& stamp);

// Puts the pair of changes level, and with holds the pair of holds too:
// what they say belongs to programs that died (no program changes the set
// now; with holds, no other program has it open).
void isam_level_counters(bool holds);

// The current file, open shared for changes and not mapped, counts itself
// in the unmapped changers (alone: no other program has it open, so the
// count is this program's alone). 0, or -errno.
int isam_count_unmapped_changer(bool alone);
// Counts it out again (at its close).
void isam_uncount_unmapped_changer();

} // namespace wolm
