#pragma once
// Taking keys out of the queue: decoding, dispatch to the handler of the
// current window level, and the statements that wait for a key, poll for
// one, return one as text, and ask whether a menu item may run.
//
// Every wait pumps the program's messages, so window procedures (which push
// keys) run inside these calls.
#include "runtime/str_obj.h"

namespace wolm {

// Seams filled by the layers above the runtime. Each member may be null (the
// step it serves is then skipped). The window layer fills the level members,
// the mask engine and the list windows the input handlers, the menu its
// members, the console its locate.
struct key_hook_table {
    // Window layer: the current level's input mode (0 none, 1/-1 nested
    // input, 4 browse list, 5 array list) and whether a mask dialogue
    // context is registered for it.
    int (*level_input_mode)() = nullptr;
    bool (*level_has_dialog)() = nullptr;
    // Window layer: the keyboard focus is on the current level's window (or
    // the window below an embedded level); allow_main also accepts the main
    // window. reactivate_level posts the activation of the current level.
    bool (*focus_on_level)(bool allow_main) = nullptr;
    void (*reactivate_level)() = nullptr;
    // Window layer: mouse-cursor reset (1 arrow before a wait, 0 after a key).
    void (*reset_cursor)(int type) = nullptr;
    // Mask engine and list windows: the handlers of input modes 1, 4, 5.
    void (*nested_input)(int key) = nullptr;
    void (*db_list_event)(int key) = nullptr;
    void (*array_list_event)(int key) = nullptr;
    // Mask engine: a mask dialogue runs.
    bool (*dialog_running)() = nullptr;
    // Tile control: the page switch 5004, taken from the queue. redraw says
    // what becomes of it (redraw_none, redraw_switch, redraw_later, below);
    // redraw_ready tells, without changing anything, whether a switch kept
    // for later can be taken at this point of the program.
    int (*redraw)() = nullptr;
    bool (*redraw_ready)() = nullptr;
    // Console: print position to row 1, column 1.
    void (*locate_home)() = nullptr;
    // Menu: a menu bar or popup menu is active; the key test and the
    // selection handler; hiding the caret before the handler runs.
    bool (*menu_active)() = nullptr;
    bool (*menu_key_test)(int key) = nullptr;
    int (*menu_select)(int key) = nullptr;
    void (*hide_caret)() = nullptr;
};

extern key_hook_table key_hooks;

// Answers of key_hooks.redraw: no page loop takes the switch (the code is
// consumed); a page loop takes it here (the key reader throws page_switch);
// a window procedure lies between this read and the page loop, so the
// switch is kept and taken by the first key read outside that procedure.
constexpr int redraw_none = 0;
constexpr int redraw_switch = 1;
constexpr int redraw_later = 2;

// The tile control's page switch: thrown by the key reader when it takes
// 5004 and a page loop takes the switch there, never through a window
// procedure; caught only by that page loop, which then runs the new page.
struct page_switch {};

// 1 while a page switch is kept for a read outside a window procedure.
extern int key_redraw_kept;
// 1 while the key reader waits for the user: only messages pumped then come
// in while no statement of the program is half done.
extern int key_waiting;

// The menu key (F10) and its pass-through switch (1: F10 from the priority
// buffer is returned without dispatch).
extern int menu_key;
extern int menu_key_pass;
// 1 while the program is the active application (set by the main window).
extern int app_active;
// The abort key: Home at start; the application makes it ESC.
extern int abort_key;

// Slot keys of the 24 function-key slots (index 1..24); a queued code equal
// to a slot key + 100 is read as the slot key.
int key_slot_key(int slot);

// The next key code after dispatch, or 0. Pumps once when the queue is empty.
// Taking the page switch 5004 (or a kept one, when it can be taken now)
// may throw page_switch.
int __key_pop();
// k, 0, 997, 998 or 999 (see key_code.h).
int __key_dispatch(int k);
// Waits, pumping messages, for a non-zero key code. A kept page switch that
// can be taken ends the wait.
int __key_get();
// __key_pop until it gives something other than -1; 0 when the queue is
// empty. Never waits.
int __key_poll();
// The next key of the current window as a temporary key string, "" when
// none; never waits. empty_str when the pool is full.
str_obj* __key_inkey();
// Waits for the next key and returns it as a key string in a static object
// that the next call overwrites.
str_obj* __key_get_string();
// Pumps, then 1 left button down, 2 right button down, else 0.
int __key_mouse_buttons();
// 1 Shift + 2 Ctrl + 4 Alt as held.
int __key_shift_state();
// Asks event 135 whether the chosen menu item may run: 1 yes, 998 no (and
// 5003 queued).
int __key_menu_permission();

} // namespace wolm
