// Engine-wide state of the mask dialogue.
#include "mask/mask_state.h"

namespace wolm {

int input_end_pending = 0;
int moving_back = 0;
// __msg_box captures this before running its own dialogue and writes it back at the end, even when
// a menu command unwinds through it.
int awaiting_input = 0;
int redisplay_after_routine = 0;
int redisplay_after_callback = 0;
int control_command = 0;
int edit_command = 0;
double field_value = 0;
str_obj field_text;
int fieldless_routine = 0;
int mask_dialog_style = 0;
mask_dialog* dialog_awaiting_install = nullptr;
mask_dialog* dialog_switched = nullptr;
int goto_field = 0;
mask_engine_hooks mask_hooks;

void msk_state_reset()
{
    input_end_pending = moving_back = awaiting_input = redisplay_after_routine = redisplay_after_callback = 0;
    control_command = edit_command = 0;
    field_value = 0;
    fieldless_routine = 0;
    mask_dialog_style = 0;
    // Only the pointers are cleared; the contexts they named are neither closed nor freed here.
    dialog_awaiting_install = nullptr;
    dialog_switched = nullptr;
    // Tab positions count from 1, so 0 is free to mean no request.
    goto_field = 0;
}

} // namespace wolm
