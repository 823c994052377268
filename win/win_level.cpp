// Globals and per-level arrays of the window stack.
#include "win/win_level.h"

#include <cstring>
#include <new>

#include "runtime/sys_fatal.h"

namespace wolm {

win_level_t win_level;

int current_level = 0;
int deferred_level = 0;
int window_depth_limit = 1;
int win_pos_row = 1;
int win_pos_col = 1;
int keep_window_position = 1;
int screen_rows = 24, screen_cols = 80;
int current_rows = 24, current_cols = 80;
int current_colour_class = 0;
int window_caption = 1;
int window_dialog_frame = 1;

int list_open_kind = 0;
int list_open_body = 0;
int list_vscroll_range = 0;
int list_visible_rows = 0;
int list_total_cols = 0;
int anchor_mode = 0;
int anchor_placement = 0;
int anchor_level = 0;
double anchor_row = 0;
double anchor_col = 0;
int anchor_background = 0;
int anchor_background_rgb[3] = {-1, -1, -1};

int windows_hidden = 0;
int window_activation = 1;

int __win_top_level()
{
    return deferred_level > current_level ? deferred_level : current_level;
}

int __win_level_of_window(plat::Window w)
{
    if (w == plat::no_window)
        return -1;
    const int top = __win_top_level();
    for (int level = 1; level <= top; ++level)
        if (win_level.window[level] == w)
            return level;
    return -1;
}

int __win_level_geometry_alloc()
{
    if (!win_level.geometry[current_level]) {
        win_level.geometry[current_level] = new (std::nothrow) win_geometry();
        if (!win_level.geometry[current_level])
            __sys_out_of_memory();
    }
    return 1;
}

void __win_stack_reset(plat::Window main_window)
{
    for (int level = 0; level < win_level_slots; ++level) {
        delete win_level.geometry[level];
        win_level.geometry[level] = nullptr;
    }
    std::memset(static_cast<void*>(&win_level), 0, sizeof win_level);
    for (auto& rgb : win_level.background)
        rgb[0] = rgb[1] = rgb[2] = -1;
    win_level.window[0] = main_window;
    win_level.ready[0] = 1;
    current_level = 0;
    deferred_level = 0;
    win_pos_row = 1;
    win_pos_col = 1;
    current_rows = screen_rows;
    current_cols = screen_cols;
    __win_level_geometry_alloc();
}

} // namespace wolm
