/*
 * Resets the current level to an empty background, removing its objects and controls before the
 * fill and purging key queue events last. An invalid context skips the fill only; the remaining
 * steps still run.
 */
#include "win/grid_paint_clear.h"

#include "plat/dc.h"
#include "runtime/con_colour.h"
#include "runtime/config_settings.h"
#include "runtime/key_queue.h"
#include "win/chart_objects.h"
#include "win/paint_level.h"
#include "win/win_hooks.h"
#include "win/win_level.h"

namespace wolm {

void (*on_main_cleared)() = nullptr;

int __win_paint_background()
{
    const int level = current_level;
    if (level < 0 || level >= win_level_slots || levels[level].kind != level_kind::ordinary)
        return 0;
    // Only the background half of the colour byte changes: 0x47 with standard colour 1 becomes
    // 0x17, and level 0 then remembers index 1.
    levels[level].colour = (levels[level].colour & 0x0F) | ((ini_settings.gr_standard_color & 0x0F) << 4);
    __gobj_delete_current(0, 0);
    if (win_dialog_hooks.destroy_controls)
        win_dialog_hooks.destroy_controls();
    plat::Dc dc = plat::Dc::for_window(levels[level].window);
    if (dc.valid()) {
        dc.set_bk_mode(plat::bk_mode::opaque);
        win_fill_background(dc, level);
    }
    if (level == 0) {
        grid_background_index = (levels[0].colour >> 4) & 15;
        if (on_main_cleared)
            on_main_cleared();
    }
    __key_purge_events();
    return 0;
}

} // namespace wolm
