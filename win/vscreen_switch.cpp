// The virtual-screen switch.
#include "win/vscreen_switch.h"

#include <algorithm>
#include <cstdint>

#include "plat/backing.h"
#include "plat/pump.h"
#include "runtime/config_settings.h"
#include "runtime/key_wait.h"
#include "win/caret_place.h"
#include "win/font_classes.h"
#include "win/status_window.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_private_msg.h"
#include "win/win_scrollbar.h"

namespace wolm {

// Stores the new fixed font height first and then rebuilds what depends on it, from scroll state
// and fonts to the status window, layout, repaint and caret, so the later steps already find the
// new value in ini_settings.
int __win_set_virtual_screen(int n)
{
    // Compared before a negative value becomes 0: -5 while the mode is off
    // still runs the whole switch.
    if (n == ini_settings.gr_fontheight)
        return 0;
    n = std::max(n, 0);
    ini_settings.gr_fontheight = n;
    const plat::Window main = levels[0].window;
    if (n == 0) {
        grid_scroll_x = 0;
        grid_scroll_y = 0;
        __win_set_scrollbar(main, 0, 0, 0, 0, 0);
        __win_set_scrollbar(main, 1, 0, 0, 0, 0);
    }
    __win_fonts_create(cell_height, cell_width, 0);
    if (status_window != plat::no_window && plat::window_exists(status_window))
        __win_status_create();
    if (main != plat::no_window)
        plat::post_message(main, wmu::relayout, static_cast<uintptr_t>(-1), -1);
    // The top of the stack is deferred_level while a lower level is current: with current_level 1
    // and deferred_level 3, levels 0 to 3 are repainted. The bound keeps the index inside levels.
    const int top = std::min(std::max(current_level, deferred_level), win_level_slots - 1);
    for (int level = 0; level <= top; ++level)
        if (levels[level].window != plat::no_window && plat::window_exists(levels[level].window))
            plat::invalidate_window(levels[level].window);
    if (app_active)
        __win_caret_create(levels[current_level].window);
    __win_level_caret();
    return 1;
}

} // namespace wolm
