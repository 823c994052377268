#pragma once
// What the graphic-object and chart layer asks of the window system for
// its drawing: the font of the mask texts in a style, and the look.
#include "plat/font.h"
#include "win/look_colours.h"

namespace wolm {

// style: 0 the text font without bold, 1 with bold, -2 the grid font
// (class 1), -3 the class passed in *font_class, others the text font
// class itself. Every output may be null: *font the font of that class
// (kept in the font cache while the graphic objects use it), *font_class
// := gr_textfont, *standard := gr_standard_color, *colours the window
// colours, *hilite_mode wolm_hilitemode when 1..7 (else 0), *charset 0
// (the default character set). 1.
int __win_gr_context(int style, plat::Font* font, int* font_class, int* standard,
                     const look_colour_set** colours, int* hilite_mode, int* charset);

} // namespace wolm
