#pragma once
// How the field editor shows the field it edits: the shown text built from
// the value and the picture, handed to one seam. The field display of the
// mask draws it; tests capture it.
#include "mask/edit_state.h"

namespace wolm {

// The display seam. Each member may be null (nothing is shown).
struct edit_display_hooks {
    // Shows the field's text (code page 850, at most edit_shown_size - 1
    // characters) at its place; cursor is the screen column of the text
    // cursor within the text (0-based), mark_start/mark_end the marked
    // shown columns (-1 none).
    void (*show_field)(int field, const char* shown, int cursor, int mark_start, int mark_end) = nullptr;
};

extern edit_display_hooks edit_display;

// The number of literal (non-placeholder) characters among the first n + 1
// picture characters from column 55. 0 without a descriptor.
int __msk_picture_length(const field_desc* d, int n);

// Builds the shown text of the value under the picture into out (size
// bytes, at least 1): placeholders take the value's characters, literals
// stand between them, a "$" position of a leading zero shows a blank, a
// password field shows "*" for every character. Returns its length.
int msk_edit_shown_text(const edit_state& s, char* out, int size);

// The shown column of a value position (literals before it counted).
int msk_edit_shown_column(const edit_state& s, int position);

// Builds the shown text and hands it to the seam. 1.
int msk_edit_show(const edit_state& s);

} // namespace wolm
