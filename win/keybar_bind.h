#pragma once
// Binding function keys to routines and texts, and taking text tables into
// the bar. None of these repaints: the next refresh (__fk_refresh_bar(0))
// shows the change.
#include "win/keybar_state.h"

namespace wolm {

// Binds key index (0..43) of a mask's tables. routine -1 unbinds (routine 0,
// text freed); -2 changes only the text; any other value binds that routine
// and then sets the text. A text is kept only for key indexes up to 39 and
// only while the key has a routine (a copy, "@" included). Unless the bar is
// in slot-text mode the key's slot is marked for refresh. Resets the
// temporary-string pool. 1.
int __fk_define_key(int key_index, int* routines, char** texts, int routine, const char* text);

// Sets (copy) or clears (empty text) the text of slot 1..24; in slot-text
// mode the bar takes the change in. 1.
int __fk_set_key_text(int slot, const char* text);

// Takes a text table into the bar: mode 0 key mode (a mask's text table),
// 1 slot-text mode (fkey_slot_texts). what 0 marks all slots dirty, 1..24
// that slot, 36..39 slot what - 15. 1.
int __fk_set_texts(int mode, int what, char** texts);

} // namespace wolm
