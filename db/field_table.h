#pragma once
// The engine's current field table: the fields of one data file as the data
// dictionary describes them, loaded before that file is opened, packed or
// reorganised (dd_load_field_table fills it). The dBASE header of a new data
// file is written from it and the header of an existing one is checked
// against it; record packing reads it to know which fields are dates.
#include <cstdint>

namespace wolm {

constexpr int db_field_name_max = 10;   // dBASE field names hold at most 10 characters
constexpr int db_field_table_max = 128; // more fields than any data file has

struct db_field_entry {
    char name[db_field_name_max + 1] = {}; // "." of the variable name written as "_"
    int32_t width = 0;
    char type = 'C';                       // 'C' text, 'N' number, 'D' date
    int32_t decimals = 0;
};

struct db_field_table_t {
    int32_t file = 0;  // data file number the table describes; 0 = none loaded
    int32_t count = 0;
    db_field_entry fields[db_field_table_max];
};

extern db_field_table_t db_field_table;

} // namespace wolm
