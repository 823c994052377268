#pragma once
// The definition file (".wlm") of a data file: how the file was built and
// its update counter.
//
// Text lines, each ending in CR LF (k = key count):
//   LINE     CONTENT
//   1        k in decimal (1..21)
//   2..k+1   each key's description text: its length in decimal, then per
//            segment the byte 0x7F, the 1-based start in the record, "}"
//            and the segment length
//   k+2      index page size: 512 or 1024
//   k+3      record length (1..32765), followed directly by "D" for dBASE
//   k+4      update counter (0 or more), followed directly by "N"
//   k+5      127 blanks
// A file written by a process that opened the data file for single use has
// two empty lines after line k+5.
//
// The counter is the number of processes that changed the index since their
// open and have not closed the file since, plus one per abandoned index
// update; a counter above 0 at open means the index cannot be trusted.

namespace wolm {

// Adds n to the update counter stored in the current file's definition file,
// under the lock on its first byte. 0, or -1 with 1071/errno (open or lock)
// or 1097/errno (read or write).
int __isam_mark_definition(int n);

// The first change of the current file's index by this process in this open
// (first insert, first delete, first rewrite that changes a secondary key):
// counts this process in the update counter once. Later calls do nothing.
// 0 or -1 (status set).
int isam_note_change();

} // namespace wolm
