#pragma once
// The index header page (page 1) of the current file: next page, the heads
// of the two free lists, the highest record number and the live records.
//
// A shared file keeps the header on disk only: it is re-read under the lock
// on page 1 before every allocation, freeing and change of the live-record
// count, and written back afterwards, which releases that lock. A file not
// opened shared reads it once when its data file is opened and writes it
// after each change command and at close.

namespace wolm {

// Reads page 1 into the file's header fields. Skipped during a
// reorganisation. 0 or -1 (status set).
int isam_read_header();
// Writes the five fields to page 1 (rest blanks). Skipped during a
// reorganisation and for read-only files; on a shared file releases the lock
// on page 1. 0 or -1 (2000 + errno).
int __isam_write_header();

// Builds a header page from the values (for a new index too).
void isam_format_header(unsigned char* page, int page_size, unsigned next_page,
                        unsigned free_record_head, unsigned highest_record,
                        unsigned free_page_head, unsigned live_records);

} // namespace wolm
