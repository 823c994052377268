#pragma once
// The tile control: the framework's tab control. A row (or several rows) of
// tiles sits on top of a page; each tile names an item, and choosing a tile
// runs the item's action inside the page. The control is modal:
// __tile_create opens two window levels (the strip with the tiles, and the
// page on top of it), runs the page of the selected tile, lets the user
// switch tiles while a page runs, and returns when the user leaves a page
// by its own means; it then closes both levels and frees the control.
//
// Three looks (style): 1 tabs (rows of tabs, the selected row in front),
// 2 staggered rows (rows shifted right and up, the selected tile moved
// into the front row), 3 index cards (a stack of cards with a ring strip
// below the page). Style 0 means the setting wolm_tabcontrol; a value
// outside 1 to 3 is 1.
//
// Switching pages. Choosing another tile (a click, Alt with its hot letter,
// Ctrl+Tab, __tile_set_item) sets tile_switch_pending and queues the key
// code 5004. The key reader takes 5004 and, when no window procedure lies
// between it and the running page loop, throws page_switch
// (runtime/key_wait.h), which only the page loop catches: everything the
// running page had on the stack is left, the page loop closes the levels
// above the page, clears the page and runs the new tile's action. Inside a
// window procedure the switch stays queued (or kept by the key reader) for
// the next key read outside it, so nothing ever leaves through a window
// procedure's frame. Actions restore their own state while they are left
// (guards that act while tile_switch_pending is 1).
//
// Geometry and fonts: tile_geometry.h; input hooks: tile_hooks.h; drawing:
// tile_draw.h.
#include <cstdint>
#include <string>
#include <vector>

#include "plat/backing.h"
#include "plat/font.h"
#include "plat/window.h"
#include "runtime/str_obj.h"

namespace wolm {

// Results of __tile_create and __tile_set_item.
constexpr int tile_page_outside = 7800;   // the page does not lie inside the creator's level
constexpr int tile_cannot_fit = 7801;     // the control cannot be fitted into the level
constexpr int tile_no_slot = 7802;        // all slots of tile_table are in use (or no window)
constexpr int tile_no_control = 7803;     // no control on the level below, or no switch possible
constexpr int tile_no_such_tile = 7804;
constexpr int tile_last_tile = 7805;      // only one tile, or no other tile is enabled

// The tile change query: asked before the selection moves to another tile,
// with event_result = the new tile's 1-based position; event_cancel 1 refuses.
constexpr int event_tile_change = 492;

constexpr int tile_table_slots = 100;

// The page of a tile: called with the item number, the current pool index,
// the page marker (the control, never null), the mode 1 and 0.
using tile_action_fn = int (*)(int item, int32_t pool_index, const void* page, int mode, int user_value);
// The caption of an item in code page 850; leaves the tile's colour class
// in tile_item_class.
using tile_text_fn = str_obj* (*)(int item);

// A rectangle in pixels.
struct tile_rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// A caption font of a control. A shared font is one of the window system's
// screen fonts and is never deleted.
struct tile_font {
    plat::Font handle = plat::no_font;
    bool shared = false;
    int made_cw = 0, made_ch = 0;  // the cell it was made for
    std::string face;
    int height = 0;
    int weight_mode = -1;          // -1 as configured, 0 normal, 1 bold
};

struct tile_item {
    int number = 0;                // the entry of the item list; handed to both call-backs
    std::string caption;           // code page 850, the "&" removed
    int hot_index = -1;            // position of the hot letter in caption
    tile_rect rect;                // as last drawn, in pixels of the strip window
    int enabled = 1;
    int colour_class = 5;          // colour class of the tile's page
    std::string picture;           // picture left of the caption ("" none)
    int picture_height = 0, picture_width = 0, picture_area = 0;
    int picture_mode = 1;
    double picture_scale = 1.0;
};

struct tile_menu {
    plat::Window parent_window = plat::no_window;  // window of the level below the strip
    plat::Window strip_window = plat::no_window;   // before the strip opens: the creator's
    int strip_level = 0;                           // before the strip opens: the creator's
    // The page in cells, 1-based and fractional: relative to the creator's
    // level until the strip level exists, to the strip window afterwards.
    double page_row = 0, page_col = 0, page_width = 0, page_height = 0;
    int page_open = 0;
    // Parts the layout fitting may drop.
    int left_margin = 1, right_margin = 1, bottom_frame = 1, rings = 0;
    int style = 1;
    double tile_height = 1.0, row_step = 1.0, col_step = 1.0;
    int columns = 0;               // tiles per row; count + 1: all in one row
    int rows = 1;
    std::vector<tile_item> items;
    int count = 0;
    int selected = 0;
    tile_rect selected_rect;       // where the selected tile was last drawn (strip coordinates)
    double font_scale = 1.0;
    tile_font font, bold_font;
    int page_level = 0;            // level of the page while a page's action runs
    int page_depth = -1;           // window-procedure depth of the running page loop, -1 none
    // The background of the strip as the window painted it last.
    plat::pixel_image cache;
    int cache_cw = 0, cache_ch = 0;
    int run = 1;
    int user_arg = 0;
    tile_action_fn action = nullptr;
    tile_text_fn text_of = nullptr;
    // __tile_create is running this control's page loop; a control freed
    // meanwhile is only marked (freed) and deleted when the loop is left.
    bool in_loop = false;
    bool freed = false;
};

extern tile_menu* tile_table[tile_table_slots];

// Framework values the control reads; callers may change the defaults
// before they create a control.
extern plat::colour tile_face_colour;  // button face, taken at each creation
// The font face of the captions (code page 850), the application's font
// setting; empty: the look's ("Courier New" or "Arial", by
// TABCONTROL_HEADERFONT).
extern std::string tile_face_name;
extern double tile_height_default;     // 1.0
extern double tile_font_scale;         // 1.0
extern int tile_picture_mode;          // 1
extern int tile_item_class;            // 5; the text call-back sets it per tile
extern int tile_switch_pending;
// The control whose page loop the thrown page switch is for.
extern tile_menu* tile_switch_target;

// Creates and runs a control on the current level (see the file comment).
// reserved: callers pass -1. page_*: cells of the creator's level. columns:
// tiles per row, 0 (or less) automatic. items: item numbers separated by
// ";". 0 after the control ran and was freed; 7800, 7801, 7802.
int __tile_create(tile_action_fn action, tile_text_fn text_of, int run, int user_arg, int reserved, int style,
                  double page_row, double page_col, double page_height, double page_width, int columns,
                  const char* items);

// On the control whose strip is on the level just below the current one:
// operation 0 disables, 1 enables, 2 selects the tile with that item number
// (with field > 0 the new page starts at that field). 0 done (also when
// event 492 refused a selection: nothing changed); 7803, 7804, 7805.
int __tile_set_item(int operation, int item, int field);

// Frees every registered control and empties its slot (the menu's mask
// switch); closes no levels.
void __tile_destroy_all();
// Frees one control (fonts, background cache, tiles, the record). A control
// whose page loop is still running is only marked; its creation deletes it.
void __tile_free(tile_menu* t);

// Shows the selected tile's page: opens the page level and runs the page
// loop, or, while the loop runs, signals the switch to the new selection
// (returns only when no switch happens at this point).
void __tile_show_page(tile_menu& t);
// Closes the page and strip levels of the control.
void __tile_close_windows(tile_menu& t);
// Readies the window stack for a switch started on window w: true when the
// page is current (or current_level_only is 1), or after closing the levels
// above the level whose level below has w; false when there is none.
bool __tile_prepare_switch(plat::Window w, tile_menu& t);

// Registered controls by strip window, by strip level, by creator window
// (parent_window); null when none.
tile_menu* __tile_find(plat::Window strip_window);
tile_menu* __tile_find_level(int strip_level);
tile_menu* tile_find_host(plat::Window parent_window);

// Controls allocated and not yet deleted (for leak checks).
int tile_live_controls();

} // namespace wolm
