#pragma once
// The same workloads on SQLite: one table with the record's fields, the
// primary key on the number and two secondary indexes (name, postcode).
// journal_mode OFF and synchronous OFF, so neither side pays for a journal
// or a flush to disk; each statement is its own transaction unless
// one_transaction is set, like the engine's commit of every change. Two
// peers: SQLite with its default cache and no mapping, and SQLite tuned.
//
// Every function returns true when each statement did what it should; on
// the first failure it prints SQLite's message to stderr and returns false.
#include <string>

#include "bench/bench_records.h"

struct sqlite3;

namespace bench {

struct sqlite_bench {
    sqlite3* db = nullptr;
    bool one_transaction = false;  // wrap each workload in BEGIN ... COMMIT
    // SQLite at its best for the machine: the file mapped (256 MB) and a
    // 64 MB page cache; otherwise its defaults.
    bool tuned = false;
};

// Creates the database file `path` (which must not exist) with the table and
// its indexes. On failure the handle is closed again.
bool sqlite_open(sqlite_bench* b, const std::string& path);
void sqlite_close(sqlite_bench* b);

bool sqlite_insert_all(sqlite_bench* b, const bench_data& d);
bool sqlite_read_random(sqlite_bench* b, const bench_data& d);
bool sqlite_scan_by_name(sqlite_bench* b, int* count);
bool sqlite_rewrite(sqlite_bench* b, const bench_data& d);
bool sqlite_delete(sqlite_bench* b, const bench_data& d);

} // namespace bench
