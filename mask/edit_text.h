#pragma once
// Typing a character into a text field.
#include "mask/edit_state.h"

namespace wolm {

// Stores the state's key (a character 32-255) at the cursor of a text field
// after the case, allowed-character, character-class, insert and field-end
// rules and the typed-character event 191. next_key, or leave when the
// field is left automatically after its last position.
edit_step __msk_edit_text_char(edit_state& s);

} // namespace wolm
