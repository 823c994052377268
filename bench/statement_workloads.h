#pragma once
// The statement layer's share: the same records written and rewritten
// through the WRITE statement (pack the variables, build the three keys,
// insert; on an existing key re-read, check and rewrite) and read through
// READ, on a file of its own. The bench dictionary must be installed for
// the file and the file open (isam_open_file).
//
// Each function returns true when every statement ended with 0/0; on the
// first other status it prints it to stderr and returns false.
#include "bench/bench_records.h"

namespace bench {

// WRITE of every record (all new keys: inserts).
bool statement_insert_all(int file, const bench_data& d);
// READ by key 1 of every record of read_order.
bool statement_read_random(int file, const bench_data& d);
// READ, new field contents, WRITE for every record of rewrite_order, as a
// routine changes a record the user has in front of him.
bool statement_rewrite(int file, const bench_data& d);

} // namespace bench
