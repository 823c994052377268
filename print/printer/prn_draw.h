#pragma once
// Drawing primitives on a printer's device in twips (y downwards), each
// with its own pen or fill in a colour given as COLORREF (red | green << 8
// | blue << 16), as the recorder's records carry them.
#include <vector>

#include "plat/print_device.h"

namespace wolm {

// A solid line from (x1, y1) to (x2, y2).
void __prn_line(plat::PrintDevice& dc, int x1, int y1, int x2, int y2, unsigned long colour, int pen_width);
// A circle around (x, y) with radius r (radius 0: a dot of one twip),
// filled with the colour when fill is set.
void __prn_ellipse(plat::PrintDevice& dc, int x, int y, int r, int fill, int pen_width, unsigned long colour);
// A filled rectangle; white fills nothing.
void __prn_fill_rect(plat::PrintDevice& dc, unsigned long colour, int x, int y, int width, int height);
// A polygon through the points, filled with the colour when fill is set
// (an unfilled polygon leaves what lies inside it visible).
void __prn_polygon(plat::PrintDevice& dc, unsigned long colour, const std::vector<plat::point>& points, int fill,
                   int pen_width);

} // namespace wolm
