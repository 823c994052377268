#pragma once
// Report lines on a printer through the driver: the fields of a line, its
// line-drawing characters and its literal text pieces are placed apart on
// the page's raster, so that columns stay aligned with proportional fonts,
// fields may carry their own font, size, style and alignment, and frames
// are drawn as lines.
#include <string>

namespace wolm {

// Prints the line (template line number, or -1 for an empty line; the
// text as formatted, LF at its end) in row rep_line with the font style,
// behind it the list shading (runtime/prn_list_shading.h) where the line's
// section is shaded: 1, or -1 after an output error.
int __rep_graphic_line(int index, const std::string& text, int style);

} // namespace wolm
