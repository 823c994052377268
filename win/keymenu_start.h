#pragma once
// The function-key bar, the menus and the mail hand-over joined to the
// running window layer.
namespace wolm {

// Prepares the key bar (each slot's key and default icon, as the program's
// entry prepared the slots), gives the main window's layout the bar's gap
// width, installs the bar's mouse routines and special layouts (window
// procedures, common dialogs, menus, mail), the menu bar's part in the key
// wait, and the window services the mail hand-over uses (pumping, the
// activation of the current level afterwards). win_start calls it before
// the main window is created.
void win_install_keybar_menus();

} // namespace wolm
