#pragma once
// Raising numbered events and posting the activation of a level.
namespace wolm {

// Mask-engine state the window layer reads and restores: 1 while a field's
// editor waits for input; 1 while a list loop runs; 1 when a field must be
// shown again after a routine changed it.
extern int field_edit_active;
extern int list_loop_active;
extern int field_redisplay_pending;

// Runs the handler of event n when handler and argument are set; the
// field-edit flag is restored afterwards and, while a field edit runs,
// 5002 is queued so the field editor shows its field again. 1.
int __win_raise_event(int n);

// Posts WMU_ACTIVATE_LEVEL / WMU_ACTIVATE_TOP for level l to the main window
// (the list frame instead of its body). 1.
int __win_post_activate_level(int l);
int __win_post_activate_top(int l);

} // namespace wolm
