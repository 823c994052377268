#pragma once
// The index side of a reorganisation: the new index ".ri1", filled key by
// key from the records of the new data file.
#include <cstdint>
#include <vector>

#include "db/reorg_job.h"

namespace wolm {

// Gives up the old index (user slot, page locks, cached pages, handle) and
// makes a new, empty ".ri1" the current file's index: header with next page
// k + 3, no free lists, no live records, highest record 1 (own layout) or 0
// (dBASE), and k empty roots. Called again after records were dropped, it
// starts the index over. 0 or -1 with the status.
int reorg_start_index(reorg_job& job);

// Builds key `key` (1-based) from ".r": key texts sorted in runs of one
// block, merged when there is more than one run, then filled into the tree
// in ascending order, page by page (db/reorg_tree_fill.h). For key 1 a
// duplicate is shown and asked about: "N" ends with 1090/917; "J" adds the
// record's position to *dropped (ascending) and tells the user which key is
// dropped; its keys are left out of every index. 0 or -1 with the status.
int reorg_build_key(reorg_job& job, int key, std::vector<uint32_t>* dropped);

// Writes the new index header and every cached page, and syncs ".ri1".
// 0 or -1.
int reorg_finish_index(reorg_job& job);

} // namespace wolm
