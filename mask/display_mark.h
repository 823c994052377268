#pragma once
// The marked part of the field being edited: what the last print of the
// edited field left behind, and the drawing of the marked characters over
// it in the mark colours.
#include <string>

namespace wolm {

// Valid from the print of the edited field until labels are drawn or the
// editor starts on another field.
struct edit_mark_state {
    bool valid = false;
    int level = 0;
    int row = 0, column = 0;   // cell of the edited field
    int font = 0;              // font index
    int mark_start = 0;        // 1-based, relative to the scroll offset
    int mark_end = 0;
    int inset = 0;             // pixels: 1 for numeric and scrolled texts
    bool numeric = false;
    bool date = false;
    double scale = 1.0;        // a text narrowed to fit its field
    int cells = 0;             // the cells a number is drawn in (0: its length)
    std::string text;          // the displayed text (code page 850)
};

extern edit_mark_state edit_mark;

// The text colour of marked characters on the mark background (r, g, b):
// 0xFFFFFF (white) while r + g + b is at most 382, else 0x000000 (black).
unsigned msk_mark_text_colour(int red, int green, int blue);

// Draws the marked part of edit_mark into its level's window: the mark
// background from gr_mark_backgroundcolor (the system highlight colour
// when unset) and the marked characters over it. 1 when it drew; 0 when the
// mark is invalid, empty (end before start) or the level has no window.
int __msk_draw_input();

} // namespace wolm
