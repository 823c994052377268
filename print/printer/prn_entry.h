#pragma once
// Entry points of the printer layer that the application calls on the
// LPRINT job: page size, text length, the raster, output positions, filled
// rectangles, the device for drawing of its own, page and form-feed
// control. Each answers -1 (0 where noted) while print_via_windows is 0 or
// when the LPRINT job cannot be opened.
//
// Units: 1 twips, 2 points, 3 device pixels (page size) or millimetres
// (text length, rectangles), 4 millimetres (page size), any other value
// raster cells.
#include <string>

#include "plat/print_device.h"

namespace wolm {

// The page height or width in the unit (15000 and 11000 without a printer).
int __win_pageheight(int unit);
int __win_pagewidth(int unit);
// The printed length of the text in the print face with the style, line
// height and character width given; 0.0 on failure.
double __gr_lplen(int unit, const std::string& text, int style, int height, int width);
// Computes the raster from the print font: 1.
int __gr_compute_raster();
// The output position in raster cells (applied at the next page start
// while no page is open): 1, or -1 outside the raster.
int __gr_set_gridcursor(double row, double column);
// A filled rectangle (white is recorded but not drawn): 1.
int __gr_lpfillrect(int unit, double top, double left, double height, double width, int red, int green, int blue);
// The LPRINT job's device with the print font selected; null without one.
plat::PrintDevice* __win_getcontext();
// Starts a page unless one is open: 1.
int __win_startpage();
// The report's form feed: the page ends and the next starts at once, so
// that a form feed arriving first in the next text leaves no empty page.
// 1, or 0 on failure.
int __rep_chr12();

} // namespace wolm
