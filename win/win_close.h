#pragma once
// Taking levels off the stack.
namespace wolm {

// Destroys the current level and makes the level below current with its
// origin, colour and size. 0 at level 0 (nothing to close), else 1.
int __win_close(int unused);
// Destroys the current level (which need not be the top) with all it owns,
// closes the gap in the stack, drops queued control events and activates
// the next level. 1.
int __win_destroy_top_level();
// Closes every level down to level 0 and gives the main window the focus
// when the program is active. 1.
int __win_close_all();
int __win_close_all_levels();
// After the current level was destroyed while deferred_level was set: moves
// the levels above the gap down by one. Always reloads the mask state of the
// current level and queues 5009. 1.
int __win_compact_stack();

// 1 while __win_close_all_levels runs.
extern int closing_all_levels;

} // namespace wolm
