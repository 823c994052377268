#pragma once
// Switching the virtual screen on and off (the configuration dialog's font
// height): a fixed font height in points above 0 lets the main grid grow
// past the main client area, which then scrolls over it.
namespace wolm {

// n: the fixed font height in points (below 0 counts as 0 = off). The same
// value as now changes nothing and answers 0. Otherwise the setting takes n
// (leaving the mode clears both scroll offsets and hides the main window's
// bars), the screen fonts are made again for the current cell, the status
// strip is made again (a child of the main window, or in the virtual-screen
// mode a window over the bottom of the visible client area), the field
// controls are laid out again (posted), every open level is repainted, and
// the caret is made again while the program is active. 1.
int __win_set_virtual_screen(int n);

} // namespace wolm
