#pragma once
// Allocation of index pages and record numbers of the current file, and the
// two free lists ("L" pages of free index pages, "D" pages of free record
// numbers; layout in isam_index_page.h).
#include <cstdint>

namespace wolm {

// A page for new content: the last number of the free-page list, or the
// header's next page (raised by one). With reread on a shared file the header
// is re-read first and written after. 0 on failure (status set).
uint32_t __isam_alloc_page(int reread);
// Gives page p back: the last page only lowers the next page (the file is not
// shortened); any other goes onto the free-page list. On a shared file the
// header is re-read before and written after, and the page is blanked, so
// no copy another program kept of it still matches it. 0 or -1.
int __isam_free_page(uint32_t page);

// A record number for a new record: the last number of the free-record list,
// or highest + 1; the live-record count goes up by one with it, so an insert
// reads and writes the header once. On a shared file the header is re-read
// first and written after. 0 on failure (status set).
uint32_t __isam_alloc_record();
// Gives record number n back (own layout only): the highest number is lowered
// instead; any other goes onto the free-record list. Header not written.
// 0 or -1.
int isam_release_record(uint32_t record);

// On a shared file the pages of the free lists are read and written only
// while the header (page 1) is locked, and a freed page leaves its tree
// then. Their locks go with the header's (__isam_write_header calls this):
// a process that kept one could wait for the header again, in the same
// removal, while the header's next holder waits for that page.
void isam_let_go_list_pages();
// A header period begins (isam_read_header): pages noted in one whose
// header was never written (a failed command, whose end let them go) are
// forgotten, not released, as they may be locked for other ends by now.
void isam_start_list_period();

} // namespace wolm
