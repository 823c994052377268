#pragma once
// The key help screen ("Auskunft"): which keys do what while a field is
// edited. Page 1 lists the framework's editing keys with their German
// descriptions (inverted where the function is switched off, the key name
// taken out where the application bound that function key to a routine of
// its own); page 2, when the application bound any function key, lists
// the application's texts for F1-F12 and Shift+F1-F12. Each page waits for
// one key; the end key on page 1 skips page 2. A character the field would
// take (not a blank) ends the screen and goes on to the field, so what the
// user types on after Ctrl+A (which opens the screen, as F1 does) is kept.
//
// Function-key tables are the current dialogue's, 1-based slots: 1-20 F1-F12
// and Shift+F1-F8, 21-28 the dialogue's events (23 the end key, 25-28 the
// cursor keys left, right, up, down), 32 INS, 33 DEL, 36-39 Shift+F9 to
// Shift+F12. A slot is bound when its routine is not 0. A text beginning
// with "@" names an icon; its hint is what follows the first comma.
#include <string>

#include "runtime/str_obj.h"

namespace wolm {

// The key names of the editing functions, 0..15 (14 or 15 characters).
extern const char* const key_help_texts[16];

// Shows both pages over the current window and puts everything back. 1.
int __msk_key_help(const int* routines, char* const* texts);

// The key text with the keys the application bound taken out (see the
// file comment): bound F-keys and their Shift forms blanked, Shift+F13..F20
// (and F21..F23) written as the up arrow and F1..F11, "od." blanked when
// only blanks stand before it, the first "SF" left written as up arrow +
// "F".
std::string __msk_key_help_text(const int* routines, const std::string& key_text);

// Prints a text at the cell, its last characters dropped while it would
// reach past the last column but one; nothing when the column is off the
// window.
void __msk_key_help_label(int row, int column, const std::string& text);

// One editing-key line: the adjusted key text, a blank, the description;
// printed one row above the given row (one column further left on a screen
// of 40 columns). The key text of INS (index 1) or DEL (index 6) is blanked
// when the application bound that key.
void __msk_key_help_line(const int* routines, int row, int column, int index, const std::string& description);

// Installs the screen as the field editor's key help (F1, Ctrl+A) over the
// tables of the dialogue of the current level.
void msk_key_help_install();

} // namespace wolm
