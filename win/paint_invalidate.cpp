/*
 * Requests repainting by invalidating windows, either that of the current level or those of the
 * ordinary and preview levels in the stack; nothing is drawn here.
 */
#include "win/paint_invalidate.h"

#include "plat/backing.h"
#include "win/paint_state.h"
#include "win/win_level.h"

namespace wolm {

int __win_invalidate_level()
{
    // Cleared even when current_level is out of range and no window is invalidated.
    deferred_drawing = 0;
    if (current_level >= 0 && current_level < win_level_slots)
        plat::invalidate_window(levels[current_level].window);
    return 1;
}

void win_invalidate_all_levels()
{
    const int top = win_top_level();
    for (int l = 0; l <= top && l < win_level_slots; ++l)
        if (levels[l].kind == level_kind::ordinary || levels[l].kind == level_kind::preview)
            plat::invalidate_window(levels[l].window);
}

} // namespace wolm
