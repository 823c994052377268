#pragma once
// The private messages of the window layer when they run (posted to the
// main window, or sent to a level window where noted), and the call-back
// record that carries a control's call-back to the next pump.
#include <cstdint>

#include "plat/window.h"

namespace wolm {

// A control's call-back, posted as WMU_CALLBACK with its argument as
// wparam and the record as lparam. Allocated by the poster with new, owned by
// the message: deleted when it runs or when it is removed unrun.
struct callback_record {
    void (*function)(int argument) = nullptr;
    int list_event = 0;  // list_event_* (0 none)
    int edit_event = 0;  // edit_event_* (0 none)
    int level = 0;
    int field = 0;
};

// Events of list and combo boxes, as the program reads them from
// list_event_code (key code key_request_list_event + event).
constexpr int list_event_selection = 1, list_event_double_click = 2, list_event_closed_up = 3;
constexpr int list_event_edit_change = 7, list_event_dropped_down = 8, list_event_click = 9;
// Events of edit fields, read from edit_event_code.
constexpr int edit_event_change = 1, edit_event_focus = 5, edit_event_click = 6;

// Control event codes of the last call-back, read by the mask engine.
extern int list_event_code;
extern int edit_event_code;

// Where the field controls continue editing after WMU_EDIT_SELECT: one past
// the end of the selection the edit control then has.
extern int edit_select_position;

// Runs private message m on window w; false when m is not one of them.
bool win_private_message(plat::Window w, unsigned m, uintptr_t wparam, intptr_t lparam, intptr_t& answer);

// Posts a control's call-back to the main window: message is
// wmu::callback_button or wmu::callback_list, argument its wparam. The
// record is copied; the copy belongs to the message. When the post fails
// (no main window) nothing is kept and false is answered.
bool post_callback(unsigned message, int argument, const callback_record& record);

// Removes the call-backs still queued (they never run). 1.
int __win_drop_posted_callbacks();

// Removes every message still queued for w that owns a record (call-backs,
// the main window's new placement) and frees the record: w is going, so
// they can never run.
void win_drop_posted_records(plat::Window w);

// Posts WMU_MOVE_MAIN with the rectangle as its "x;y;w;h" text.
void win_post_move_main(int x, int y, int width, int height);

} // namespace wolm
