#pragma once
// Charts kept on windows: the chart layer of a graphic object holds the
// chart's model and draws it whenever the object is painted; the window
// system removes and repaints a window's charts through these operations.
#include <memory>

#include "plat/window.h"
#include "print/charts/chart_state.h"
#include "win/gobj_table.h"

namespace wolm {

// The chart layer of a new graphic object; it owns the model.
std::unique_ptr<gr_chart> chart_make_layer(std::unique_ptr<chart_state> state);

// Removes the owner's chart objects (row and column both non-zero: only
// the one at exactly that row and column), invalidating each one's area:
// 0, or 7400 when none was removed. a: column width, b: font height.
int __chart_remove_window(plat::Window owner, double row, double column, int a, int b);

// Repaints the owner's chart objects whose rectangle meets r (all for null).
void __chart_repaint_window(plat::Window owner, const plat::rect* r, int b, int a);

} // namespace wolm
