#pragma once
// The program's own pictures, drawn in code as its resources:
// - icons (32 x 32, transparent around the drawing): the function keys'
//   "f1" ... "f14", "prntr", "leer", "hilfe", "g_file" (a file) and
//   "schrift" (the font), and the push buttons' type icons "WOLMBR01" ... "WOLMBR05"
//   (released) and "WOLMBP01" ... "WOLMBP05" (pressed), drawn in the left
//   29 x 32 pixels, with their small forms "WOLKBR01" ... "WOLKBP05" drawn
//   in the top left 20 x 18 pixels;
// - bitmaps (13 x 13): the check boxes' "WOLMCR03" (not ticked) and
//   "WOLMCP03" (ticked), the radio buttons' "WOLMRR03" and "WOLMRP03".
// Names are compared ignoring case; an icon's name may end in ".ico".
#include <string>

#include "plat/backing.h"

namespace wolm {

constexpr int img_icon_size = 32;

// The icon of that name; false when the program has none of that name.
bool img_resource_icon(const std::string& name, plat::pixel_image& out);
// The bitmap of that name; false when the program has none.
bool img_resource_bitmap(const std::string& name, plat::pixel_image& out);

} // namespace wolm
