#pragma once
// The engine's lock wait, in one place: a byte-range lock that is refused is
// tried again every 10 ms (each pause goes through the wait hook, which
// keeps the windows alive) until isam_lock_wait_ms has passed. Page locks,
// record locks, the dBASE header, record 1's count, the definition file and
// the blocks of a sequential scan all wait this way; what follows a wait
// that ran out (a question, a message, a status) is the caller's.
#include <cerrno>
#include <cstdint>

#include "db/isam_hooks.h"
#include "db/isam_lock_offsets.h"

namespace wolm {

constexpr int isam_lock_retry_ms = 10;

// Releases the page locks a command has spared (isam_page_locks.h).
void isam_release_spared_pages();

// Calls attempt (0 locked, -EAGAIN refused, another -errno failed) until it
// locks, fails otherwise, or the lock wait has passed. Returns its last
// result: 0, -EAGAIN when still refused at the end of the wait, or -errno.
// Before the first pause the pages the command has spared are let go, so
// no process waits while holding a page it no longer needs.
template <class Attempt>
int isam_with_lock_wait(Attempt attempt)
{
    const int tries = isam_lock_wait_ms / isam_lock_retry_ms > 0 ? isam_lock_wait_ms / isam_lock_retry_ms : 1;
    for (int t = 0;; ++t) {
        const int rc = attempt();
        if (rc != -EAGAIN || t + 1 >= tries)
            return rc;
        if (t == 0)
            isam_release_spared_pages();
        isam_wait(isam_lock_retry_ms);
    }
}

// An exclusive lock on the range of the file behind handle, with the lock
// wait. 0, -EAGAIN when still refused at the end, or -errno.
int isam_lock_range_waiting(int handle, isam_range range);

} // namespace wolm
