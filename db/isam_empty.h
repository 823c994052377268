#pragma once
// Emptying a file (command 'B'): the file is closed, opened again
// exclusively, its data file cut back to the bare start (the dBASE header
// with no records, or own-layout record 1), its index made new and its
// definition counter set to 0; then it is opened again as before.

namespace wolm {

// *result: 1 done, -5 failed (the status tells why). 0 or -1.
int isam_cmd_empty(int* result);

// Reorganising a file (command 'E'): closed, rebuilt from its live records
// without a question (reorg_run.h), and opened again as before. 0 or -1.
// With a record file (load_from not empty) the new set is built from its
// records instead, and the old records are dropped: the file is loaded
// anew. A load that fails before its commit leaves the old set as it was;
// the file is then opened again as before and the load's status is kept.
int isam_cmd_reorganise(const char* load_from);

} // namespace wolm
