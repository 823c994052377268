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
// update. On a shared file each of those processes holds its changer slot
// (isam_lock_offsets.h) meanwhile, taken and given back under the same lock
// as the counter: a counter above the number of changer slots held at open
// means a changer died or an update was given up, and the index cannot be
// trusted until it is checked or rebuilt.
#include <string>

#include "db/isam_command.h"

namespace wolm {

// A definition file as read.
struct isam_definition_t {
    int key_count = 0;
    std::string key_line[isam_max_keys + 1];  // description text per key (1-based)
    int key_len[isam_max_keys + 1] = {};      // leading number of each key line
    int page_size = 0;
    int record_length = 0;
    int dbase = 0;
    int counter = 0;
    int has_n = 0;  // the counter line ends in "N"
};

// The lines of the current file's definition with the given counter.
std::string isam_definition_text(int counter);

// Parses a definition file's text. 0, or -1 with 1071/908 (a missing line or
// a value out of range).
int isam_parse_definition(const std::string& text, isam_definition_t* out);

// Reads the definition file through handle (from its start). 0, or -1 with
// 1071/908 (damaged) or 1097/errno (read failure).
int isam_read_definition(int handle, isam_definition_t* out);

// Writes lines 1..k+5 at the start of the file through handle, with the
// process's changed flag as the counter. 0, or -1 with 1097/errno.
int __isam_format_definition(int handle);

// Writes the definition file of the current file: a single-use file's gets
// its whole text (lines, two empty lines) in one write over the old one,
// created when missing, then cut to that length; a file opened exclusively for a
// repair is rewritten through the handle held since its open. 0, or -1 with
// 1071/errno (no handle, cannot create) or 1097/errno (write or close).
int __isam_write_definition();

// Adds n to the update counter stored in the current file's definition
// file, under the lock on its first byte (shared files); no changer slot is
// taken for it, so it stays until the set is checked or rebuilt. 0, or -1
// with 1071/errno (open or lock) or 1097/errno (read or write).
int __isam_mark_definition(int n);

// The first change of the current file's index by this process in this open
// (first insert, first delete, first rewrite that changes a secondary key):
// counts this process in the update counter once, and on a shared file
// takes its changer slot until the close; later calls do nothing.
// 0 or -1 (status set).
int isam_note_change();

// An update of the current file given up half done, or damage found in its
// index: raises the update counter for good (once per open), so the next
// open rebuilds the set from its records. Shared files add one to the
// counter that no running changer accounts for; single-use files keep the
// counter that says "changed" past their close. Nothing during a
// reorganisation. 0 or -1 (status set; callers keep their own failure).
int isam_note_abandoned();

// At close of a changed, writable file: takes this process out of the
// counter again and gives its changer slot back. 0 or -1 (status set).
int isam_note_closed();

// "<full name>.wlm" of the current file (name already lower-cased).
std::string isam_definition_name();

} // namespace wolm
