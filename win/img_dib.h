#pragma once
// Packed device-independent bitmaps (DIBs): a bitmap header, its colour
// table and the pixel rows in one block of bytes, the form in which
// pictures are read from and written to ".BMP" files, decoded from JPEG
// files and handed to printers. Rows are stored bottom-up (a positive
// height), each padded to a multiple of 4 bytes.
//
// BITMAPINFOHEADER (40 bytes, little-endian):
// OFFSET SIZE DESCRIPTION
//  0     4    header size (40; 12 for the old core header, read only)
//  4     4    width in pixels (signed)
//  8     4    height in pixels (signed; negative: rows top-down)
// 12     2    planes (1)
// 14     2    bits per pixel (1, 4, 8, 16, 24, 32)
// 16     4    compression (0: none)
// 20     4    image size in bytes (may be 0 without compression)
// 24     4    horizontal resolution
// 28     4    vertical resolution
// 32     4    colours used (0: all the bit count allows, up to 8 bits)
// 36     4    colours important
// BITMAPCOREHEADER (12 bytes): size, width (2), height (2), planes (2),
// bits per pixel (2); its colour entries are 3 bytes (blue, green, red),
// those of the 40-byte header 4 (blue, green, red, 0).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "plat/backing.h"

namespace wolm {

using dib_block = std::vector<std::uint8_t>;

constexpr int dib_info_size = 40;
constexpr int dib_core_size = 12;
// No picture of more pixels than this is held: a damaged header cannot
// ask for an allocation of any size.
constexpr std::uint64_t dib_pixel_limit = 64ull * 1024 * 1024;

struct dib_header {
    std::uint32_t size = dib_info_size;
    std::int32_t width = 0, height = 0;
    std::uint16_t planes = 1, bit_count = 0;
    std::uint32_t compression = 0, size_image = 0;
    std::int32_t x_resolution = 0, y_resolution = 0;
    std::uint32_t colours_used = 0, colours_important = 0;
};

// Little-endian fields.
inline std::uint16_t dib_u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t dib_u32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void dib_put16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void dib_put32(std::uint8_t* p, std::uint32_t v)
{
    dib_put16(p, v);
    dib_put16(p + 2, v >> 16);
}

// The header at the block's start (40 or 12 bytes); false when the block
// is too short or the size field is neither.
bool img_dib_read_header(const dib_block& dib, dib_header& out);
// Writes a 40-byte header at the block's start (the block must hold it).
void img_dib_write_header(dib_block& dib, const dib_header& h);

// Colours of the colour table: a 40-byte header's colours used when not
// 0, else 2, 16 or 256 for 1, 4 or 8 bits, else 0.
int __img_dib_colours(const dib_block& dib);
// Bytes of the colour table: 4 per colour (3 for a 12-byte header).
int __img_dib_colour_table_size(const dib_block& dib);
// Offset of the pixels: header size + colour table size.
std::size_t __img_dib_bits(const dib_block& dib);
// Bytes of one row: ((bit count x width + 31) >> 5) x 4; 0 when that
// would not fit the pixel limit.
std::uint64_t img_dib_row_size(int bit_count, std::int64_t width);

// The picture of a DIB of 1, 4, 8, 16, 24 or 32 bits without compression.
// false with *error: -1 no DIB, -2 a header that cannot be read, -3 a
// form this system does not draw (compression, bit count), -4 the block
// shorter than its header says, -5 too many pixels.
bool __img_dib_to_bitmap(const dib_block* dib, plat::pixel_image& out, int* error);
// A 24-bit DIB of the picture (no colour table).
dib_block __img_bitmap_to_dib(const plat::pixel_image& picture);

// Writes the DIB as a ".BMP" file: 0, or -1 no DIB, -2 the file cannot be
// made, -3 a block shorter than its header says, -4 a header that is not
// 40 bytes, -5 nothing written. The image
// size is computed from the rows (and written back) unless the DIB is
// run-length compressed.
int __img_save_dib(dib_block* dib, const std::string& file);

} // namespace wolm
