#pragma once
// What the field editor does for the window layer and the menu when they
// run application code from a posted message or a menu command: the key
// bar takes a dialogue's key texts, the field being edited takes its
// variable again, the caret comes back into the edited field.
#include "mask/mask_dialog.h"

namespace wolm {

// The key bar takes the dialogue's key texts (key mode) and is repainted.
// 1; nothing without a text table.
int msk_take_key_texts(mask_dialog* d);

// The edit buffer of the dialogue's current field taken again from its
// variable: a field edited in a buffer of its own (kind H) shows what a
// routine stored in the variable meanwhile. Fields of other kinds are
// edited in their variable itself. 1.
int msk_reload_edited_field(mask_dialog* d);

// Installs the above (and the caret's return after a menu command) into
// the window layer's and the menu's seams. Called by msk_edit_install.
void msk_install_editor_window_services();

} // namespace wolm
