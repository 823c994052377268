#pragma once
// The window stack: level 0 is the main window with its character grid;
// levels 1 and up are level windows opened by __win_open and closed by
// __win_close. Everything the window layer keeps for a level is one record,
// levels[level]; every part that draws, edits or takes input works on
// current_level.
//
// Usually last-in first-out; when the user activates the window of a lower
// level, that level becomes current while the levels above stay open, and
// the former top is remembered as deferred_level.
#include <cstdint>

#include "plat/backing.h"
#include "plat/window.h"

namespace wolm {

// The context of one mask dialogue; defined by the mask engine. The window
// stack only holds it per level and hands it to the dialogue hooks.
struct mask_dialog;
// What a level draws and shows (win/box_list.h, win/gr_paint_list.h,
// win/win_ctl_node.h).
struct box_object;
struct paint_item;
struct control_node;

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

// What stands on a level.
enum class level_kind {
    ordinary,        // a level window (or the main window)
    common_dialog,   // a pseudo-level for a file, font, colour or print dialog; no window of its own
    preview,         // the print preview
};

// The caret state of a level's last placement.
struct level_caret_state {
    double row = 0, column = 0;
    int show = 0;          // last show request (0 hide, 1 show)
    int text_given = 0;
    int amount_position = 0;
    int date_flag = 0;
    double text_scale = 1.0;  // the field's text narrowed to fit it
    int amount_cells = 0;     // the cells an amount is drawn in (0: its length)
};

// Everything kept for one level.
struct win_level {
    plat::Window window = plat::no_window;
    level_kind kind = level_kind::ordinary;
    int window_type = 0;           // 1 mask window, 0 plain
    int top = 0;                   // origin row in the main grid
    int left = 0;                  // origin column
    int rows = 0;
    int cols = 0;
    int visible_cols = 0;
    int colour = 0;                // low 4 bits colour class, bits 4-7 gr_standard_color
    mask_dialog* dialog = nullptr;
    win_geometry* geometry = nullptr;  // owned; allocated with the first window and kept
    char edit_text[256] = {};
    int list_role = 0;             // 1 list or list body, 2 list frame of the level above
    int input_mode = 0;            // 0, 1/-1 nested input, 4 browse list, 5 array list
    int input_owner = 0;
    int opener = 0;
    int anchor_mode = 0;           // 1 anchored child, 2 tile-menu level
    int anchor_level = 0;
    int background[3] = {-1, -1, -1};  // own background colour, -1 each when none
    plat::Window scroll_buttons[4] = {plat::no_window, plat::no_window, plat::no_window, plat::no_window};
    int ready = 0;
    int caption = 0;
    int visible_list_rows = 0;
    int runtime_fields = 0;

    // Kept by the other parts of the window layer; they follow the level
    // through the level observers (win/win_hooks.h).
    control_node* control_list = nullptr;     // the field controls (win/win_ctl_node.h)
    box_object* box_list = nullptr;           // the boxes (win/box_list.h)
    paint_item* paint_list = nullptr;         // the paint list's head (win/gr_paint_list.h)
    plat::pixel_image background_image;       // cached gradient background (win/look_colours.h)
    level_caret_state caret;                  // win/caret_place.h
    int cursor_state = 0;                     // win/cursor_state.h

    // A pseudo-level that stands for a common dialog.
    bool is_common_dialog() const { return kind == level_kind::common_dialog; }
};

extern win_level levels[win_level_slots];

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
int win_top_level();
// The level (1..top) whose window is w, or -1.
int win_level_of_window(plat::Window w);
// Allocates the current level's geometry record when it has none. 1.
int __win_level_geometry_alloc();

// Gives a closed level's entries up: no window, dialogue, scroll buttons,
// input loop, list role or anchor, an ordinary kind. Its geometry record
// stays for the next window there, and what the other parts keep for the
// level goes through the level observers. The dialogue must have been freed.
void win_level_clear(int level);

// Resets the whole stack to level 0 with the main window (start-up, tests):
// every level's record back to its start, geometry records freed.
void win_stack_reset(plat::Window main_window);

} // namespace wolm
