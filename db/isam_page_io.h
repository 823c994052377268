#pragma once
// Reading and writing one index page of the current file.
//
// Regimes: a file opened shared (outside a reorganisation) reads and writes
// every page under its page lock, straight from and to the file (a page read
// again while its lock is still held comes from the content kept with the
// lock, isam_page_locks.h); every other file goes through the page cache.
#include <cstdint>

namespace wolm {

// Reads page p into buffer (page size bytes). 0, or -1 with the status set:
// 2000 + errno for I/O, 2000/0 for a page beyond the end of a file not
// opened shared (after the waiting message that the index is damaged).
int __isam_read_page(uint32_t page, unsigned char* buffer);
// Writes buffer as page p. 0 or -1 (2000 + errno).
int __isam_write_page(uint32_t page, const unsigned char* buffer);

// True when the current file's pages go through page locks.
bool isam_locked_regime();

// A damaged index (a page number beyond the file, a page that is no node of
// the tree where one is needed, a broken leaf chain, keys out of order): the
// waiting message that the index is damaged, the update counter raised so
// the next open rebuilds the set, and the failure 2000/0.
int __isam_index_damaged();

} // namespace wolm
