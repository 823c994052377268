#pragma once
// FIND (command 'F'): a sequential scan of the current file's data records
// for the first record whose named fields hold the values asked for.
#include <cstdint>

namespace wolm {

// start 1 begins at the first data record; any other value goes on after
// the record this file's last FIND found (from the start when none).
// field_list names dBASE fields (as the data file's header names them, in
// any case) and values holds one value per field, both split at separator
// (no split when it is NUL). Deleted records are skipped. A field matches
// when its content equals the value, blanks around either ignored, in any
// case unless case_sensitive; a blank value (or none, for a field beyond the
// values) matches any content. A hit fills record (record length bytes and
// a NUL) and *result with its number: 0/0. No hit: 1051/0, *result 0. A
// field name the file does not have, no field name, or a file of the
// engine's own layout (whose fields have no names): 1041/909. On a shared
// file the records are read in blocks under the block's lock, as the
// search to a file reads them (1901/errno when the user gives up waiting).
int isam_cmd_find(int start, const char* values, const char* field_list, char* record, int case_sensitive,
                  char separator, int* result);

} // namespace wolm
