#pragma once
// Fields shown as controls get their value from their variable: a combo or
// list box selects the item equal to it, an edit field shows it, a scroll
// bar takes it as its position, a styled text and a button show it, a check
// box is checked when it holds check_char, a radio button when it holds the
// button's own value (descriptor column 17).
#include "mask/mask_dialog.h"

namespace wolm {

// Hands the control of the field at tab position pos of the dialogue (on the
// current level) its value. 1 when the field is a control, else 0.
// With msk_show_value and msk_show_edited this is the given
// __msk_display_field: controls here, text fields there.
int msk_show_control(const mask_dialog& dlg, int pos);

} // namespace wolm
