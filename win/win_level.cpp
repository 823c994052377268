// Globals and per-level records of the window stack.
#include "win/win_level.h"

#include <new>
#include <utility>

#include "runtime/sys_fatal.h"

namespace wolm {

// Holds the window stack as one fixed array of level records, with current_level and
// deferred_level marking how far it is in use. Lookups run up to the higher of the two, so windows
// above an activated lower level are still found. A cleared level keeps its geometry record for
// the next window there, while win_stack_reset frees these records.
win_level levels[win_level_slots];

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

int win_top_level()
{
    return deferred_level > current_level ? deferred_level : current_level;
}

int win_level_of_window(plat::Window w)
{
    if (w == plat::no_window)
        return -1;
    const int top = win_top_level();
    for (int level = 1; level <= top; ++level)
        if (levels[level].window == w)
            return level;
    return -1;
}

int __win_level_geometry_alloc()
{
    if (!levels[current_level].geometry) {
        // The non-throwing form returns null when memory runs out, so the failure reaches
        // __sys_out_of_memory and not an exception handler.
        levels[current_level].geometry = new (std::nothrow) win_geometry();
        if (!levels[current_level].geometry)
            __sys_out_of_memory();
    }
    return 1;
}

void win_level_clear(int level)
{
    win_level& l = levels[level];
    // A stale handle here could still be matched by win_level_of_window while the level lies below
    // the top.
    l.window = plat::no_window;
    l.kind = level_kind::ordinary;
    l.dialog = nullptr;
    for (plat::Window& b : l.scroll_buttons)
        b = plat::no_window;  // destroyed with their list window
    l.input_mode = 0;
    l.input_owner = 0;
    l.list_role = 0;
    l.anchor_mode = 0;
}

void win_stack_reset(plat::Window main_window)
{
    for (win_level& l : levels) {
        // The record owns its geometry through a plain pointer, so it is freed before the
        // assignment below overwrites that pointer with null.
        delete l.geometry;
        // What the other parts keep for the level is theirs to reset.
        win_level fresh;
        fresh.control_list = l.control_list;
        fresh.box_list = l.box_list;
        fresh.paint_list = l.paint_list;
        fresh.background_image = std::move(l.background_image);
        fresh.caret = l.caret;
        fresh.cursor_state = l.cursor_state;
        l = std::move(fresh);
    }
    levels[0].window = main_window;
    levels[0].ready = 1;
    current_level = 0;
    deferred_level = 0;
    win_pos_row = 1;
    win_pos_col = 1;
    current_rows = screen_rows;
    current_cols = screen_cols;
    // Allocates for current_level, so it has to follow the reset to 0; the loop has just freed the
    // main window's record.
    __win_level_geometry_alloc();
}

} // namespace wolm
