#pragma once
// Record I/O on handles: fixed-length records and byte ranges at 64-bit
// positions, plain or under a record lock (runtime/lock_table.h).
//
// A record n of length len lies at base + (n - 1) x len, computed in 64 bits
// (base is an unsigned 32-bit offset). Each call positions the handle there
// first and leaves it after the bytes transferred.
//
// Reads: 0 when all len bytes were read. A read that finds fewer bytes
// (the record lies wholly or partly beyond the end of the file) fills the
// rest of the buffer with blanks and gives ch_read_past_end, so a caller
// never takes a missing record for a blank one. -1 when the position
// cannot be set or the read fails (system error number set).
// Writes: 0 when all len bytes were written; -1 when the position cannot be
// set or the write fails (system error number set; 28, disk full, when the
// file took fewer bytes without an error).
//
// The system error number is last_errno (runtime/status_pair.h) and errno.
#include <cstdint>

namespace wolm {

// The record lies (partly) beyond the end of the file; the missing bytes
// are blanks.
constexpr int ch_read_past_end = -3;

int __ch_read_record(int handle, int32_t n, int32_t len, char* buffer);
int __ch_read_record_at(int handle, uint32_t base, int32_t n, int32_t len, char* buffer);
int __ch_read_at(int handle, uint32_t base, int64_t offset, int32_t len, char* buffer);

int __ch_write_record(int handle, int32_t n, int32_t len, const char* bytes);
int __ch_write_record_at(int handle, uint32_t base, int32_t n, int32_t len, const char* bytes);
int __ch_write_at(int handle, uint32_t base, int64_t offset, int32_t len, const char* bytes);

// Locks record n with a lock-table entry (__lock_record with flag 1, which
// waits for another program's lock up to the wait limit), then reads or
// writes it as __ch_read_record_at / __ch_write_record_at. The lock stays
// held (until __lock_release, __lock_release_all or the handle's close).
// A lock failure is returned as it is: -1 (no position, full table), -2
// (still locked by another program at the wait limit).
int __ch_read_locked(int handle, uint32_t base, int32_t n, int32_t len, char* buffer);
int __ch_write_locked(int handle, uint32_t base, int32_t n, int32_t len, const char* bytes);

// flag 1: locks the whole file by locking its first byte (record 1 of
// length 1 at base 0, with a table entry, waiting as __lock_record): 0 when
// locked, -1 when another program still holds it at the wait limit, or the
// lock's other failure. Any other flag releases that lock and gives 1.
int __ch_lock_file(int handle, int flag);

} // namespace wolm
