#pragma once
// What decides the metrics of a fitted font besides the request itself, as
// texts to compare: fonts fitted in an earlier start may be taken again
// only when both texts are the same as then (font_fit_file.h).
#include <string>

namespace plat::detail {

// The rendering side, the same for every family: the version of the font
// fitting below (font_fit_rules), Qt's version and display platform, the
// primary screen's pixel ratio and logical resolution, the identity (path,
// device, inode, size, modification time) of the loaded libraries that
// measure and render fonts (Qt's GUI library, FreeType, fontconfig,
// HarfBuzz, and this platform layer itself), fontconfig's version, the
// identity of every configuration file fontconfig has read, and the
// FreeType settings of the environment. Starts the GUI if needed.
std::string font_situation();

// The fonts of a family: the identity of every font file fontconfig lists
// under that family name (a new, updated or removed file of the family
// changes it); "" for a family fontconfig does not know.
std::string font_family_files(const std::string& family);

// Raised whenever the search in font.cpp changes what it finds.
constexpr int font_fit_rules = 1;

} // namespace plat::detail
