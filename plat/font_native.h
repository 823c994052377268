#pragma once
// Inside plat/ only: the native font object behind a Font, for drawing.
#include <string>
#include <string_view>

#include "plat/font.h"

namespace plat::detail {

// The QFont* of a live font (as void*), or null.
const void* font_native(Font f);
// Text bytes of a font's charset as the Unicode text to draw (UTF-16 units).
std::u16string font_text_unicode(font_charset charset, std::string_view bytes);

} // namespace plat::detail
