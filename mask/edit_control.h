#pragma once
// The field editor and the walk with fields shown as controls: a list's,
// combo box's or edit field's state taken into the field's variable, the
// focus state of the control, and the notifications of list and edit
// controls (keys 5001, 5007, 5008, 5101-5109).
#include "mask/edit_state.h"

namespace wolm {

// Takes the state of the control at tab position pos into its variable: a
// combo or list box its selected item, an edit field its text. 1 when the
// field is such a control (on the current level), else 0.
int msk_control_to_variable(const mask_dialog* d, int pos);

// The focus state of the control at tab position pos on the current level:
// 1 give, 0 take, 4 take without returning the keyboard focus. 1 when the
// field has a control, else 0.
int msk_control_focus(const mask_dialog* d, int pos, int state);

// Keys 5001, 5007, 5008 and 5101-5109 in the edited field. On a combo box,
// list box, edit field or scroll bar: control_command and edit_command are
// set, the control's state goes into the variable and the field's exit
// routine runs; a move request it leaves makes the editor leave, else the
// control gets its focus back (not after the list closed up). 5103 on a
// combo box while the navigation request is not -1 leaves the field. Other
// fields ignore these keys (next_key). pass for any other key.
edit_step msk_edit_control_command(edit_state& s);

} // namespace wolm
