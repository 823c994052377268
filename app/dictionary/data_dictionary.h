#pragma once
// The data dictionary: the application's entries through which the database
// statements, the record-text services, the browse lists and the report
// generator reach the 31 data files by number (app/dictionary/dd_layouts.h holds the
// layouts, app/dictionary/dd_field_numbers.h the field numbers).
//
// Record variables: one fixed-width string object per field, held as the
// program needs it: a text field of width w as w characters; a number as
// zero-filled digits with implied decimals ("-" first when negative), w
// digits, or w - 1 when it has decimals in a type 'D' file (the record holds
// the point); a date as eight digits yyyymmdd (eight zeros or eight blanks
// for no date). INIT RECORD (app_init_record) creates or refills them.
//
// File numbers outside 1-31 belong to files whose layout is given at run
// time; this program defines none, so for them the entries answer as for an
// undefined file (stated per entry).
#include <cstdint>

#include "runtime/str_obj.h"

namespace qz4 {

// Registers the 31 data files with the engine: the engine entry, each
// file's seventeen operations, its name (also in its name variable), its
// storage type and its shared request (1 for every file), creates its record
// variables and field selection (app_init_record), installs the field-table
// loader for the record packer and the engine, and installs the dictionary
// for the database statements (pack, unpack, keys, variables, field
// descriptors and the record and re-read buffers) and for the record-text
// services of the runtime. Run once at start-up before any file is opened.
// Precondition: the engine's file tables are initialised
// (db_init_file_tables). Returns 1.
int dd_define_files();

// Opens data file n (1-31): stores its record length, key kinds and key
// layout in its settings, loads its dBASE field table (type 'D'), and calls
// its OPEN operation with creation allowed, page size 1024, its key
// description and key flags, the dBASE switch (1, 0 for PREISZ) and access
// mode 1. The outcome is the status pair; returns 1. A file number outside
// 1-31 sets the status pair 1031/919 and returns -1.
int dd_open_file(int n);

// Converts a record text into the file's record variables (direction 1) or
// the variables into the record text (direction 2), by the file's layout,
// in pieces of at most 15 fields. mode 0 every field; modes 1 and 2 only
// fields selected in the file's field selection (unpacking blanks the
// others; packing in mode 1 writes blanks for them, in mode 2 leaves the
// record's bytes). record holds at least the record length + 1 bytes.
// Returns 0; for a file number outside 1-31 nothing is converted and 0 is
// returned (-1 for file 0).
int dd_convert_record(int direction, int mode, int n, char* record);

// dd_convert_record in direction 1 from text, for every file number; also
// marks the mask for redisplay after the running routine
// (redisplay_after_routine). Returns 0.
int dd_unpack_record(int mode, int32_t n, const char* text);

// dd_convert_record in direction 2 into record_buffer. Returns 0.
int dd_pack_record(int mode, int32_t n);

// Writes the value of key k (from 0) of file n into out as a NUL-terminated
// text of the key's length: the key's field variables joined (a zero or
// empty date of a type 'D' file as eight blanks), then upper-cased and
// translated into collation weights. out holds the key length + 1 bytes.
// Returns 0; -1 with out untouched when the file has no key k (every file
// number outside 1-31).
int dd_build_key(int n, int k, char* out);

// Fills the engine's field table with the dBASE fields of type 'D' file n
// (name with "_" for "." and no "$", type "N", "C" or "D", width, decimals,
// 0 for "C" and "D") and makes it the current table. Returns 1; 0 with the
// table unchanged for PREISZ (no dBASE fields) and numbers outside 1-31.
int dd_load_field_table(int n);

// The record variables of file n: element i is field i's variable (element 0
// is unused); null for numbers outside 1-31.
wolm::str_obj** dd_record_vars(int n);

// The number of fields of file n; 0 for numbers outside 1-31.
int dd_field_count(int n);

// The field descriptor of field i (from 1) of file n ("N010002;RE.NETTO");
// "" for a field or file number outside the dictionary. The text lives for
// the whole run.
const char* dd_field_desc(int n, int i);

// INIT RECORD: (re)creates the record variables of file n (1-31) with
// blanks for text fields and zeros for numbers and dates, and selects all of
// its fields. Existing variable objects are refilled in place, so references
// to them stay valid. Returns 1; 0 for numbers outside 1-31, which are left
// alone.
int app_init_record(int n);

// The conversion pieces of file n (1-31): consecutive runs of at most 15
// fields, each with the number of fields before it and the byte offset of
// its first field (behind the deletion byte in type 'D' files). out holds
// at least 4 entries. Returns the number of pieces.
struct dd_piece {
    int32_t first_field;  // fields before the piece
    int32_t offset;
    int32_t count;
};
int dd_conversion_pieces(int n, dd_piece* out);

} // namespace qz4
