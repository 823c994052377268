#pragma once
// The field selection of each data file: one bit per field, bit (i - 1) for
// field i, least significant bit first within each byte. Record packing and
// unpacking in selective mode transfer only the fields whose bit is set;
// the WRITE statement tests whether any bit is clear.
#include <cstdint>

namespace wolm {

constexpr int32_t val_max_file = 250; // data file numbers 1..250

struct field_select_t {
    uint8_t* bits = nullptr; // (field count / 8 + 1) bytes; null until created
    int32_t len = 0;         // bytes in bits
};

// Indexed by file number; entry 0 is unused.
extern field_select_t field_select_bits[val_max_file + 1];

// Creates the file's selection with all bits set (number of fields / 8 + 1
// bytes). Does nothing when vars_allocated is set or the file number lies
// outside 1..250. Out of memory ends the program. 1.
int __val_alloc_bitmap(int32_t file, int32_t fields);

// 1 when field i (from 1) of the file is selected: its bit is set, or the
// file has no selection. 0 when the bit is clear.
int val_field_selected(int32_t file, int32_t field);

} // namespace wolm
