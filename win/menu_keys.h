#pragma once
// Keys that choose menu items: menu commands, accelerators written into
// item texts, and Alt with a top-level item's "&" letter.
namespace wolm {

// The command id the key chooses through an accelerator of the tree of the
// index, or 0. F1..F12 are slots 1..12 and Shift+F1..F12 slots 13..24 (the
// function-key slot table); an item matches with "F" n for slot n, "SF" n
// for slot n + 12, and "CTRL/" or "STRG/" with the key's letter (control
// characters 1..12 and 14..26 are "A".."L" and "N".."Z"; 13 is Enter).
// Searched depth first, each item before its submenu; the first match wins,
// and an item with a submenu (id 0) gives 0.
int menu_accelerator_id(int index, int key);

// 1 when the key is a menu command (2000..2499) or chooses an item of menu
// 0 through its accelerator, else 0.
int __menu_is_key(int key);

// While menu 0 is shown: 1 when a top-level item's "&" letter is c (code
// page 850; letters folded to lower case, "Ä" "Ö" "Ü" to "ä" "ö" "ü"), else
// 0. With open = 1 the bar is opened at that item (the position counts the
// items with a caption) while the program is the active application.
int __menu_alt_letter(int open, int c);

} // namespace wolm
