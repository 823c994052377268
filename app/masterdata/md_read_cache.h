#pragma once
// Reads by key 1 of a run that asks for the same few records again and
// again: the provider of every position of a receipt, the price of every
// position code. A record read once comes back from memory: its record
// variables are kept as the READ left them (a missing record as cleared
// variables, as the callers' INIT RECORD leaves them) and copied back, with
// the READ's status pair. A file with a read event bound is read every
// time, so its handlers run as often as before. What the run reads is what
// the files held when it first read each record: a run is a look at the
// data of one moment, so the cache lives no longer than one run.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/common/last_status.h"

namespace qz4 {

class md_read_cache {
public:
    explicit md_read_cache(int file, std::size_t most = 4096) : file_(file), most_(most) {}

    // READ by key 1 with the key fields in the record variables; a missing
    // record clears the variables. The status pair is the READ's. true when
    // the record was found.
    bool read_or_clear();

    // Forgets every record (the next read of each goes to the file).
    void clear();

private:
    struct entry {
        bool found;
        status_value status;              // the status pair the read left
        std::vector<std::string> fields;  // the record variables after the read, from field 1
    };
    int file_;
    std::size_t most_;
    std::unordered_map<std::string, entry> records_;
};

} // namespace qz4
