#pragma once
// The data side of a reorganisation: the new data file ".r" with the live
// records of the old one.
#include <cstdint>
#include <vector>

#include "db/reorg_job.h"

namespace wolm {

// Reads how far the old data file goes (job.old_last) and creates ".r" with
// its start: a dBASE header from the current field table, or own-layout
// record 1. An old file shorter than its count ends at its last whole
// record; whole records beyond the count (written after the count was last
// stored, before a crash) are copied as well. 0 or -1 with the status.
int reorg_start_data(reorg_job& job);

// Appends the live records of the old data file to ".r", numbered from the
// first data record on, each cut or filled with blanks to the new record
// length; job.count receives their number. 0 or -1.
int reorg_copy_records(reorg_job& job);

// Takes the records at the given positions (ascending) out of ".r"; the
// records after them move up. 0 or -1.
int reorg_drop_records(reorg_job& job, const std::vector<uint32_t>& positions);

// Stores the record count in ".r" (dBASE header, or own-layout record 1) and
// syncs it. 0 or -1.
int reorg_finish_data(reorg_job& job);

// Reads n records from position p of ".r" into buffer. 0 or -1.
int reorg_read_new(const reorg_job& job, uint32_t p, uint32_t n, char* buffer);

} // namespace wolm
