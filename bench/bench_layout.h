#pragma once
// The benchmark's one kind of data file: an address-like record with a
// unique number and two keys whose values repeat, in the dBASE layout the
// application's files use.
//
// Record (positions counted from 1, the deletion byte being position 1):
//   OFFSET  SIZE  DESCRIPTION
//   0       1     deletion byte: blank = live, "*" = deleted
//   1       8     B.ID     text, eight digits; key 1 (unique)
//   9       20    B.NAME   text; key 2 (repeats)
//   29      5     B.PLZ    text, five digits; key 3 (repeats)
//   34      10    B.BETRAG number, two decimals, right-aligned
//   44      40    B.NOTIZ  text
//
// Keys 2 and 3 may hold one value for many records; the engine makes their
// index entries unique by the record number it appends.
#include <cstdint>

namespace bench {

struct bench_field {
    const char* desc;        // dictionary descriptor, e.g. "A008;B.ID$"
    const char* table_name;  // dBASE field name
    char type;               // 'C' text, 'N' number
    int32_t width;           // bytes in the record
    int32_t decimals;        // -1 text, n > 0 number with n decimals
    int32_t offset;          // from the start of the record
};

constexpr int field_count = 5;
constexpr int32_t record_length = 84;  // deletion byte included
constexpr int key_count = 3;

// Field i + 1 of the record is fields[i].
extern const bench_field fields[field_count];

// The field (index into fields) that makes up each key, key 1 first.
extern const int key_field[key_count];

// The compiled key description the engine's OPEN expects: the record
// length, then per key "|", its length, 0x7F, its start position, "}" and
// its length. Static text, valid for the run.
const char* key_description();

// 21 key flags, all "N" (keys collated with upper-casing). Static text.
const char* key_flags();

// Fills the engine's current field table with the record's fields for data
// file `file`, as the dictionary does before opening a dBASE file.
void load_field_table(int file);

} // namespace bench
