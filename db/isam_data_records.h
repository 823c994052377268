#pragma once
// Records in the data file of the current file: record n of length R lies at
// the data offset B + (n - 1) * R (B = dBASE header length, 0 for the
// engine's own layout, whose record 1 is reserved for the highest record
// number).
#include <cstdint>

namespace wolm {

// Writes the R bytes of text as record n. 0, or -1 with 2000 + errno (a short
// write counts as disk full).
int isam_write_record(uint32_t record, const char* text);
// Writes a new record: on a shared file under its record lock with the lock
// wait (-2 when the lock could not be had: the caller starts again).
int isam_write_new_record(uint32_t record, const char* text);
// Reads record n into buffer (R bytes and a NUL). 0, or -1 with 2000 + errno.
// A record beyond the end of the file is a failure (2005/EIO): the index
// points at a record the data file does not have.
int isam_read_record_at(uint32_t record, char* buffer);

// Marks record n deleted: a dBASE record gets "*" in its first byte, an
// own-layout record is overwritten with zero bytes. 0 or -1 (2000 + errno).
int isam_mark_record_deleted(uint32_t record);

} // namespace wolm
