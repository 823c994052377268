// Shutdown of the window layer.
#include "win/win_shutdown.h"

#include "plat/timer.h"
#include "plat/window.h"
#include "runtime/config_file.h"
#include "win/win_activate.h"
#include "win/win_classes.h"
#include "win/win_close.h"
#include "win/win_grid.h"
#include "win/win_hooks.h"
#include "win/win_key_hooks.h"
#include "win/win_level.h"
#include "win/win_main_proc.h"

namespace wolm {
namespace {

constexpr int max_releases = 16;
win_release_fn releases[max_releases];

} // namespace

bool win_on_shutdown(win_release_fn fn)
{
    for (auto& slot : releases) {
        if (slot == fn)
            return true;
        if (!slot) {
            slot = fn;
            return true;
        }
    }
    return false;
}

void __win_shutdown()
{
    const plat::Window main = levels[0].window;
    // The configuration describes the configured screen, not a grid size
    // the application chose at run time.
    if (grid_rows != start_grid_rows || grid_cols != start_grid_cols) {
        grid_rows = screen_rows = start_grid_rows;
        grid_cols = screen_cols = start_grid_cols;
    }
    plat::kill_timer(main, timer_refresh);
    // The configuration records the main window's state and geometry, so it
    // is written while the window still exists.
    __ini_save();
    if (win_dialog_hooks.destroy_controls)
        win_dialog_hooks.destroy_controls();
    if (main != plat::no_window)
        plat::destroy_window(main);
    levels[0].window = plat::no_window;
    for (win_release_fn fn : releases)
        if (fn)
            fn();
    __key_hook_exit();
    current_level = 0;
    deferred_level = 0;
    plat::unregister_class(level_class_name);
}

} // namespace wolm

namespace wolm {

void win_quit_levels()
{
    __win_select_level();
    closing_all_levels = 1;
    while (current_level > 0)
        __win_destroy_top_level();
    closing_all_levels = 0;
    __win_shutdown();
}

} // namespace wolm
