#pragma once
// How the field being entered prints: the field font and text style, and
// the highlighted style that shows the current field. It is kept apart from
// the shared print state, so that routines printing while a field is
// entered print as ordinary text.
#include "mask/field_desc.h"

namespace wolm {

struct field_print_state {
    int font = 0;       // font class
    int style = 0;      // text style
    int highlight = 0;  // 1: the current field is shown highlighted
};
extern field_print_state current_field_print;

// The text style of a field: columns 38-39, or gr_fieldstyle when both are
// blank or when an entry field (kind H) that is enabled or holds a date names
// a grey panel (10, 11), which would leave its box unseen.
int msk_field_text_style(const field_desc* desc);

// The partner style that shows the current field (2<->3, 4<->5, 10<->11);
// other styles stay as they are.
int msk_partner_style(int style);

// The field print takes the field font (gr_fieldfont) and the field's text
// style; the highlighted flag is cleared. 1.
int __msk_field_font(const field_desc* desc);

// Sets the highlighted flag and the field's partner style (the colour pair
// is not used). 1.
int __msk_field_style(const field_desc* desc, int fg, int bg);

// Font, text style and highlight back to those of ordinary text. 1.
int msk_text_font();

} // namespace wolm
