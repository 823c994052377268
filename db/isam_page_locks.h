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
// The command no longer needs page p of the current file (a page above a
// safe one on the way down): its lock goes before this process next waits
// for any lock (isam_lock_wait.h), or with the command's other pages when
// no wait comes first, in the same unlock. Locking the page again keeps it.
void isam_spare_page(uint32_t page);
// Every page lock the current file holds is spared: a step of a command
// (one key of an insert, delete or rewrite) is done with its pages, and the
// next step may lock some of them again. Holding them on costs nothing as
// long as this process does not wait; the command's end lets them go in
// its one unlock.
void isam_spare_page_locks();
// Releases the spared pages of every file now.
void isam_release_spared_pages();
// Releases every page lock of the file.
void isam_unlock_pages(int file);
bool isam_page_locked(int file, uint32_t page);

// Page contents kept with their locks. While this process holds the lock on
// a page of a shared index, no other process may read or write that page, so
// what this process last read or wrote there is still what the file holds; a
// second read in the same lock period is answered from memory instead of
// from the file. The content is forgotten when the lock is released.
//
// Copies the content kept for the page into buffer (page size bytes): true
// when the lock is held and a content is kept, false otherwise (buffer is
// untouched).
bool isam_locked_page_get(int file, uint32_t page, unsigned char* buffer);
// Keeps buffer as the page's content; nothing when the lock is not held.
void isam_locked_page_keep(int file, uint32_t page, const unsigned char* buffer);
// Forgets the content kept for the page (after a failed write, or when the
// page was written by another path).
void isam_locked_page_forget(int file, uint32_t page);

// The question after repeated lock failures: 0 try again, -1 give up. For
// insert, delete and rewrite a refusal is asked twice and then raises the
// definition file's update counter, so the next open rebuilds the index.
int __isam_ask_retry();

} // namespace wolm
