#pragma once
// The page cache of files not opened shared: up to 200 slots of one page
// each, shared by all such files, used most-recently-first. Page 1 (the
// header) of an index is never cached. A changed page is written back only
// when its slot is reused, when the cache is resized, or when its file is
// closed. Shared files never use the cache, so no process sees another's
// unwritten pages.
#include <cstdint>

namespace wolm {

constexpr int isam_cache_max = 200;
constexpr int isam_cache_default = 20;

// Cache path of a page read: from a slot when held, else from the index file
// (and into a slot unless the cache is off or page is 1). 0, or -1 with the
// status 2000 + errno (a failed write-back of an evicted slot included).
int isam_cache_read(int file, uint32_t page, unsigned char* buffer);
// Cache path of a page write: into a slot (dirty) or, with no slots or for
// page 1, straight to the file. 0 or -1 as above.
int isam_cache_write(int file, uint32_t page, const unsigned char* buffer);

// Writes back every dirty slot of the file and frees its slots. 0 or -1
// (status 2000 + errno; the remaining slots stay).
int isam_cache_drop_file(int file);

// Writes back every dirty slot and sets the number of slots to n (clamped to
// 0..200); 0 switches caching off. 0, or -1 when a write-back failed (the
// cache is then left as it was).
int __isam_set_cache(int n);
int isam_cache_size();
// The highest page of the file held in a slot (perhaps not yet written to
// the file), 0 when none.
uint32_t isam_cache_highest_page(int file);
int isam_cache_used();

// Direct page transfer of a file's index: a short read is padded with
// blanks; a short write counts as disk full. Of the header page only its
// fields are written (isam_index_page.h). 0 or -errno.
int isam_index_pread(int file, uint32_t page, unsigned char* buffer);
int isam_index_pwrite(int file, uint32_t page, const unsigned char* buffer);

} // namespace wolm
