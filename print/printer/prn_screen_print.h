#pragma once
// The screen print: the program's main window, as the screen shows it,
// printed as a picture across the page's width.
#include "plat/print_device.h"

namespace wolm {

// Opens the LPRINT job through the printer set-up dialog and prints the
// main window on one page (never recorded); the print settings are put
// back afterwards. 0 (also when the dialog was cancelled), or 7604 when no
// job could be made.
int __win_prscrn();

// Scales the rectangle to the device: mode 1 the full printable width and
// the height in proportion to w x h; mode 3 w and h times the rectangle's
// left and top; any other mode the whole printable area. The rectangle
// becomes (0, 0, width, height).
void __img_fit_rect(plat::PrintDevice* dc, plat::rect& r, int mode, int w, int h);

// Prints the picture of the window (plat/window_capture.h) stretched to the
// printable width: 0, or 0xFFFF when the window could not be captured.
int __img_print_window(plat::PrintDevice& dc, plat::Window window);

} // namespace wolm
