#pragma once
// Points (1/72 inch) to device pixels, for fonts and positions of printouts
// and of the preview.
#include "plat/canvas.h"
#include "plat/dc.h"

namespace wolm {

// a x b / c rounded to the nearest whole number, halves away from zero;
// -1 when c is 0 or the result does not fit an int.
int num_mul_div(int a, int b, int c);

// points x the context's pixels per inch along x (axis 'x') or y
// (any other letter) / 72, then x zoom / 100 unless zoom is 100; each step
// rounded to the nearest whole number.
int __prn_points_to_pixels(const plat::Dc& dc, int points, char axis, int zoom_percent);
int __prn_points_to_pixels(const plat::Canvas& dc, int points, char axis, int zoom_percent);

} // namespace wolm
