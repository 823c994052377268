#pragma once
// Leaving the field the cursor stands in as Tab leaves it, for a step that
// goes on from the field without the walk: a question answered "Ja" or a
// push button activated by a click or its hotkey.
#include "mask/mask_dialog.h"

namespace wolm {

// A date that is none is refused (with its message), the value typed is
// taken into a kind-H field's variable and, with run_exit, the field's exit
// routine runs. False when leaving was refused: the date, or the exit
// routine sent the cursor back to the field. A control, or a field that is
// disabled, is left as it is: true.
bool msk_leave_field_forward(mask_dialog* d, bool run_exit);

} // namespace wolm
