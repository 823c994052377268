#pragma once
// Record locks on shared data files (range in isam_lock_offsets.h). The
// engine remembers which records this process holds, per file, so a second
// request for a held record succeeds at once, the lock check of a read for
// delete or of an insert in locking mode can ask it, and UNLOCK and close
// release them all.
#include <cstdint>

namespace wolm {

// Locks record n of the current file's data file, retrying every 10 ms for
// the lock wait. 0, -2 when still refused at the end of the wait (errno in
// *err when given), -1 with 2000 + errno on any other failure. A lock kept
// to change the record or for an update is `counted` as a hold until it
// goes (isam_change_count.h): reads without locks then take the locks.
int isam_lock_record(uint32_t record, int* err = nullptr, bool counted = false);
// One attempt: 0, or -1 when refused.
int isam_lock_record_once(uint32_t record, bool counted = false);
void isam_unlock_record(int file, uint32_t record);
// Releases every record lock of the file (except keep, when not 0).
void isam_unlock_records(int file, uint32_t keep = 0);
bool isam_record_lock_held(int file, uint32_t record);

} // namespace wolm
