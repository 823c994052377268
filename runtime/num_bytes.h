#pragma once
// The byte-copy primitives the runtime's parts share: n bytes from source +
// source offset to destination + destination offset. Nothing is copied for
// n <= 0.
#include <cstdint>

namespace wolm {

// Precondition: the two ranges do not overlap. Result 1.
int __str_copy_bytes(char* destination, int32_t destination_offset, int32_t n, const char* source,
                     int32_t source_offset);

// The same for ranges that may overlap. Result 1.
int __str_move_bytes(char* destination, int32_t destination_offset, int32_t n, const char* source,
                     int32_t source_offset);

} // namespace wolm
