#pragma once
// Record marshalling: copying a data file's record variables into a record
// text (packing) and back (unpacking).
//
// A record variable holds its field as fixed-width text: text fields
// blank-filled, numbers as field digits (zero-filled digits with implied
// decimals, "-" first when negative), dates as eight digits. A record holds
// the fields side by side at their widths, in the form a dBASE reader
// expects. Record text of a type 'D' file (dBASE layout):
//
//   OFFSET  SIZE      DESCRIPTION
//   0       1         deletion flag: blank = live record ("*" = deleted)
//   1       width 1   field 1, then every further field at its width
//   ...
//   L       1         NUL (L = record length = sum of the widths + 1)
//
// Numbers in the record are right-aligned with blanks for leading zeros, a
// decimal point when they have decimals, and the minus sign just before the
// first digit ("··-12.34" for the variable -001234 in an 8.2 field); a date
// whose variable is 0 is eight blanks. Record text of a type 'E' file (the
// engine's own layout): the fields at their widths from offset 0, no
// deletion flag, no conversion; a NUL follows.
//
// The data dictionary calls these routines with each file's field list,
// possibly in chunks (each chunk with its first field index and the byte
// offset of its first field, deletion flag not counted). Record variables
// are a table of string objects indexed from 1: field i of a chunk is
// vars[first_field + i], i = 1..count. Selection: select 0 transfers every
// field; select 1 only the fields whose bit in the file's field selection is
// set (unpack blanks the other variables, pack writes blanks for the other
// fields); select 2 (pack only) writes the selected fields over the record's
// present content. Nothing here allocates, except that a variable too small
// for its field is grown (out of memory ends the program).
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

constexpr int record_dir_unpack = 1;  // direction: record text into variables
constexpr int record_dir_pack = 2;    // direction: variables into record text

// Every field is narrower: no field is wider than the longest record (1089
// bytes); a field list that claims more is skipped rather than overrun a
// field's scratch.
constexpr int32_t record_field_width_max = 1100;

// One field of a type 'D' file: its width in the record and its decimals:
// -1 text or date, 0 whole number, n > 0 number with n decimals (the width
// then counts the point, and the variable holds width - 1 digits).
struct record_field_spec {
    int32_t width;
    int32_t decimals;
};

// Type 'D' files. record holds at least record_length + 1 bytes; pack writes
// the deletion flag (blank), the chunk's fields and a NUL after them.
// table_file names the data file whose field table (db/field_table.h) tells
// which fields are dates: packing loads it through the installed loader when
// it is not the current table. Returns 0.
int __db_record_fields(int select, int file, int32_t record_length, int direction,
                       int first_field, int32_t offset, str_obj* const* vars, char* record,
                       int table_file, int field_count, const record_field_spec* fields);

// Packs one field of a type 'D' file into its place (at: width bytes) from
// a variable, as __db_record_fields packs it; nothing for a field the list
// cannot describe (its width 0 or past the longest record).
void __db_pack_field(char* at, const str_obj* var, const record_field_spec& field, bool date);

// Whether unpacking takes the field: false for a field the list cannot
// describe (its width 0 or past the longest record, or more decimals than
// it has places), whose variable unpacking leaves alone.
bool db_field_unpacks(const record_field_spec& field);

// The text a field's variable holds once unpacked from a type 'D' record
// (at: the field's width bytes), as __db_record_fields leaves it: written
// to text (room for the width and a NUL) with a NUL after it. Returns its
// length. Precondition: db_field_unpacks(field).
int32_t db_unpack_field_text(const char* at, const record_field_spec& field, char* text);

// Type 'E' files: widths only, no conversion. Returns 0.
int __db_record_fields_own(int select, int file, int32_t record_length, int direction,
                           int first_field, int32_t offset, str_obj* const* vars,
                           char* record, int field_count, const int32_t* widths);

// The data dictionary's loader of the engine's field table
// (dd_load_field_table): fills db_field_table for a data file and makes it
// current. Returns the previously installed loader; null uninstalls.
using field_table_loader_fn = int (*)(int file);
field_table_loader_fn db_set_field_table_loader(field_table_loader_fn loader);

} // namespace wolm
