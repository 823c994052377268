#pragma once
// The delimited export: a whole data file as a text file with one line per
// record, in the order of one key. The application's backups (one file per
// data file), the price-list export and the position export use it.
//
// File layout (text written with CR LF line ends):
//   line 1   the header: the variable names of all fields (db_export_value.h)
//            joined by the separator; not code-page converted
//   line 2.. one line per record in the order of key k: the values of all
//            fields joined by the separator, converted from code page 850 to
//            Windows-1252 (0x80 stays the euro sign); a line that comes out
//            empty is left out
// A value holding the separator, a double quote or a line break stands
// between double quotes with its quotes doubled; all other values are
// written as they are. The bytes of a value are written unchanged (its CR
// and LF too): only the line ends are CR LF added by the export.
//
// The file is written under a temporary name beside the output file and
// renamed to the output name only when every line has been written and the
// file is closed, so the output file is either the complete export or left
// as it was before.
#include "runtime/str_obj.h"

namespace wolm {

enum db_export_result : int {
    db_export_done = 1,
    db_export_no_variables = -1,  // file number 0 or less, or no record variables
    db_export_read_failed = -2,   // START failed (empty file), or a read before the end
    db_export_no_fields = -3,
    db_export_write_failed = -4,  // status pair code = the system error number
    db_export_bad_key = -5,       // negative key number or a key the file does not have
};

// Exports data file `file` in the order of key k (from 0), starting with
// the record START finds for the key built from the record variables (the
// caller initialises them first to export the whole file) and continuing
// with READ-NEXT to the end of the key order. separator: its first
// character, ";" when empty or null; date_picture: empty or null writes
// dates as stored. Results (db_export_result): 1 written; -1, -3, -5 as
// named, no file written; -2 with the read's status pair kept, no file
// written; -4 when the file cannot be created, written, closed or renamed:
// the status pair's code is the system error number (sub-code 0), nothing
// is left under the output name that was not there before.
int __db_export_text(int file, int k, const str_obj* output_name, const str_obj* separator,
                     const str_obj* date_picture);

// The export of a file without records: the header line alone, written
// like the export's (temporary file renamed into place). A reader of the
// file finds no record in it. Results as __db_export_text: 1, -1, -3, -4.
int db_export_header(int file, const str_obj* output_name, const str_obj* separator);

} // namespace wolm
