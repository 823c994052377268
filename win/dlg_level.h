#pragma once
// The pseudo-level of a common dialog: while the desktop's file, folder,
// font or colour dialog is open, it stands on the window stack as a level
// of kind 2 with no window of its own above the level that asked for it,
// and the function-key bar shows only empty keys (layout 1); clicks on the
// bar are refused while it exists.
namespace wolm {

// The key bar's refresh (layout 0 refreshes the changed keys, 1 empties
// every key), installed by the key bar. Null: the bar is left as it is.
extern int (*dlg_key_bar_refresh)(int layout);

// Calls dlg_key_bar_refresh when one is installed.
void dlg_key_bar(int layout);

// Returns to the top of the stack when a lower level is current
// (__win_select_level), then pushes the pseudo-level (kind 2, no window,
// no dialogue context, its geometry record allocated) and makes it
// current. Returns its level number, or 0 when the stack has no room
// (nothing is pushed).
int dlg_level_open();

// Takes the pseudo-level off the stack through the ordinary close path
// (which pumps pending messages and makes the level below current again).
// activate_previous: the level below is then activated again as well.
// Precondition: the current level is the pseudo-level dlg_level_open made.
void dlg_level_close(bool activate_previous);

} // namespace wolm
