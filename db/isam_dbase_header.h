#pragma once
// The dBASE III header of a data file.
//
// Header, 32 bytes at offset 0:
//   OFFSET SIZE DESCRIPTION
//   0      1    version: 3, or 0x83 when a field has type "M"
//   1      1    year of last update, as years since 1900
//   2      1    month of last update
//   3      1    day of last update
//   4      4    record count (u32): the highest record number written
//   8      2    header length (u16): 32 * (fields + 1) + 1
//   10     2    record length R (u16)
//   12     20   zero bytes
// Field descriptors, 32 bytes each, the i-th (0-based) at 32 + 32 * i, in the
// order of the field table:
//   0      11   field name (at most 10 characters), zero-filled
//   11     1    type letter ("C", "N", "D"; "M" memo)
//   12     4    zero bytes
//   16     2    type "N": byte 16 width, byte 17 decimals; other types: the
//               width (u16)
//   18     14   zero bytes
// Then the byte 0x0D at header length - 1, and the records: byte 0 of each
// is blank for a live record and "*" for a deleted one. No end-of-file byte.
#include <cstdint>

namespace wolm {

constexpr int dbase_header_size = 32;
constexpr int dbase_descriptor_size = 32;

// Header length for n fields.
inline int dbase_header_length(int fields) { return 32 * (fields + 1) + 1; }

// Writes the header, the descriptors of the current field table and the
// terminator of a new dBASE file (record count 0, today's date) through the
// handle, and sets the current file's data offset to the header length.
// 1, or -1 with 1904/errno.
int __isam_write_dbase_header(int handle);

// Reads the 32-byte header: record count and header length. 0, or -1 with
// 1903/errno (a short header counts as an I/O error).
int isam_read_dbase_header(int handle, uint32_t* record_count, int* header_length);

// Compares the descriptors in the file with the current field table: for
// each declared field (or as many as the header holds) the descriptor must
// not begin with 0x0D, byte 11 must be the type letter, byte 16 the width
// and, for "N", byte 17 the decimals. 0, -1 with 1903/errno on a read
// failure, -1 with 1071/918 on a difference or a short read.
int isam_check_dbase_fields(int handle);

// Sets the header's record count to n when it is smaller, with today's date
// (on a shared file under the lock on the header). Only upward unless force.
// 0, or -1 with 1903/errno (read) or 1904/errno (write).
int isam_store_dbase_count(int handle, uint32_t n, bool force);

// Today from the runtime's clock (dat_now, which tests can fix), as
// (years since 1900, month, day).
void isam_today(int* year, int* month, int* day);

} // namespace wolm
