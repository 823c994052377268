#pragma once
// Reading the data record an index entry points to, with the record-lock
// handling of shared files.
#include <cstdint>

namespace wolm {

// Reads record n into buffer (record length bytes, then a NUL).
// Shared file with lock-on-read: waits for the record lock (the message line
// shows how long; the abort key gives 1901/errno); with update-read the lock
// stays held until the rewrite, UNLOCK, the next read of another record of
// the file or the close; otherwise it is released after the read. With
// lock-on-read off a single attempt is made (1901/0 when refused).
// recheck: after waiting, the leaf the key came from is read again; when it
// changed meanwhile, 1 is returned and the caller positions again.
// The record must be live and carry the key of the entry it was found by
// (isam_record_key.h); one that does not, behind an unchanged leaf, is a
// damaged set: 2000/0, and the next open repairs it.
// 0 read, 1 leaf changed, -1 failure (status set).
int __isam_read_record(uint32_t record, char* buffer, bool recheck);

} // namespace wolm
