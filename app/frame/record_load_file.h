#pragma once
// A fresh set of records for a data file, loaded in one commit: the
// records are collected in a record file beside the data file (each as the
// dictionary packs it, each primary key once: a later record with a key
// already seen takes the earlier one's place), and the engine's load then
// replaces every record of the data file by them, building the new data
// and index files and putting them in place in one step, so the file holds
// either its old records or the new ones (db/db_file_ops_front.h). The
// restore readers and the replacing imports fill their files this way.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qz4 {

class record_load_file {
public:
    explicit record_load_file(int file);
    ~record_load_file();  // removes the record file
    record_load_file(const record_load_file&) = delete;
    record_load_file& operator=(const record_load_file&) = delete;

    // Creates the record file in data_dir, named after the data file
    // (name + ".rld", owner-only): 0 or the system error number.
    int create(const std::string& name);

    // Adds the record of the data file's record variables: 0 or the
    // system error number.
    int add();
    // Adds a record packed by the caller (the record length), whose primary
    // key is the one the record variables of the key's fields give: 0 or
    // the system error number.
    int add_packed(const char* record);
    // The place (from 0) of the record added last, and whether its
    // primary key had been added before (it then took that record's place).
    uint32_t last_place() const { return last_place_; }
    bool last_replaced() const { return last_replaced_; }

    // Closes the record file (a work file, not synced: the load syncs what
    // it builds): 0 or the system error number.
    int finish();

    // finish, then the engine's load of the data file from the records:
    // 1 done; the engine's result (-4 another program has the file open,
    // -5 failed, the status pair telling why) or -6 when finish failed
    // (error() tells the system error number). The data file keeps its
    // records unless the result is 1.
    int load();

    int error() const { return error_; }
    const std::string& path() const { return path_; }
    // The records collected (each primary key once).
    uint32_t count() const { return count_; }

private:
    // Writes the records collected in pending_: 0 or the system error number.
    int flush();
    // The place of the primary key (key_length_ bytes), and whether it was
    // new (it then has the next place).
    std::pair<uint32_t, bool> place_of(const char* key);
    static constexpr std::size_t block_bytes = 1 << 20;

    int file_;
    int32_t length_;
    int handle_ = -1;
    int error_ = 0;
    std::string path_;
    uint32_t count_ = 0;
    uint32_t last_place_ = 0;
    bool last_replaced_ = false;
    // The primary keys seen: each place's key side by side, found through
    // an open-addressed table of places + 1 (0 = empty slot).
    int key_length_ = 0;
    std::string keys_;
    std::vector<uint32_t> slots_;
    std::string pending_;         // records from place pending_first_ on, not yet written
    uint32_t pending_first_ = 0;
};

} // namespace qz4
