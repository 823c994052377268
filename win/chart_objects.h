#pragma once
// Charts drawn on a level's window belong to the chart layer, which lies
// above the window system and installs its removal here. Without a chart
// layer no chart object exists, so there is nothing to remove.
#include "plat/window.h"

namespace wolm {

struct chart_layer_hooks {
    // Removes the window's chart objects (only those at column and row when
    // both are non-zero); 0 when one was removed, 7400 when none matched.
    int (*remove_window)(plat::Window w, double column, double row, int cell_w, int cell_h) = nullptr;
};
extern chart_layer_hooks chart_hooks;

// Removes the chart objects of the current level's window (column and row
// both non-zero: only the one there). 1, whatever the chart layer answers.
int __gobj_delete_current(double column, double row);

} // namespace wolm
