#pragma once
// Charts drawn on a level's window belong to the chart layer, which lies
// above the window system and installs its operations on them here.
// Without a chart layer no chart object exists, so there is nothing to
// remove or repaint.
#include "plat/window.h"

namespace wolm {

struct chart_layer_hooks {
    // Removes the window's chart objects (only the one at row and column
    // when both are non-zero), invalidating their areas; 0 when one was
    // removed, 7400 when none matched. a is the column width, b the font
    // height in pixels.
    int (*remove_window)(plat::Window w, double row, double column, int a, int b) = nullptr;
    // Repaints the window's chart objects that meet the rectangle (all of
    // them for null).
    void (*repaint_window)(plat::Window w, const plat::rect* r, int b, int a) = nullptr;
};
extern chart_layer_hooks chart_hooks;

// Removes the chart objects of the current level's window (row and column
// both non-zero: only the one there). 1, whatever the chart layer answers.
int __gobj_delete_current(double row, double column);

} // namespace wolm
