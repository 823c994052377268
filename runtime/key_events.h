#pragma once
// The event table: 1114 numbered events, each a handler with its argument.
// An event fires only when both are set. The application registers an event
// by storing its routine dispatcher and a routine number, and removes it by
// storing 0 in both.
//
// A handler asked a question answers in event_result (preset to 1.0; 0.0
// refuses) or by setting event_cancel to 1.
namespace wolm {

constexpr int event_count = 1114;

using event_handler = void (*)(int argument);

extern event_handler event_handlers[event_count];
extern int event_arguments[event_count];
extern double event_result;
extern int event_cancel;
// 1 while an application event asked by the runtime is running.
extern int event_running;

// Events of the runtime and the window layer.
constexpr int event_click_behind = 132;   // left click on a window below the current level
constexpr int event_menu_permission = 135;
constexpr int event_before_end = 180;
constexpr int event_right_click = 182;
constexpr int event_hscroll = 183;
constexpr int event_vscroll = 184;
constexpr int event_double_click = 221;

// Asked before the program ends and before a menu command closes the masks,
// ahead of the events 180 and 135 (which masks bind and clear as they go):
// false refuses the end or the command. Null: nothing is asked here.
extern bool (*before_leaving_masks)();

// true when event n (0..1113) has both a handler and an argument.
bool event_is_set(int n);
// Runs handler(argument) of event n when both are set; true when it ran.
bool event_call(int n);
// Clears the whole table.
void event_clear_all();

} // namespace wolm
