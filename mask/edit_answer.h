#pragma once
// How routines bound to keys and editor events answer the field editor.
//
//   event_answer        0 none: the editor reloads the value from the
//                       variable; 1 the value becomes event_result (runtime/
//                       key_events.h); 99 undo: the value from before the
//                       call; any other value: the text of event_answer_text
//   event_answer_text   the text answer
//   typed_key           the character typed into a text field while event
//                       191 runs; the handler may replace it (1..255 is
//                       stored, anything else dropped)
//   check_char          the character of a set check box
#include "runtime/str_obj.h"

namespace wolm {

extern int event_answer;
extern str_obj event_answer_text;
extern int typed_key;
extern char check_char;

// Events the field editor raises.
constexpr int event_press_outside_fields = 132;
constexpr int event_typed_char = 191;
constexpr int event_level_click = 221;

constexpr int answer_none = 0, answer_number = 1, answer_undo = 99;

} // namespace wolm
