#pragma once
// What the window stack asks of the layers above it (mask engine, field
// controls, key bar) and of the parts that keep their own per-level state
// (paint lists, boxes, pictures, caret). Each member may be null; the step
// it serves is then skipped.
#include "win/win_level.h"

namespace wolm {

struct win_dialog_hook_table {
    // Copies the values saved in the context back into the application
    // variables it points to.
    void (*load_vars)(mask_dialog* context) = nullptr;
    // Makes the context's saved tables (descriptors, options, variables, tab
    // order and positions) and its saved strings the application's current ones.
    void (*install_tables)(mask_dialog* context) = nullptr;
    // Frees the context with its saved strings and key texts.
    void (*free_context)(mask_dialog* context) = nullptr;
    // Tells the context the level it now belongs to (the stack moved it).
    void (*set_level)(mask_dialog* context, int level) = nullptr;
    // The navigation request seen through the context.
    int (*get_navigation)(mask_dialog* context) = nullptr;
    void (*set_navigation)(mask_dialog* context, int value) = nullptr;
    // Sets the 44 function-key texts from the context's key-text table.
    void (*set_key_texts)(mask_dialog* context) = nullptr;
    // Destroys the field controls of the current level.
    void (*destroy_controls)() = nullptr;
    // Removes the field controls' keyboard hook of a type (0 = all).
    void (*remove_kbhook)(int type) = nullptr;
    // Clears the mask dialogue's exit flag.
    void (*clear_exit_flag)() = nullptr;
};

extern win_dialog_hook_table win_dialog_hooks;

// A part with per-level state of its own registers an observer: opened when
// a level was pushed (its window exists), destroyed while a level is taken
// down (before its window goes), moved when compacting the stack moves the
// entries of level from to level to.
struct win_level_observer {
    void (*opened)(int level) = nullptr;
    void (*destroyed)(int level) = nullptr;
    void (*moved)(int from, int to) = nullptr;
};

// Registers an observer (kept by address; at most 16). false when full.
bool win_add_level_observer(const win_level_observer* observer);
void win_remove_level_observer(const win_level_observer* observer);

// Notifies the registered observers.
void win_notify_opened(int level);
void win_notify_destroyed(int level);
void win_notify_moved(int from, int to);

} // namespace wolm
