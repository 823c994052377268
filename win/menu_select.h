#pragma once
// Running a menu selection. The menu is the outermost loop of the program:
// every action runs nested inside the key wait of the shown bar, and a key
// that chooses an item while an action runs abandons that action.
//
// Abandoning is the one non-local exit of the menu: after closing the
// action's windows and restoring the state saved when the bar was activated,
// a menu_abandon is thrown from inside the running action's key wait and
// caught only in the outermost selection handler, which then starts the new
// action (or, for a selection made inside the permission event of another,
// finishes that one). Everything the abandoned action had on the stack is
// discarded; its routines never continue.
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

struct mask_dialog;

// The caption of the item being run, icon prefixes and the first "&"
// removed; the application's menu routine reads it.
extern str_obj menu_choice;

// The thrown object of the abandon step. restart: start the stored key's
// action; otherwise finish the outermost selection (steps after the action).
struct menu_abandon {
    bool restart = true;
};

struct menu_selection_t {
    int last_key = 0;         // key of the last granted selection
    int current_id = 0;       // its command id
    int nesting = 0;          // selection handlers active
    int action_running = 0;
    // Saved when the bar was activated.
    mask_dialog* saved_dialog = nullptr;   // registered for level 0
    int* current_mask_var = nullptr;
    int saved_current_mask = 0;
    int* second_var = nullptr;             // the caller's nested-mask flag
    int saved_second = 0;
    int32_t saved_routine_mark = 0;
};

extern menu_selection_t menu_selection;

// What the selection asks of the parts above or beside the menu. Each member
// may be null; its step is then skipped.
struct menu_hook_table {
    // Tile menu: clean-up before the windows close; set only while a tile
    // menu is active.
    void (*tile_cleanup)() = nullptr;
    // List windows: nesting count and active flag back to 0.
    void (*lists_reset)() = nullptr;
    // Run-time masks: clear every registered busy flag, empty the table.
    void (*runtime_masks_reset)() = nullptr;
    // Mask engine: recreate a caret left in an edit field of the current
    // window, with the field font.
    void (*caret_recreate)() = nullptr;
    // Print preview: shut down.
    void (*preview_cleanup)() = nullptr;
    // Mouse cursor state reset; a message dialog still open tidied up.
    void (*mouse_cursor_reset)() = nullptr;
    void (*message_dialog_tidy)() = nullptr;
    // Function-key bar: the menu layout.
    void (*keybar_menu_layout)() = nullptr;
    // Console: COLOR to the default pair and CLS of the main grid.
    void (*screen_reset)() = nullptr;
};

extern menu_hook_table menu_hooks;

// Runs the selection of key k (a menu command 2000.. or an accelerator of
// menu 0). 1 when an action ran; 998 when the item does not exist, has no
// call-back or was refused by event 135 (nothing changed then). While an
// action runs, a granted selection does not return: it abandons the action
// (see above).
int __menu_select(int k);

// The abandon step's restoration, in order: tile clean-up, the deferred
// level made current and every level above the main window closed, the
// level-0 dialogue saved at activation registered again (a different one
// freed), list windows, field keyboard hooks and run-time masks reset, the
// two application variables and the pool's routine mark restored, nesting
// count 1. Called just before the menu_abandon is thrown.
void menu_abandon_cleanup();

} // namespace wolm
