#pragma once
// The state of one running reorganisation, shared by its steps.
#include <cstdint>
#include <string>
#include <vector>

#include "db/reorg_commit.h"

namespace wolm {

struct reorg_job {
    int mode = 0;
    int old_record_length = 0;
    int new_record_length = 0;
    int old_data = -1;            // handle of the old data file
    int64_t old_offset = 0;       // its data offset (dBASE header length)
    uint32_t old_last = 0;        // last old record position to read
    int new_data = -1;            // handle of ".r"
    int64_t new_offset = 0;
    uint32_t first = 0;           // first data record: 2 own layout, 1 dBASE
    uint32_t count = 0;           // records in the new data file
    int new_index = -1;           // handle of ".ri1"
    bool collate = true;          // keys go through the key collation
    int block_size = 0;
    reorg_paths paths;
    std::string base;             // the file's name for texts
};

} // namespace wolm
