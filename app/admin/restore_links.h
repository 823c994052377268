#pragma once
// The records of one restore that refer to records of another file: a
// position to its receipt (ABRP -> ABR by year and number), a receipt to
// its person (ABR -> BEMPF by person number and family code; person
// number 0 names none) and a billed receipt to its billing (ABR -> ABRREC
// by billing year and number; a receipt not billed has year 0).
//
// While the restore reads its CSV files, the reader notes of each line the
// values of these fields (restore_links_note). Once every marked file is
// read, restore_links_check looks for records whose parent is missing: a
// restored child's parent among the restored records of its parent file,
// or in the data folder when that file is not restored; a child in the
// data folder whose parent file is restored among the records restored.
// A set mixing files of two backup days is refused this way, naming the
// file and line of the orphan, before anything is replaced.
#include <string>
#include <string_view>
#include <vector>

#include "app/frame/exchange_text.h"

namespace qz4 {

// Forgets what was noted: the start of a restore.
void restore_links_begin();

// The columns of a CSV file about to be read (fields[k]: the field of
// column k, from 1), and its path.
void restore_links_file(int file, const std::vector<int>& fields, const std::string& path);

// Notes the values of the line just read (the line's values in column
// order, checked), at its line number.
void restore_links_note(const std::vector<std::string>& values, exchange_charset charset, int line);

// Checks the pairs of the files restored together (data file numbers):
// "" or the message naming the file and line of the first orphan (code
// page 850).
std::string restore_links_check(const std::vector<int>& restored);

} // namespace qz4
