#pragma once
// Geometry of line and pie charts: directions in turns (0 up, 0.25 right,
// 0.5 down, 0.75 left, clockwise on the screen), points on an ellipse, and
// the cubic spline that smooths lines. 6.2832 and 3.1416 stand for two pi
// and pi throughout the charts.
#include <vector>

#include "plat/canvas.h"
#include "print/charts/chart_state.h"

namespace wolm {

constexpr double chart_two_pi = 6.2832;
constexpr double chart_pi = 3.1416;

// The direction from a to b in turns.
double __chart_direction(plat::point a, plat::point b);
// The point at direction t on the ellipse of the rectangle, gap pixels
// further out (integer halves of width and height).
plat::point __chart_ellipse_point(const chart_rect& r, double t, int gap);

// The direction of a label between the directions to its neighbours a1
// and a2, snapped to eighths of a turn (0.03 of tolerance).
double chart_label_direction(double a1, double a2);
// Snaps a direction to the nearest eighth with the label rules.
double chart_snap_direction(double m);

// The cubic spline through (x[i], y[i]) with end conditions matched to
// third divided differences: b, c, d per point. Nothing for fewer than 3
// points.
void __chart_spline(int n, const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& b,
                    std::vector<double>& c, std::vector<double>& d);
double __chart_spline_eval(double t, double y, double b, double c, double d);

// Side of a line chart's square markers for line width lw: lw mod 2 + 4 +
// 2 lw, in points converted at the zoom when drawing straight on a device;
// monochrome at least lw mod 2 + 14.
int chart_marker_size(const chart_state& state, const plat::Canvas& dc);

} // namespace wolm
