#pragma once
// The fonts of the character grid: fourteen font classes made for the
// current cell size, fitted so that the fixed face defines the cell, plus
// the key-bar, status-window and tool-tip fonts.
//
// | class | face              | weight, style  | pitch    |
// |-------|-------------------|----------------|----------|
// | 0     | proportional face | normal         | variable |
// | 1     | fixed face        | normal         | fixed (defines the grid) |
// | 2, 3  | proportional/fixed| bold           |          |
// | 4, 5  | proportional/fixed| italic         |          |
// | 6, 7  | proportional/fixed| bold italic    |          |
// | 8     | the system font   |                |          |
// | 9     | proportional face, smaller line    |          |
// | 10, 11| proportional face, cell height - 2 |          |
// | 12    | PC (OEM) glyphs   |                | fixed    |
// | 13    | "Symbol"          |                | fixed    |
//
// Bit 0 of a class number marks the fixed classes. The faces are the
// settings "font" (proportional, "Arial") and "fontfixed" ("Courier New").
#include "plat/font.h"

namespace wolm {

constexpr int font_class_count = 14;

extern plat::Font font_class_font[font_class_count];
extern int base_cell_height;     // the cell size the fonts were last made for
extern int base_cell_width;
extern int system_line_height;   // line height of the system font + 2
extern plat::Font keybar_fonts[3];
extern plat::Font status_font;
extern plat::Font tooltip_font;

// (Re)creates the fonts for a cell of h x w pixels; which: 0 all, 1 the grid
// fonts only, 2 the key-bar, status and tool-tip fonts only. With the same
// size and faces as the last call only the cell is measured again. A class
// whose font cannot be made has none; the fixed and proportional faces fall
// back to "Courier New" and "Arial" when theirs cannot be made.
void __win_fonts_create(int h, int w, int which);
// Makes and fits one fixed class (1, 3, 5, 7, 12, 13) / proportional class
// (0, 2, 4, 6, 9, 10, 11) for a cell of h x w.
void __win_fonts_fixed(int font_class, int h, int w);
void __win_fonts_prop(int font_class, int h, int w);

// Measures the cell with the fixed font of the class (a proportional class
// is replaced by the field font class, or class 1): sets cell_width,
// cell_height, fixed_pitch_grid, the grid's left margin (field font class,
// main window not minimised, no fixed font height) and the system-font line
// height. Returns the font's line height, 0 without such a font or without
// a main window.
int __win_measure_cell(int font_class);

// The code page 850 face of a class ("" for class 12, "Symbol" for 13).
const char* win_class_face(int font_class);

// The font of the class, or no_font.
plat::Font win_class_font(int font_class);

// Deletes every font of the window system (program end, tests).
void win_fonts_free();

} // namespace wolm
