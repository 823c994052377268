#pragma once
// Page locks of shared index files.
//
// On a shared file every index page is read and written under a lock on its
// byte range (isam_lock_offsets.h). The locks a command takes are remembered
// here and released at the end of the command, or earlier by the descent
// when a page above the parent is safe. A lock this process already holds
// succeeds at once.
#include <cstdint>

namespace wolm {

// Locks page p of the current file, retrying every 10 ms for the lock wait;
// after the third failed wait, and every further one, the user is asked
// (__isam_ask_retry). 0, or -1 with 2000 + errno when the user gave up.
int isam_lock_page(uint32_t page);
// One attempt: 0, or -1 when refused (no status set, nothing held).
int isam_lock_page_once(uint32_t page);
// Releases one page lock of the current file (nothing when not held).
void isam_unlock_page(uint32_t page);
// Releases every page lock of the file.
void isam_unlock_pages(int file);
bool isam_page_locked(int file, uint32_t page);

// The question after repeated lock failures: 0 try again, -1 give up. For
// insert, delete and rewrite a refusal is asked twice and then raises the
// definition file's update counter, so the next open rebuilds the index.
int __isam_ask_retry();

} // namespace wolm
