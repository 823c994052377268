#pragma once
// The window stack: level 0 is the main window with its character grid;
// levels 1 and up are level windows opened by __win_open and closed by
// __win_close. The stack is a set of parallel per-level arrays indexed by
// level number; every part that draws, edits or takes input works on
// current_level.
//
// Usually last-in first-out; when the user activates the window of a lower
// level, that level becomes current while the levels above stay open, and
// the former top is remembered as deferred_level.
#include <cstdint>

#include "plat/window.h"

namespace wolm {

// The context of one mask dialogue; defined by the mask engine. The window
// stack only holds it per level and hands it to the dialogue hooks.
struct mask_dialog;

// Room for levels 0..64; a level window is never created above level 63.
constexpr int win_level_slots = 65;
constexpr int win_level_max_window = 63;

// Position and size of one level window; one record per level index,
// allocated with its first window and reused by every later window there.
struct win_geometry {
    int x = 0;               // left edge (screen; child windows: parent client)
    int y = 0;               // top edge
    double columns = 0;
    int extra_width = 0;     // pixels the window is wider than its cells
    double rows = 0;
    int extra_height = 0;
    int grid_x = 0;          // main grid origin when the level was created
    int grid_y = 0;
    int cell_width = 0;      // cell size when the level was created
    int cell_height = 0;
    int main_client_top = 0;
    int list_kind = 0;       // 0 plain mask level, 1 browse list, 2 array list
    double anchor_col = 0;
    double anchor_row = 0;
};

// Per-level entries (one array each, index = level).
struct win_level_t {
    plat::Window window[win_level_slots];
    int kind[win_level_slots];          // 0 ordinary, 2 common-dialog pseudo-level, 3 preview
    int window_type[win_level_slots];   // 1 mask window, 0 plain
    int top[win_level_slots];           // origin row in the main grid
    int left[win_level_slots];          // origin column
    int rows[win_level_slots];
    int cols[win_level_slots];
    int visible_cols[win_level_slots];
    int colour[win_level_slots];        // low 4 bits colour class, bits 4-7 gr_standard_color
    mask_dialog* dialog[win_level_slots];
    win_geometry* geometry[win_level_slots];
    char edit_text[win_level_slots][256];
    int list_role[win_level_slots];     // 1 list or list body, 2 list frame of the level above
    int input_mode[win_level_slots];    // 0, 1/-1 nested input, 4 browse list, 5 array list
    int input_owner[win_level_slots];
    int opener[win_level_slots];
    int anchor_mode[win_level_slots];   // 1 anchored child, 2 tile-menu level
    int anchor_level[win_level_slots];
    int background[win_level_slots][3]; // own background colour, -1 each when none
    plat::Window scroll_buttons[win_level_slots][4];
    int ready[win_level_slots];
    int caption[win_level_slots];
    int visible_list_rows[win_level_slots];
    int runtime_fields[win_level_slots];
};

extern win_level_t win_level;

extern int current_level;
extern int deferred_level;
extern int window_depth_limit;      // highest level __win_open may create (1 at start)
extern int win_pos_row;             // origin of the next / current level window
extern int win_pos_col;
extern int keep_window_position;    // 1: keep non-zero requested origins
extern int screen_rows, screen_cols;
extern int current_rows, current_cols;
extern int current_colour_class;
extern int window_caption;          // switches read when a level window is created
extern int window_dialog_frame;

// Open parameters, set by the list windows and the tile menu before __win_open.
extern int list_open_kind;
extern int list_open_body;
extern int list_vscroll_range;
extern int list_visible_rows;
extern int list_total_cols;
extern int anchor_mode;
extern int anchor_placement;
extern int anchor_level;
extern double anchor_row;
extern double anchor_col;
extern int anchor_background;
extern int anchor_background_rgb[3];

// Window switches of the main window procedure: level windows are created
// hidden while windows_hidden is 1; window_activation 0 shows them without
// activating them.
extern int windows_hidden;
extern int window_activation;

// The highest open level: max(current_level, deferred_level).
int __win_top_level();
// The level (1..top) whose window is w, or -1.
int __win_level_of_window(plat::Window w);
// Allocates the current level's geometry record when it has none. 1.
int __win_level_geometry_alloc();

// Resets the whole stack to level 0 with the main window (start-up, tests).
void __win_stack_reset(plat::Window main_window);

} // namespace wolm
