#pragma once
// Fonts and text of the preview's page painter: a screen font fitted to the
// recorded character height and width at the zoom, and text spaced by
// scaled advances so that it spans exactly its recorded width.
#include <string>
#include <string_view>
#include <vector>

#include "plat/dc.h"

namespace wolm {

// Makes the font for character height h and average width w (pixels),
// style (bit 1 bold, 2 italic, 4 underline), pitch letter ('F' fixed),
// face and rotation (degrees, counter-clockwise), fitted until its
// character height and average width come as close to h and w as the face
// allows, and selects it. A font that cannot be made leaves the previous
// one selected. The font made before is deleted.
void __prev_make_font(plat::Dc& dc, int h, int w, int style, char pitch, const std::string& face, int rotation);

// Draws the text (code page 850 bytes) with its top left at (x, y) so that
// it spans exactly width pixels: each character advanced by its share of
// the scaled extent, along the font's rotation; underlined when the font
// asks for it. The advances stay for the marking of a search hit.
void __prev_text_fitted(plat::Dc& dc, int x, int y, std::string_view text, int width);
// The advances of the last fitted text, one per character.
const std::vector<int>& prev_advances();
// Draws the characters one by one from (x, y), each next one advanced by
// the advance of the one before (the hit's characters over their marking).
void prev_text_advanced(plat::Dc& dc, int x, int y, std::string_view text, const int* advances);

// Deletes the made font (the preview's end).
void prev_font_free();

} // namespace wolm
