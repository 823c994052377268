#pragma once
// Activating a field from the editor (a pushbutton pressed, a check box
// toggled, a radio button chosen) by hotkey, by the default button, by a
// key in a control field or by a control event.
#include "mask/edit_state.h"

namespace wolm {

// How an activation came about.
enum class activation { hotkey, default_button, key, control_event };

// The tab position (1..count) of the field whose accelerator belongs to the
// key, or 0. Character keys give their upper case, Alt+1..Alt+0 (1120-1129)
// a digit, Alt+letter (1016-1050) the letter of its key on the German
// keyboard. Pushbuttons match by the character after the first "&" of their
// variable's text, check boxes and radio buttons by that of their caption.
// A list or combo box whose item text begins with "@" and has an "&" before
// its first ";" ends the search: its position when it matches, else 0.
int __msk_hotkey_field(int key, const field_desc* desc_table, const field_var* var_table, int count,
                       const int* tab_order);

// Activates the field at the tab position; `effective_key` chooses what a
// check box does ("J" "Y" "j" "y" set, "N" "n" clear, anything else
// toggles). A disabled target beeps and the editor stays.
edit_step msk_edit_activate(edit_state& s, int position, activation how, int effective_key);

// RETURN in a field that is not a pushbutton: activates the first enabled
// default pushbutton (kind P) in tab order. pass when the mask has none.
edit_step msk_edit_default_button(edit_state& s);

// The keys of a control field (kinds B P C O R L I E T). pass for keys the
// special keys handle.
edit_step msk_edit_control_key(edit_state& s);

// A control event 6000 + level * 512 + n of this level.
edit_step msk_edit_control_event(edit_state& s);

} // namespace wolm
