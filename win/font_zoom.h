#pragma once
// Font lookup for text items (class, size percentage, rotation) with the
// one zoom font, and the changes of faces, font zoom and field font.
#include "plat/dc.h"
#include "runtime/str_obj.h"

namespace wolm {

// Selects the font for a text item into dc and returns the font selected
// before (the caller selects it back). size: percent of the cell (0 counts
// as 100), negative: points. rotation in degrees. Sizes other than 100 and
// rotations use the zoom font, which is reused while class, size, base cell
// height and rotation stay the same; classes 8 to 11 have no zoom font: dc
// keeps its font and no_font is returned.
plat::Font __win_font_get(plat::Dc& dc, int font_class, int size, int rotation);

// The zoom font's parameters (for tests and the drawing code): no_font when none.
plat::Font win_zoom_font();
// Deletes the zoom font.
void win_zoom_font_free();

// Changes the fixed (kind 1) or proportional (other kinds) face: when it
// differs, the face is taken (trailing blanks removed, at most 49
// characters), the fonts are made again, every level is repainted and the
// field controls laid out again. 1.
int __win_set_font_face(int kind, const str_obj* face);

// Sets the width zoom of the proportional fonts (1.0 = 100 percent); with
// redraw set and a changed zoom, the proportional classes are made again and
// every level is repainted. 1.
int __win_set_font_zoom(int redraw, double zoom);

// The font class of input fields (0..8; anything else 0); the caret of the
// current level is made again for it. 1.
int __win_set_field_font(int font_class);

// Upper-cases a face name (code page 850) and converts it to the Windows
// code page in place. 1.
int __str_face_normalise(char* text);

} // namespace wolm
