#pragma once
// The layouts of the application's 31 data files as constant rows: one row
// per field and one per key, as the files on disk are laid out. Everything
// else the dictionary serves (field descriptors, dBASE fields, key layout
// and description, width lists, conversion lists) is derived from these rows
// (app/dictionary/dd_compiled.h).
#include <cstdint>

namespace qz4 {

constexpr int dd_file_count = 31;      // data files 1..31
constexpr int dd_max_fields = 53;      // ABR has the most fields
constexpr int dd_max_keys = 21;        // key slots of the engine
constexpr int32_t dd_max_record = 1089; // ICD10 has the longest record

// One field. type: 'A' text, 'N' number, 'D' date (yyyymmdd, width 8).
// decimals: -1 for text and date fields, else the number's decimals (the
// record then holds the point, so a type 'D' file's variable has width - 1
// digits). position: 1-based byte of the field in the record; in type 'D'
// files byte 1 is the deletion byte.
struct dd_field_row {
    const char* var;   // variable name within the file ("RE.NETTO", "NAME$")
    char type;
    int16_t width;
    int16_t decimals;
    int16_t position;
};

// One key: its segments as "type,position,length" triples joined by ','
// ("N,69,8,N,2,9"), type "N" for number and date fields, "A" for text. Each
// segment is one whole field.
struct dd_key_row {
    const char* layout;
};

// One data file. storage: 'D' dBASE-style records with a deletion byte,
// 'E' the engine's own fixed records (PREISZ). key_kinds: one digit per key,
// '1' when its first segment is a number, '2' when text. key_flags: 21
// letters, one per key slot of the engine ('X' = keys are not translated back
// when the engine reports them).
struct dd_file_row {
    const char* name;
    char storage;
    int32_t record_length;
    const dd_field_row* fields;
    int32_t field_count;
    const dd_key_row* keys;
    int32_t key_count;
    const char* key_kinds;
    const char* key_flags;
};

// The row of data file n, 1..31; null for other numbers.
const dd_file_row* dd_file(int n);

} // namespace qz4
