/*
 * Reads and writes the numbers in an index page byte by byte, so the stored layout does not depend
 * on the machine's byte order or alignment. The entry count and the key comparison build on these
 * accessors, which take offsets as given: callers must keep them inside the page.
 */
#include "db/isam_index_page.h"

#include <cstring>

namespace wolm {

uint16_t __isam_get_u16(const unsigned char* page, int offset)
{
    return static_cast<uint16_t>(page[offset] | (page[offset + 1] << 8));
}

uint32_t __isam_get_u32(const unsigned char* page, int offset)
{
    return static_cast<uint32_t>(page[offset]) | (static_cast<uint32_t>(page[offset + 1]) << 8) |
           (static_cast<uint32_t>(page[offset + 2]) << 16) |
           (static_cast<uint32_t>(page[offset + 3]) << 24);
}

void __isam_put_u16(unsigned char* page, int offset, uint16_t value)
{
    page[offset] = static_cast<unsigned char>(value & 0xFF);
    page[offset + 1] = static_cast<unsigned char>(value >> 8);
}

void __isam_put_u32(unsigned char* page, int offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        page[offset + i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

void __isam_blank_page(unsigned char* page, int offset, int page_size)
{
    // Without this test an offset past the end would give a negative length, which turns huge as a
    // size_t.
    if (offset < page_size)
        std::memset(page + offset, ' ', static_cast<std::size_t>(page_size - offset));
}

int isam_page_entries(const unsigned char* page)
{
    return static_cast<int16_t>(__isam_get_u16(page, isam_page_count));
}

void isam_set_page_entries(unsigned char* page, int n)
{
    __isam_put_u16(page, isam_page_count, static_cast<uint16_t>(n));
}

int __isam_compare_keys(const unsigned char* a, const unsigned char* b, int l, bool primary)
{
    // A secondary key of length 14 is 10 bytes of text and a record number. memcmp cannot order
    // that number, as its low byte comes first: 256 is stored as 00 01 00 00 and would sort before
    // 1.
    int text = primary ? l : l - 4;
    int c = std::memcmp(a, b, static_cast<std::size_t>(text));
    if (c != 0)
        return c < 0 ? -1 : 1;
    if (primary)
        return 0;
    auto ra = static_cast<int32_t>(__isam_get_u32(a, text));
    auto rb = static_cast<int32_t>(__isam_get_u32(b, text));
    return ra < rb ? -1 : ra > rb ? 1 : 0;
}

} // namespace wolm
