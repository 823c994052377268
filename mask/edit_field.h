#pragma once
// The field editor: takes the keys while the cursor stands in one field of a
// mask dialogue, edits the value, runs the routines bound to keys and
// events, activates buttons, and tells the walk how the field is left.
#include "mask/mask_dialog.h"

namespace wolm {

// Edits the context's current field (the walk has read its descriptor and
// value into the context). Returns the last key read, 0 for a field that
// was only shown (disabled, or left at once by a pending input end), 1 in a
// type-8 dialogue, editor_no_key when a re-entry has no key left or its
// window level changed. Answers the walk through nav_request and the
// context's exit_key, backward, return_on_control and leave flags; the
// field's variable holds the edited value (dates in stored order).
int __msk_edit_field(mask_dialog* context, int type);

// The dialogue's typed changes are settled (stored, or a record loaded
// over them): nothing counts as typed, and the field being edited takes its
// value as it now stands as the one it started from.
void msk_changes_settled(mask_dialog* d);

// Plugs the editor into the walk (mask_hooks.edit_field). 1.
int msk_edit_install();

} // namespace wolm
