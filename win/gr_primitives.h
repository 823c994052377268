#pragma once
// Small drawing operations in window pixels, shared by the graphic objects
// on windows and the charts: rectangle arithmetic, lines, 3-D frame
// corners, outlines, nested frames and fills, and two text helpers.
//
// device 0: window coordinates of the main window's grid, from which the
// virtual-screen scroll offset is subtracted (unless it is suppressed);
// any other value: coordinates that go to the context unchanged (memory
// images, printing). Pens are one pixel wide.
#include <optional>
#include <string>

#include "plat/dc.h"

namespace wolm {

// (x - m, y - m, w + 2m, h + 2m), as x, y, width, height.
void __gr_inflate_rect(int out[4], int x, int y, int w, int h, int margin);
// (x, y, x + w, y + h), shifted by minus the scroll offset unless print.
plat::rect __gr_rect_scaled(int print, int x, int y, int w, int h);
// (left, top, right - left, bottom - top).
void __gr_rect_to_xywh(int out[4], int left, int top, int right, int bottom);
// The rectangle of __gr_rect_scaled filled with the brush's colour, light
// grey without one.
void __gr_fill_rect_stock(int print, plat::Dc& dc, int x, int y, int w, int h,
                          std::optional<plat::colour> brush);
// A line from (x1, y1) to (x2, y2), leaving out its end point.
void __gr_line(int device, plat::Dc& dc, int x1, int y1, int x2, int y2);
// A 3-D frame's corner in the pen's colour: kind 'O' the upper and left
// edges, any other kind the lower and right edges.
void __gr_frame_corner(int device, plat::Dc& dc, int x, int y, int w, int h, plat::colour pen, char kind);
// The outline of (x, y, w, h) in the selected pen.
void __gr_frame_rect(int device, plat::Dc& dc, int x, int y, int w, int h);
// count nested outlines (or circles in the square of side h), each one
// pixel inside the last, in the pen's colour (black without one); without
// the circle flag the inside left is filled with the brush when one is
// given.
void __gr_ellipse_frame(int device, plat::Dc& dc, int count, int circle, int x, int y, int w, int h,
                        std::optional<plat::colour> pen, std::optional<plat::colour> brush);

// Cuts the text at the first occurrence of the character and gives the
// rest after it; none when there is no text or no occurrence (the text is
// then left as it was).
std::optional<std::string> __gr_split_at(std::string& text, char c);

} // namespace wolm
