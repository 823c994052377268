#pragma once
// Reading a picture file (icon, PNG, BMP) into a pixel image.
#include <string>

#include "plat/backing.h"

namespace plat {

// Reads the picture at path (code page 850, "\" read as "/") into image,
// transparent pixels laid over background. false, and image left as it was,
// when the file is missing or not a picture this system can read; an icon
// file with several sizes gives its first picture.
bool load_picture_file(const std::string& path, pixel_image& image, colour background);

// The same keeping the picture's transparency: each pixel carries its
// alpha (0 where the picture shows what lies beneath it).
bool load_picture_file_alpha(const std::string& path, pixel_image& image);

} // namespace plat
