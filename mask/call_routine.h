#pragma once
// One call of a caller's routine from a mask dialogue.
#include "mask/mask_dialog.h"

namespace wolm {

// Publishes the current field's value (field_value, field_text), keeps the
// window of a list or parked level disabled while the routine runs, calls
// dispatcher(routine), runs the pending-refresh step and, when the routine
// left another window level current, waits for keys until the dialogue's
// level is current again (the last key becomes the context's pending key)
// and reloads the dialogue's state. A re-entry (type 9) never waits. A null
// dispatcher or context calls nothing. 1.
int __msk_call_routine(int type, mask_dialog* context, routine_dispatch_fn dispatcher, int routine);

// Publishes the context's current field into field_value and field_text.
void msk_publish_field(const mask_dialog* context);

} // namespace wolm
