#pragma once
// Bringing the bar's buttons up to date with the bound texts, the editor
// functions' default icons and the special layouts.
#include "win/keybar_state.h"

namespace wolm {

// Mode 0: when the text mode is the one last painted and no slot is dirty,
// nothing happens; else each dirty slot takes the icon or label its text,
// default icon and enabled flag call for, and a slot whose shown name
// changed is loaded and painted. Modes 1-6 are the special layouts:
//   1 every slot empty (common dialogs)      4 editor icons emptied (menus)
//   2 print key and print-screen (preview)   5 as 2 with F3/F4 (several pages)
//   3 only print-screen (key help)           6 every slot repainted as it is
// 1.
int __fk_refresh_bar(int mode);

// In key mode: marks the slot whose key is the key of editor function
// 1..16 (the last such slot) and refreshes; nothing in slot-text mode. 1.
int __fk_refresh_key(int function);

// The default icons for the field being entered (descriptor null: none):
// browse icons F3/F4 when the descriptor's columns 36-37 name a browse file,
// the editing icons unless the field is a control (is_control), the master-
// data and roll-area icons by their flags, the colour icons when the
// configuration asks for them; then the mask's texts are taken in (key mode)
// and the bar refreshed. 1.
int __fk_set_field_icons(int master_data, int roll_area, char** texts, const char* descriptor,
                         bool is_control);

} // namespace wolm
