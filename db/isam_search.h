#pragma once
// The search into a file (command 'H'): reads every record of the current
// file's data file in blocks, without the index, and writes the records
// that contain (or do not contain) a text to a text file.

#include <cstdint>

namespace wolm {

// out_name: output file (unused with count_only); text: the search text,
// several terms separated by separator when it is not 0; columns: "from;to"
// (1-based over the fields; the whole record when to < from, from is 0 or
// there is no ";"); mode bit 0: write matching records (clear: records that
// do not match); bit 1: no line feed after each record; *hits: maximum in
// (0 = no limit), hits out (-1 after a failure); case_sensitive: compare as
// is (otherwise both sides lower-cased); all_terms: every term must occur.
// Deleted records (a NUL first byte; "*" in dBASE files) are never hits.
// 0, or -1 with the status: 1014/911 no memory, 1901/errno lock given up,
// 2000 + errno I/O.
int __isam_search_to_file(const char* out_name, const char* text, const char* columns, int mode,
                          int* hits, int case_sensitive, int count_only, char separator, int all_terms);

// Lower-cases code page 850 text in place: A-Z and the umlauts Ä Ö Ü.
void __isam_lower_name(char* text);
// One character of it.
char isam_lower_char(char c);

// Locks a byte range of the current shared file's data file for a
// sequential read, with the lock wait; while it is refused the message line
// shows that a record is locked and a key is awaited between waits. 0, or
// -1 with 1901/errno when the user gave up (the abort key).
int isam_lock_data_block(int64_t start, int64_t length);

} // namespace wolm
