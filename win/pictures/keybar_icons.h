#pragma once
// The bar's built-in icons: small 22 x 22 pictures drawn by the program for
// the editor functions ("@F1.ICO" ... "@F14.ICO"), the print key
// ("@PRNTR.ICO"), the help key ("@HILFE.ICO") and the empty key
// ("@LEER.ICO").
#include <string>

#include "plat/backing.h"

namespace wolm {

constexpr int fk_small_icon_size = 22;

// Draws the built-in icon of name (upper case, without "@") on a 22 x 22
// image filled with face. false when the name is not a built-in icon.
bool fk_builtin_icon(const std::string& name, plat::pixel_image& image, plat::colour face);

} // namespace wolm
