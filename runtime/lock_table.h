#pragma once
// Record locks: byte-range locks on open files, remembered in the lock table.
//
// A record lock covers one record of a file: `length` bytes at
// base + (record - 1) x length, the position computed in 64 bits. Locks are
// taken without blocking through plat::file_lock; they belong to the handle
// that took them (open-file-description locks), so another handle of the same
// file is refused them even in this process, and closing another handle of
// the same file does not drop them.
//
// The lock table remembers every lock taken "with entry" (flag non-zero), so
// that a second request for a record this program already holds succeeds at
// once, and so that closing a handle can release all of its locks
// (__lock_release_all, which the channel layer and the database CLOSE call
// before closing the handle).
//
// Waiting for a record held by another program retries every
// lock_wait.interval_ms through sys_wait_ms (runtime/wait_hook.h, which the
// window system makes pump messages), up to
// lock_wait.tries_per_second x lock_wait.seconds waits (500 waits of 10 ms).
//
// Invariants of the table:
//  1. An entry is free exactly when its handle is -1.
//  2. high_water is the highest entry number in use, -1 when none is; every
//     entry above it is free. __lock_record raises it, __lotab lowers it past
//     all free entries below.
//  3. A used entry means this program holds the system lock of its range on
//     its handle. __lock_record enters an entry only after the lock is taken;
//     __lotab frees the entry before unlocking, so a failed unlock never
//     leaves an entry behind.
//  4. Entries are only taken from 0..limit; limit is at most 100.
#include <cstdint>

namespace wolm {

constexpr int32_t lock_table_entries = 101;  // entries 0..100

struct lock_entry {
    int32_t handle = -1;  // file handle of the locked file; -1 = free entry
    uint32_t base = 0;    // base offset of the record area (0 for plain record files)
    int32_t record = 0;   // 1-based number of the locked record
    int32_t length = 0;   // record length = number of bytes locked
};

struct lock_table_t {
    lock_entry entries[lock_table_entries];
    int32_t limit = lock_table_entries - 1;  // highest usable entry number
    int32_t high_water = -1;                 // highest entry in use, -1 = empty
};

extern lock_table_t lock_table;

// How long __lock_record waits for a record held by another program.
// seconds is the program's lock-wait setting (5); interval_ms and
// tries_per_second are fixed at 10 and 100 and changed only by tests.
struct lock_wait_t {
    int32_t seconds = 5;
    int32_t interval_ms = 10;
    int32_t tries_per_second = 100;
};

extern lock_wait_t lock_wait;

// Start-up: every entry free, high_water -1, and the highest usable entry
// number set to limit (clamped to 0..100). Holds no system locks itself; call
// it only while no lock is held.
void lock_table_init(int32_t limit);

// Locks record n (bytes base + (n - 1) x len, len bytes) of the file open as
// handle, and leaves the file positioned at the record's first byte.
// flag non-zero: when the table already holds the same handle, record number
// and base (the length is not compared) the result is 0 at once; otherwise a
// taken lock is entered in the lowest free entry.
// While another handle holds a conflicting range the attempt is repeated
// after lock_wait.interval_ms, up to the wait limit.
// Results: 0 success; -1 the seek failed (also for a record before the
// start of the file) or len < 1 (no lock), or the table
// is full ("Fehler: Überlauf der Lock-Tabelle" shown, last_errno 0, the range
// is unlocked again); -2 still refused at the wait limit (last_errno holds
// the system's reason for the refusal).
int __lock_record(int32_t handle, uint32_t base, int32_t n, int32_t len, int flag);

// As __lock_record with a single attempt: a refused lock gives -1 at once.
// The already-held test is made only for flag 1; flag 0 enters nothing.
int __lock_record_once(int32_t handle, uint32_t base, int32_t n, int32_t len, int flag);

// Releases (through __lotab) every entry of handle, from high_water down to
// 0. A negative handle does nothing. 1.
int __lock_release_all(int32_t handle);

// Releases the first entry with that handle, record number and base, if any.
// A negative handle does nothing. 1.
int __lock_release(int32_t handle, int32_t n, uint32_t base);

// Frees entry i (nothing when it is already free or i is outside the table),
// lowers high_water past free entries, then positions the file at the
// entry's record and unlocks its range. A failed seek shows
// "__lotab lseek-error" (the unlock is still attempted); a refused unlock
// shows "Fehler __unlock". 1.
int __lotab(int32_t i);

// Unlocks len bytes from the file's current position, for locks taken
// without entry (flag 0). Nothing for a negative handle or len < 1; a refused
// unlock shows "Fehler __unlock". 1.
int __unlock(int32_t handle, int32_t len);

} // namespace wolm
