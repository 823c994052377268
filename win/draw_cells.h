#pragma once
// Shapes at cell positions on a drawing context: filled and gradient
// rectangles, lines, circles, polygons and framed outlines. level is the
// level the pixels are for (0: the main window's grid, with its scroll
// offset). A colour with a negative component never draws: the area is
// invalidated instead, so that the next repaint shows what lies beneath
// (nothing happens on a context of an image of its own).
#include "plat/dc.h"
#include "runtime/str_obj.h"

namespace wolm {

// Most points of one polygon.
constexpr int polygon_max_points = 1024;

// The rectangle from (column1, row1) to (column2, row2) filled with a
// colour. 1.
int __win_fill_rect_cells(int level, plat::Dc& dc, double row1, double column1, double row2, double column2,
                          int red, int green, int blue);
// The same rectangle shaded from colour 1 to colour 2 in one of the
// gradient shapes; a negative component of colour 1 invalidates it. 1.
int __win_gradient_rect_cells(int level, plat::Dc& dc, double row1, double column1, double row2, double column2,
                              int red1, int green1, int blue1, int red2, int green2, int blue2, int direction);
// A solid line of that pen width from (column1, row1) to (column2, row2). 1.
int __win_line_rect_cells(int level, plat::Dc& dc, double row1, double column1, double row2, double column2,
                          int pen_width, int red, int green, int blue);
// A circle round the cell position (row, column) with a radius in cell
// widths, outlined in the pen width and filled when fill is set. 1.
int __win_ellipse_cells(int level, plat::Dc& dc, double row, double column, double radius, int pen_width, int fill,
                        int red, int green, int blue);
// A polygon through the points of the list "row,column;row,column;..." (at
// most 1024 points), outlined and filled when fill is set. 1.
int __win_polygon_cells(int level, plat::Dc& dc, const str_obj* points, int red, int green, int blue, int fill,
                        int pen_width);
// The rectangle filled with the level's own background colour (the window
// background of the look when the level has none). 1.
int __win_fill_level_background(plat::Dc& dc, const plat::rect& r, int level);
// The outline of r with the current pen, leaving the top edge open from
// gap_left to gap_right when gap_left < gap_right; with a window the right
// edge stays inside its client area. 1.
int __win_frame_rect_gap(int level, plat::Dc& dc, plat::Window w, const plat::rect& r, int gap_left, int gap_right);

} // namespace wolm
