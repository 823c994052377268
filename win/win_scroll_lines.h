#pragma once
// Scrolling a cell rectangle of the current level's window by whole grid
// lines (the pixels; the paint items are moved by the character screen).
namespace wolm {

// While set (the mask engine's roll areas redraw their lines themselves),
// the uncovered lines are left as they are instead of being filled.
extern int scroll_fill_suppressed;

// Scrolls the cells of rows top..bottom and columns left..right (0-based,
// inclusive) of the current level's window by n lines up or down; the n
// uncovered lines are filled with the level's background (the message-box
// background on an anchored level, the main background on level 0, the
// window background elsewhere; without the standard colours the background
// of the current colour pair). Nothing when n is below 1 or the level has
// no window. 1.
int __win_scroll_up(int n, int top, int bottom, int left, int right);
int __win_scroll_down(int n, int top, int bottom, int left, int right);

} // namespace wolm
