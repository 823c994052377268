#pragma once
// Clearing a level's client area to its background.
namespace wolm {

// Clears the current level (an ordinary level; others are left alone): its
// field controls go, its client area (level 0: between key bar and status
// line) is filled with the gradient or background of the look, the grid's
// background index is remembered on level 0, and queued control events are
// purged from the key queue. 0.
int __win_paint_background();

// Called when level 0 is cleared (the status line empties its text).
extern void (*on_main_cleared)();

} // namespace wolm
