#pragma once
// The display text of a field: its value merged into the picture of its
// descriptor by data type, with the flags that tell the painter how to lay
// the text out.
//
// Picture characters (from descriptor column 55): "&" one text character,
// "$" a digit whose leading zero is suppressed, "#" a digit always shown,
// "^" a date digit; every other character is a literal.
#include "mask/display_state.h"
#include "mask/field_desc.h"

namespace wolm {

// A display text and how it is to be drawn.
struct display_text {
    char text[display_buffer_size] = {};
    int length = 0;
    bool numeric = false;   // drawn digit by digit in the field's cells
    bool date = false;
    bool scroll = false;    // a text clipped to its field length in cells
    int cells = 0;          // that length (0: the text's length)
    int hotkey_pos = 0;     // 1-based accelerator position of a caption, 0 none
    char hotkey_char = 0;
};

// What the format reads besides the descriptor and the value.
struct format_inputs {
    const char* value = "";  // the value as text (field digits for N and D, dates in entry order)
    int max_length = 0;      // type A: option length, maximum of value characters (0 = picture)
    bool proportional = true;  // the field font is proportional
    char fill = ' ';           // fill_char in force for this print
    int zero_dates_shown = 1;  // show_zero_dates
};

// Number of picture characters of the descriptor (its length minus 55).
int msk_picture_chars(const field_desc& d);

// Builds the display text of the field (__msk_format_value). Values longer
// than display_value_max are used cut to it; the text never exceeds the
// buffer. Kinds E, L, I, O and T give an empty text. 1; 0 without a
// descriptor text.
int __msk_format_value(const field_desc& d, const format_inputs& in, display_text& out);

// A password field's display: every character up to the last one that is
// neither a blank nor fill becomes "*".
void msk_password_mask(display_text& t, char fill);

} // namespace wolm
