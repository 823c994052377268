#pragma once
// Picture files read into pixels - JPEG files (known by their first bytes,
// whatever their name) through libjpeg as the picture layer reads them,
// every other format (TIFF, BMP, PNG ...) by the image-format plugins of the
// toolkit.
//
// Paths are program text (code page 850, "\" or "/").
#include <string>

#include "plat/backing.h"

namespace plat {

// No picture of more pixels than this is read: a damaged or hostile header
// cannot ask for an allocation of any size.
constexpr long long image_file_pixel_limit = 64ll * 1024 * 1024;

// Reads the first picture of the file (of a multi-page TIFF its first page)
// into out. false, with out emptied, when the file is missing, no reader
// knows its format, it is damaged or larger than the limit.
bool image_read_file(const std::string& path, pixel_image& out);

} // namespace plat
