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
// 0 read, 1 leaf changed, -1 failure (status set).
int __isam_read_record(uint32_t record, char* buffer, bool recheck);

} // namespace wolm
