#pragma once
// JPEG files as packed DIBs (img_dib.h): 8 bits with a colour table for
// grey and quantised pictures, else 24 bits blue-green-red; rows bottom-up.
// The decoding itself is libjpeg's, behind plat/jpeg_decode.h.
#include <string>

#include "plat/jpeg_decode.h"
#include "win/img_dib.h"

namespace wolm {

// The DIB of a JPEG file: false (out empty) when it cannot be read.
// text receives, in every case, "This is not a valid JPEG/JFIF file !" at
// the start, then "Can't open file for reading !", "Can't allocate memory"
// (also for pictures beyond the pixel limit) or the library's message.
// grey: decode to grey; reduce: quantise colour pictures to 256 colours.
bool __img_load_jpeg(const std::string& file, bool grey, bool reduce, dib_block& out, std::string& text);

// The DIB of a decoded picture: header (densities as they stand in the
// file), colour table and padded rows, the first decoded row stored last.
// CMYK samples (c, m, y, k) become red max(0, c + k - 256), green
// max(0, m + k - 256), blue max(0, y + k - 256). false when the picture
// does not fit the pixel limit.
bool img_jpeg_to_dib(const plat::jpeg_picture& picture, dib_block& out);

} // namespace wolm
