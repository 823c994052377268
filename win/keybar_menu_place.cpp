// The key bar's strip below the menu bar.
#include "win/keybar_menu_place.h"

#include "plat/backing.h"
#include "plat/menu.h"
#include "plat/pump.h"
#include "plat/window.h"
#include "win/keybar_state.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_main_proc.h"
#include "win/win_private_msg.h"

namespace wolm {

// Works with the difference to the height last taken in, so repeated calls do not add up: a menu
// bar that goes from 20 to 40 pixels adds 20, and one that disappears takes 40 off again.
void fk_follow_menu_bar()
{
    const plat::Window main = levels[0].window;
    const bool alive = plat::window_exists(main);
    // A window that is gone counts as height 0, so the layout values are still set back before the
    // early return below.
    const int height = alive ? plat::menu_bar_height(main) : 0;
    const int change = height - fk_menu_bar_offset;
    if (change == 0)
        return;
    // Stored before the window is resized, so a call made during the resize finds no change left.
    fk_menu_bar_offset = height;
    keybar_height += change;
    if (win_geometry* g = levels[0].geometry)
        g->extra_height = keybar_height;
    if (!alive)
        return;
    if (grid_at_smallest == 1) {
        // The window keeps its size; the grid scrolls under the new bar.
        plat::post_message(main, wmu::relayout, static_cast<uintptr_t>(-1), -1);
    } else if (plat::is_maximised(main)) {
        __win_fit_grid_maximised();
    } else {
        const plat::rect r = plat::window_rect(main);
        plat::move_window(main, r.left, r.top, r.width(), r.height() + change);
    }
    plat::invalidate_window(main);
}

} // namespace wolm
