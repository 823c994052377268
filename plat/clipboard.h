#pragma once
// The desktop's clipboard: plain text and pictures.
//
// Program text is code page 850; the clipboard holds Unicode text. Both
// directions convert at this boundary, so callers never see another code
// page. The clipboard is the desktop's: other programs see what is put and
// put what is read.
#include <string>
#include <string_view>

#include "plat/backing.h"

namespace plat {

// Replaces the clipboard's content by the text (code page 850). false when
// no clipboard is available (then nothing changed).
bool clipboard_put_text(std::string_view cp850);

// Empties the clipboard. false when no clipboard is available.
bool clipboard_clear();

// The clipboard's text as code page 850 into out (characters the code page
// lacks become '?'). true with out set; false (out empty) when there is no
// text or no clipboard.
bool clipboard_get_text(std::string& out);

// The clipboard's picture (whatever image format it holds) into out, each
// pixel opaque. false (out left as it was) when it holds no picture or
// there is no clipboard.
bool clipboard_get_image(pixel_image& out);

// Replaces the clipboard's content by the picture. false when no clipboard
// is available.
bool clipboard_put_image(const pixel_image& image);

} // namespace plat
