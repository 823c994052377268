#pragma once
// Showing the field the editor works on: its shown text (built by the
// editor from value and picture) printed at the field's cell, scrolled so
// the cursor stays in view for text fields, with the marked part drawn
// over it.
#include "mask/mask_dialog.h"

namespace wolm {

// Shows field `field` of the current level's dialogue. shown is the
// editor's text (code page 850, NUL-terminated; at most display_value_max
// characters are used); cursor the 0-based column of the text cursor in it;
// mark_start / mark_end the marked columns (inclusive, -1 none). Fills
// edit_mark and draws the marked part. Nothing happens when the level has
// no dialogue or the field no descriptor.
// With msk_show_control and msk_show_value this is the given
// __msk_display_field (the field being edited).
void msk_show_edited(int field, const char* shown, int cursor, int mark_start, int mark_end);

// The scroll offset (0-based first visible character) of the field last
// shown by msk_show_edited; another field starts at 0.
int msk_edited_scroll_offset();
// The scroll offset of field `field` of dialogue d when it was the field
// last shown, else 0.
int msk_edited_scroll_offset(const mask_dialog* d, int field);
// Forgets the field last shown (its offset is 0 again).
void msk_edited_scroll_reset();

} // namespace wolm
