#pragma once
// Typing a character into a text field.
#include "mask/edit_state.h"

namespace wolm {

// Stores the state's key (a character 32-255) at the cursor of a text field
// after the case, allowed-character, character-class, insert and field-end
// rules and the typed-character event 191. next_key, or leave when the
// field is left automatically after its last position.
edit_step msk_edit_text_char(edit_state& s);

// Characters text entry refuses while set (null: none): anywhere in the
// value, and as its first character. The table-edit grid sets them around a
// cell's input, so that what is typed can never add a column to the row or
// turn into a marker of its cell.
extern const char* edit_refused_chars;
extern const char* edit_refused_first;

} // namespace wolm
