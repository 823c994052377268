#pragma once
// Data files by name and the folder each data file lives in.
#include <cstdint>

namespace wolm {

// The number (1..31) of the application data file with that name, or 0.
// A name of up to 8 characters is compared blank-padded to 8; a longer one
// only when everything from its ninth character on is blank. A name starting
// with a blank, and an empty name, give 0. a-z are upper-cased, nothing else.
int __db_file_number(const char* name);

// Sets the folder of data file `file`, or of files 1..250 with 999.
// flag 0 leaves a file that already has a folder alone. Trailing blanks are
// cut (at most 511 characters are taken); a non-empty folder that does not
// end in "\", "/" or ":" gets a "\". An empty text means the current folder.
// pool_index is set to saved_pool_index in every case. Returns 1.
int __db_set_file_path(int flag, int file, const char* directory, int32_t saved_pool_index);

} // namespace wolm
