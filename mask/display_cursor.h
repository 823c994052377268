#pragma once
// The character column under the mouse in a field's text.
#include <functional>
#include <string_view>

namespace wolm {

// How many characters of text lie left of the mouse: available_px is the
// mouse x minus the pixel position of the field's column. Numeric texts are
// measured with blanks as "9" and, while numeric_align is 0 or 1, shifted
// right as the painter shows them in a field of field_px pixels (align 1
// always, 0 only when the text is narrower). Characters are taken from the
// end until the rest fits. measure gives the pixel width of a piece of text.
int msk_cursor_chars(std::string_view text, int available_px, bool numeric, int field_px,
                       const std::function<int(std::string_view)>& measure);

} // namespace wolm
