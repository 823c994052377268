/*
 * Copies n bytes between two offset positions, with memcpy for separate ranges and with memmove
 * for ranges that may overlap.
 */
#include "runtime/num_bytes.h"

#include <cstring>

namespace wolm {

int __str_copy_bytes(char* destination, int32_t destination_offset, int32_t n, const char* source,
                     int32_t source_offset)
{
    // This test also keeps a negative n from turning into a huge std::size_t in the cast.
    if (n > 0)
        std::memcpy(destination + destination_offset, source + source_offset, static_cast<std::size_t>(n));
    return 1;
}

int __str_move_bytes(char* destination, int32_t destination_offset, int32_t n, const char* source,
                     int32_t source_offset)
{
    if (n > 0)
        std::memmove(destination + destination_offset, source + source_offset, static_cast<std::size_t>(n));
    return 1;
}

} // namespace wolm
