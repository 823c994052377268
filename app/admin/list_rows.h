#pragma once
// The rows of M61's array lists (the file lists and the list of backup
// dates) in text_array_large[1..n], columns separated by ";".
#include <string>

namespace qz4 {

std::string list_row_text(int row);
void set_list_row_text(int row, const std::string& text);

// Column k (from 1) of a row; empty past its last column.
std::string list_row_column(int row, int k);
// Replaces column k of a row, adding separators when the row has fewer.
void set_list_row_column(int row, int k, const std::string& value);

// A line read from a CSV file of a set, converted from the Windows code
// page to code page 850 (the byte 0x80 stays the euro sign).
void restore_line_to_oem(std::string& line);

} // namespace qz4
