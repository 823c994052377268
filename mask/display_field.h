#pragma once
// Printing one text field (kinds D, H, M and the like) into the character
// cells of the current level: the display text with the field's colour
// class, font, text style and layout flags. Controls are not printed here.
#include "mask/display_format.h"
#include "mask/field_desc.h"

namespace wolm {

// The colour pair of the descriptor's column 12 (N D I M S E U name colour
// classes 1 to 7); another letter gives the current pair. 1.
int __fld_class_colours(const field_desc* d, int& foreground, int& background);

// 1 when the field font (gr_fieldfont) is proportional: its font index is even.
bool msk_field_font_proportional();

// The cells a date field's text of `length` characters is drawn in: as
// many as its digits (the descriptor's width), its separators narrowed in
// with them; 0 (one per character) when it has no fewer.
int msk_date_cells(const field_desc& d, int length);

// Prints the display text of a field at (row, column) with the field's
// colours and print attributes; blink only when not edited. Every print
// attribute is back to its previous value afterwards. 1.
int msk_print_field(const field_desc& d, int row, int column, const display_text& t, bool edited);

// Formats the value (fill_char blank for a disabled field or standard
// colours; password fields masked) and prints it. max_length is the option
// length of a text field (0 none). 1; 0 without a usable descriptor.
// With msk_show_control and msk_show_edited this is the given
// __msk_display_field (a field not being edited); edited prints it as the
// field being edited (the cursor's highlight).
int msk_show_value(const field_desc& d, const char* value, int max_length, bool edited = false);

} // namespace wolm
