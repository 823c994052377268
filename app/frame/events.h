#pragma once
// The function-key tables of the application and the binding of routines to
// events and function keys.
//
// Events the application binds (handler app_dispatch, argument the routine):
//   1..50       a record of file n has been read
//   93          a browse list read a record for a row (may reject it)
//   101..120    F1..F20 in a list window
//   132         a mouse press that hits no field / a list header click
//   133, 134    Insert, Delete in a list window
//   135         a menu command is about to run (may refuse)
//   137         Return on a row of a list window
//   180         END is about to close the data files (may refuse)
//   182         the right mouse button in a window
//   221         a click reported for the mask's window level
//   224 + n     a statement on file n is about to run (may refuse)
//   480         the right mouse button on a row of a list window
#include "win/keybar_state.h"

namespace qz4 {

// Routine number and icon/tooltip text (or event name) per key slot 0..43,
// in the form the key bar's binding statement keeps them.
extern int fkey_routine_table[wolm::fk_key_count];
extern char* fkey_text_table[wolm::fk_key_count];

// Binds routine r to event n: handler app_dispatch, argument r. 1; 0 for an
// event number outside the table or a routine outside 1..979.
int app_bind_event(int n, int routine);
// Clears the binding of event n (handler and argument 0). 1; 0 outside the table.
int app_clear_event(int n);
// The routine bound to event n, 0 when none (or bound to another handler).
int app_event_routine(int n);
// Binds a function of the application's own (no numbered routine) to event
// n. 1; 0 outside the table or without a function.
int app_bind_event_call(int n, void (*call)());

// Binds routine r to function-key slot k with its icon and tooltip text.
int app_bind_key(int slot, int routine, const char* text);
// Clears slot k (routine -1, empty text).
int app_clear_key(int slot);

} // namespace qz4
