#pragma once
// The workloads on the bare ISAM engine: the file's per-file operations
// (db/db_file_ops_front.h) with record texts and key lists made before the
// clock starts, so no record packing or key building is timed.
//
// Every function returns true when each operation answered as expected;
// on the first unexpected status it prints the operation and the status
// pair to stderr and returns false (the file is left as it is).
#include <string>

#include "bench/bench_records.h"

namespace bench {

// How the engine files are opened and changes committed.
struct isam_mode {
    bool shared = true;          // open for several programs, as the application does
    bool commit_each = true;     // commit_each_change 1: every change committed at once
};

// Defines data file `file` named `name` in directory `dir` (ending in "/")
// and creates and opens it. The operation tables must be initialised.
bool isam_open_file(int file, const std::string& dir, const char* name, const isam_mode& mode);
// Closes the file if open.
void isam_close_file(int file);

bool isam_insert_all(int file, const bench_data& d);
// Reads every record of read_order by key 1.
bool isam_read_random(int file, const bench_data& d);
// Reads the whole file in the order of key 2 (name); *count gets the
// number of records read.
bool isam_scan_by_name(int file, int* count);
// Reads each record of rewrite_order for rewrite and rewrites it with its
// new contents (key 2 and 3 change).
bool isam_rewrite(int file, const bench_data& d);
// Reads each record of delete_order for delete and deletes it.
bool isam_delete(int file, const bench_data& d);

// Reads one record by key 1 into *text (record length bytes); true when found.
bool isam_fetch(int file, const std::string& id, std::string* text);

} // namespace bench
