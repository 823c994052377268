#pragma once
// Activating the main window's menu bar, reopening it at an item, and the
// menu's seams in the key wait.
namespace wolm {

// The window procedures' Alt-letter handler (open, character) -> 1 taken;
// set to __menu_alt_letter when the bar is activated, null before.
extern int (*menu_alt_letter_handler)(int open, int c);

// Steps of __menu_run before its wait: installs the Alt-letter handler;
// refuses with 6008 (no tree or no items), 6002 (already shown) or 6016
// (a window level above the main window is open); saves the level-0
// dialogue, pumps pending messages, saves the values and addresses of the
// current-mask variable and the second variable and the pool's routine
// mark; builds the bar (a build error is returned), puts the key bar into
// its menu layout, opens the bar at the item whose caption is start_text
// (when given and found) and marks the bar shown. 0 on success.
// Only menu 0 (the bar) can be activated; other indexes give 6008. The
// navigation request's address is taken for the caller's sake; the bar
// neither reads nor restores it.
int menu_activate(int index, const char* start_text, int* nav_request, int* current_mask, int* second);

// Activates the bar (menu_activate; row, column and the two further values
// have no meaning for the bar) and waits for keys for the rest of the run:
// every menu action runs inside this wait. Returns the refusal code, or 0
// when the program was asked to quit.
int __menu_run(int index, int row, int column, int unused1, int unused2, const char* start_text, int* nav_request,
               int* current_mask, int* second);

// Opens the bar along counts (positions per depth among the items with a
// caption, ending with -2), while the program is the active application;
// nothing when the list starts with -2. Afterwards, when the first entry of
// the key queue's priority buffer is Enter, it is taken out and (while the
// program is active) the highlighted item is chosen, so a queued Enter
// chooses it.
void __menu_navigate_keys(const int* counts);

// Installs the menu into the key wait: the bar is active while shown, the
// key test is __menu_is_key and the handler __menu_select.
void menu_install_key_hooks();

} // namespace wolm
