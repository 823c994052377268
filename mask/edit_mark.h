#pragma once
// Marking text with the Shift keys, the editing keys on a marked range, and
// pasting from the clipboard.
#include "mask/edit_state.h"

namespace wolm {

constexpr int key_ctrl_c = 3, key_ctrl_v = 22, key_ctrl_x = 24;

// Shift+Home, Shift+End, Shift+Right, Shift+Left. pass for other keys.
edit_step msk_edit_marking(edit_state& s);

// Acts on a marked range before the key is handled: an editing key copies
// (Ctrl+C, Ctrl+X, Shift+Del; never from a password field) and deletes the
// marked characters; any other key only removes the mark. next_key when
// the key was used up, pass when it is to be handled as usual afterwards
// (a character then replaces the marked text, a paste key pastes).
edit_step msk_edit_marked_key(edit_state& s);

// Ctrl+V, Shift+Ins: inserts the clipboard's text at the cursor. A number or
// date field refuses a text with any character above 31 that is no digit.
edit_step msk_edit_paste(edit_state& s);

} // namespace wolm
