#pragma once
// Leaving the edited field, and what the editor does on every return.
#include "mask/edit_state.h"

namespace wolm {

// 1 when every character of a text field is in its allowed list (always for
// an empty list and for controls).
int msk_edit_allowed_ok(const edit_state& s);

// Leaves the field forwards: a text field whose characters are not all
// allowed keeps the editor in the field with "Zulässige Zeichen: <..>" (and
// a pending input end is cancelled); number and date fields have their
// blanks turned into "0". leave, or next_key when the field is kept.
edit_step msk_edit_leave_forward(edit_state& s);

// Leaves the field backwards (backward flag and moving_back). With
// opt_keep_on_first_key 0 the checks of a forward leave come first
// (check_allowed false skips the allowed-characters check).
edit_step msk_edit_leave_backward(edit_state& s, bool check_allowed);

// A date typed from the field's start and left short of its end (day and
// month, say) when a press takes the editor to another field or control:
// completed as RETURN completes it (the digits typed move to the end, the
// year comes from today) and shown, so the date the user meant is checked
// and the press goes on. Any other value stays as it is.
void msk_edit_complete_short_date(edit_state& s);

// Makes the value consistent for the walk on any return: blanks of numbers
// and dates become "0", a shortened date is completed from today, the value
// is written into the variable (dates in stored order) and a kind-H field's
// variable is updated; the field is shown unless an activation left it.
void msk_edit_finish(edit_state& s);

// Writes a kind-H field's edit buffer back into the variable of field f:
// text fields take the text, number and date fields the number of the
// digits with the decimals. Other kinds: nothing. 1.
int __msk_store_hidden(int f, const field_desc* desc_table, field_var* var_table, const str_obj* value,
                       int width, int decimals);

// Reloads the edit buffer of field f from its variable: a check box or
// radio button's variable is made one character (blank when empty); a
// kind-H field's buffer takes the text padded to the width or the number as
// field digits of the width and decimals. 1.
int __msk_load_edit_buffer(const field_desc* desc, field_var variable, str_obj* buffer, int width, int decimals);

} // namespace wolm
