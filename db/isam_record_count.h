#pragma once
// The highest record number kept in the data file itself: the dBASE header's
// record count, or the first 11 bytes of record 1 of the engine's own layout
// (the number in decimal, left-aligned, then a NUL byte and blanks; a new
// file has "1" and blanks).
#include <cstdint>

namespace wolm {

// Reads the highest record number from the current file's data file. 0 or
// -1 (1903/errno for a dBASE header, 2000 + errno otherwise).
int isam_read_data_count(uint32_t* n);

// Raises the number kept in the data file to n when it is smaller (on a
// shared file under the lock of the header or of record 1's count); with
// force it is set to n whatever it was. dBASE failures 1903 (read) / 1904
// (write), own layout 2000 + errno. 0 or -1.
int isam_store_data_count(uint32_t n, bool force);

// The 11 bytes of an own-layout count: digits, NUL, blanks.
void isam_format_own_count(char* out11, uint32_t n);

} // namespace wolm
