#pragma once
// Reading ".BMP" files into packed DIBs.
//
// BITMAPFILEHEADER (14 bytes, little-endian), then the bitmap header
// (img_dib.h), the colour table and the pixels:
// OFFSET SIZE DESCRIPTION
//  0     2    "BM"
//  2     4    file size
//  6     4    reserved
// 10     4    offset of the pixels from the file's start (0: right after
//             the colour table)
//
// Every size the file states is checked against the file's length and
// the pixel limit before anything is allocated: a damaged or hostile file
// is no picture, never a crash or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "win/img_dib.h"

namespace wolm {

// The DIB of a ".BMP" file's bytes: a 40-byte header (longer headers are
// read as their first 40 bytes) with colours used and image size filled
// in, the colour table and the rows. Taken: 1, 4, 8, 16, 24 and 32 bits
// per pixel without compression, and run-length coded pictures of 8 and 4
// bits (expanded into plain rows). false (out empty) for anything else: a
// file cut short, a 12-byte header, sizes beyond the file or the limits.
bool img_bmp_from_bytes(const std::uint8_t* data, std::size_t size, dib_block& out);

// The DIB of the ".BMP" file at path (program path), read with the wait
// cursor shown; false when it cannot be read or is no such picture.
bool __img_read_bmp_file(const std::string& path, dib_block& out);

} // namespace wolm
