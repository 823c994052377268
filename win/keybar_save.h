#pragma once
// Saving the key bindings, or the event bindings with the slot texts, into a
// string and restoring them, so that a sub-dialogue can take the keys over
// and give them back. The string is kept in memory only.
//
// what = 0 (key bindings of a mask's tables):
//   OFFSET      SIZE     DESCRIPTION
//   0           43 x 3   routine numbers of key indexes 1..43, zero-padded,
//                        "-" in front when negative
//   129         varies   for key indexes 1..43: a 3-digit length, then that
//                        many characters of the key's text ("000" for none)
// what = 1 (events and slot texts):
//   OFFSET      SIZE      DESCRIPTION
//   0           1114 x 14 per event: its argument in 3 digits, then its
//                         handler's number in the handler register in 11
//                         digits (0 = no handler)
//   15596       varies    for slots 1..24: a 3-digit length and the slot text
//
// Handlers are stored by their number in a register of the handlers ever
// saved, never as addresses: a restore can only install a handler the
// program registered, and an unknown number gives no handler.
#include "runtime/key_events.h"
#include "runtime/str_obj.h"

namespace wolm {

// The handler's number in the register (registered on first use), 0 for null.
long fk_handler_number(event_handler handler);
// The handler of a number, null for 0 or an unknown number.
event_handler fk_handler_of(long number);

// The saved bindings as a temporary string; empty_str when the pool is full.
str_obj* __fk_save_bar(int* routines, char** texts, int what);
// Restores what a save produced (missing characters count as "0"; an ended
// string binds "@leer.ico", i.e. clears, for the rest). 1.
int __fk_restore_bar(int* routines, char** texts, const str_obj* saved, int what);

} // namespace wolm
