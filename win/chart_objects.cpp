/*
 * Passes a removal request for the current level's window to the installed chart hook; without a
 * hook, valid level or window it does nothing.
 */
#include "win/chart_objects.h"

#include "win/win_grid.h"
#include "win/win_level.h"

namespace wolm {

chart_layer_hooks chart_hooks;

int __gobj_delete_current(double row, double column)
{
    if (!chart_hooks.remove_window || current_level < 0 || current_level >= win_level_slots)
        return 1;
    const plat::Window w = levels[current_level].window;
    if (w != plat::no_window)
        chart_hooks.remove_window(w, row, column, cell_width, cell_height);
    return 1;
}

} // namespace wolm
