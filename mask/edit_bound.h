#pragma once
// Running a routine bound to a function-key slot or an editor event from
// inside the field editor, and taking its answer.
#include "mask/edit_state.h"

namespace wolm {

// Function-key slots of the editor's keys.
constexpr int slot_exit = 23, slot_input_end = 24, slot_left = 25, slot_right = 26, slot_up = 27,
              slot_down = 28, slot_page_up = 30, slot_page_down = 31, slot_insert = 32, slot_delete = 33,
              slot_tab = 34, slot_shift_tab = 35, slot_shift_left = 40, slot_shift_right = 41,
              slot_shift_up = 42, slot_shift_down = 43;

// The routine bound to a slot (0 none).
int msk_edit_slot(const edit_state& s, int slot);

// The bound-routine path for a routine number: the value goes to the
// variable, the routine runs through __msk_call_routine, and its answer
// (event_answer) sets the value. next_key when the editor stays in the
// field, leave when a routine asked for another field or mask (or, with
// s.result editor_no_key, a re-entry's level changed).
edit_step msk_edit_bound(edit_state& s, int routine);

// The same for an event of the event table (handler with its argument);
// pass when the event has no handler and argument.
edit_step msk_edit_event(edit_state& s, int event);

// Applies an answer (event_answer, event_result, event_answer_text) to the
// value; `kept` is the value from before the call. Clears event_answer.
void msk_edit_take_answer(edit_state& s, const char* kept);

} // namespace wolm
