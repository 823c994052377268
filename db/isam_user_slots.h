#pragma once
// User slots: each process that has a file open shared holds a one-byte lock
// on the user-slot page of its index (page k + 2), from open to close, so any
// process can count how many have the file open. Slot locks are not page
// locks: ending a command does not release them.

namespace wolm {

// reserve 1: takes a free slot byte for the current file (shared files only;
// others do nothing) and returns 0, or -1 when no byte can be locked.
// reserve 0: releases the slot; returns 1.
int __isam_user_slot(int reserve);

// The number of processes that have the current file open: 1 for a file not
// opened shared.
int __isam_count_users();

} // namespace wolm
