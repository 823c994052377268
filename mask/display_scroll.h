#pragma once
// Horizontal scrolling of the field being edited: which part of a long text
// is visible in the field's cells so that the cursor stays in view.
#include <functional>
#include <string>
#include <string_view>

namespace wolm {

// Width factors of the shortest scrolled fields: a one-character field is
// 1.5 cells wide, a two-character one 2 cells.
constexpr double one_char_field_cells = 1.5;
constexpr double two_char_field_cells = 2.0;

// Pixel width of a scrolled field of n characters with cells of cell_width.
int msk_scroll_field_width(int n, int cell_width);

// The visible part of text for a field of n characters, field_px pixels
// wide, with the cursor (0-based position in text) in view. offset (0-based
// first visible character) is lowered to at most the cursor, then raised
// one character at a time while the cursor lies beyond the visible part:
// the characters that fit (pixel width below field_px - 1), plus the partly
// visible next one, but at least the n characters the field has cells for
// (or the rest of the text), which are then all shown whole, narrowed to
// fit the field (*whole, when given, tells which). The result is padded with
// blanks to n characters. A cursor behind the text (at most its length) is
// kept in view with room for the next character. measure gives the pixel
// width of a piece of text.
std::string msk_scroll_visible(std::string_view text, int n, int field_px, int cursor, int& offset,
                                 const std::function<int(std::string_view)>& measure, bool* whole = nullptr);

} // namespace wolm
