#pragma once
// The next free number of a file whose primary key is one number field:
// the highest in use + 1, or 1 in an empty file.
namespace qz4 {

// The record variables of the file are cleared and left on the highest
// record (or cleared when there is none). `top` is the largest number the
// field holds (9999999999 for ten digits).
double receipts_next_number(int file, int field, double top);

} // namespace qz4
