// Private messages: activation, call-backs, configuration, main-window moves.
#include "win/win_private.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "plat/menu.h"
#include "plat/pump.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/config_settings.h"
#include "runtime/key_wait.h"
#include "win/cursor_state.h"
#include "win/win_activate.h"
#include "win/win_control.h"
#include "win/win_focus_caret.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_level_proc.h"
#include "win/win_post.h"
#include "win/win_private_msg.h"
#include "win/win_proc_state.h"
#include "win/status_window.h"
#include "win/util_grid.h"
#include "win/vscreen_scroll.h"

namespace wolm {

// Carries out work that was posted to a window as a numbered private message, so that it runs from
// the message loop and not inside the code that asked for it. win_private_message picks the
// handler by message number, and wparam and lparam mean something different for each. Call-backs
// and main-window moves carry a heap block in lparam: the posting function allocates it, and
// either the handler or free_payload releases it, exactly once. Handlers that run application code
// save the editing state first and put it back afterwards, because that code may change the
// current level.
int list_event_code = 0;
int edit_event_code = 0;
// Keeps its old value when the edit control's answer is negative.
int edit_select_position = 0;

namespace {

// Both messages own a callback_record in lparam, so run_callback and free_payload must agree with
// this test.
bool is_callback(unsigned m) { return m == wmu::callback_button || m == wmu::callback_list; }

// Everything the called function might disturb is read before the call and put back after it. The
// level index is taken on entry too, so the restored values go to the level that was current then,
// even if the function opened or closed others.
void run_callback(unsigned m, uintptr_t wparam, intptr_t lparam)
{
    auto* record = reinterpret_cast<callback_record*>(lparam);
    const int level = current_level;
    const int editing = field_edit_active;
    const int text_set = win_services.keybar_text_set ? win_services.keybar_text_set() : 0;
    const int cursor_state = levels[level].cursor_state;
    if (win_services.caret_save)
        win_services.caret_save();
    list_event_code = record ? record->list_event : 0;
    edit_event_code = record ? record->edit_event : 0;
    // Copied out because the record is deleted before reload_edit_field needs the level. Without a
    // record, the level current on entry stands in and both event codes become 0.
    const int record_level = record ? record->level : level;
    if (record && record->function)
        record->function(static_cast<int>(wparam));
    delete record;
    if (m == wmu::callback_button)
        __win_post_activate_level(level);
    // Must come before the test below, which has to see whether a field was being edited before
    // the call, not what the function left behind.
    field_edit_active = editing;
    if (win_services.keybar_text_set && win_services.keybar_restore_texts && win_services.keybar_text_set() != text_set)
        win_services.keybar_restore_texts(text_set);
    if (field_edit_active) {
        key_push_code(key_request_redisplay);
        if (win_services.reload_edit_field)
            win_services.reload_edit_field(record_level);
    }
    if (win_services.caret_restore)
        win_services.caret_restore();
    levels[level].cursor_state = cursor_state;
}

void run_config()
{
    if (win_services.caret_save)
        win_services.caret_save();
    const int editing = field_edit_active;
    const int listing = list_loop_active;
    // While the flag is 0, an event raised from within the dialog queues no key_request_redisplay,
    // since __win_raise_event looks at it after the handler.
    field_edit_active = 0;
    list_loop_active = 0;
    // Clicks behind the dialog do nothing while it runs.
    const int click_argument = event_arguments[event_click_behind];
    event_arguments[event_click_behind] = 0;
    const int level = current_level;
    if (win_services.config_dialog)
        win_services.config_dialog();
    event_arguments[event_click_behind] = click_argument;
    field_edit_active = editing;
    list_loop_active = listing;
    if (win_services.caret_restore)
        win_services.caret_restore();
    if (win_services.invalidate_levels)
        win_services.invalidate_levels();
    if (current_level != level)
        __win_activate(levels[level].window, 1);
    // The key is held back in one case only: the main window is current while a deferred level
    // still exists.
    if (editing && (current_level > 0 || deferred_level == 0))
        key_push_code(key_request_refused);
}

// The request was queued earlier, so its level may have closed or its slot may hold another window
// by now. Window and level number are therefore both checked again before the focus moves.
void activate_level(uintptr_t wparam, intptr_t lparam, bool to_top)
{
    const auto target = static_cast<plat::Window>(wparam);
    const int level = static_cast<int>(lparam);
    if (!app_active || !plat::window_exists(target))
        return;
    if (level < 0 || level >= win_level_slots || levels[level].window == plat::no_window)
        return;
    // An open menu keeps the focus: the activation would close it.
    if (plat::menu_open())
        return;
    if (to_top)
        plat::activate_window(target);
    // If the slot still holds the requested window, the focus goes to the window that
    // win_keys_window names for the level; if the slot was reused meanwhile, the requested window
    // itself gets it.
    plat::set_focus(target == levels[level].window ? win_keys_window(level) : target);
    win_focus_kept(target);
    if (to_top && field_edit_active && field_redisplay_pending)
        key_push_code(key_request_refused);
}

// A character chose an item of the open popup menu: the choice arrives as
// its command (a key code) behind the Enter that ends the menu's own key
// loop, and the level gets its activation back afterwards.
void choose_popup_item(uintptr_t wparam)
{
    const int c = static_cast<int>(wparam);
    const bool dialog_level = levels[current_level].is_common_dialog();
    if (win_services.caret_save)
        win_services.caret_save();
    popup_menu_running = 1;
    size_move_flag = 0;
    menu_area = 1;
    plat::set_focus(levels[0].window);
    // Enter goes ahead of the command only when a character did choose an
    // item; a character that chooses nothing leaves the queue alone.
    if (plat::popup_menu_key(c) && !dialog_level)
        key_push_priority_code(key_return);
    // Delivers what is waiting while popup_menu_running is still 1; the flag drops only
    // afterwards.
    plat::pump(false);
    popup_menu_running = 0;
    if (!dialog_level)
        __win_post_activate_top(current_level);
    if (win_services.caret_restore)
        win_services.caret_restore();
}

// The edit control selects start (low word) .. end (high word); the field
// controls continue one past the end of what it then selects.
void edit_select(uintptr_t wparam, intptr_t lparam)
{
    if (!win_control_services.edit_select)
        return;
    // For example, lparam 0x00050002 gives start 2 and end 5; if the control then reports 5 as the
    // selected end, edit_select_position becomes 6.
    const int start = plat::msg::low_word(static_cast<uintptr_t>(lparam));
    const int end = plat::msg::high_word(static_cast<uintptr_t>(lparam));
    const int selected_end = win_control_services.edit_select(static_cast<intptr_t>(wparam), start, end);
    if (selected_end >= 0)
        edit_select_position = selected_end + 1;
}

// Centres a window on the screen without resizing, activating or raising it.
void centre(uintptr_t wparam)
{
    const auto w = static_cast<plat::Window>(wparam);
    if (!plat::window_exists(w))
        return;
    int x = 0, y = 0;
    __win_centre_window(w, &x, &y);
    plat::move_window(w, x, y, plat::client_width(w), plat::client_height(w));
}

// Takes over the text made by win_post_move_main and frees it even when it does not hold four
// numbers, in which case the window stays where it is.
void move_main(intptr_t lparam)
{
    char* text = reinterpret_cast<char*>(lparam);
    if (!text)
        return;
    int x = 0, y = 0, w = 0, h = 0;
    if (std::sscanf(text, "%d;%d;%d;%d", &x, &y, &w, &h) == 4)
        plat::move_window(levels[0].window, x, y, w, h);
    delete[] text;
}

} // namespace

void win_post_move_main(int x, int y, int width, int height)
{
    // Four 32-bit numbers of at most 11 characters, three semicolons and the final zero need 48
    // bytes, so 64 is enough.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d;%d;%d;%d", x, y, width, height);
    char* text = new char[std::strlen(buffer) + 1];
    std::strcpy(text, buffer);
    // Once posted, the text belongs to the message; if posting fails, no handler will ever see it,
    // so it is freed here.
    if (!plat::post_message(levels[0].window, wmu::move_main, static_cast<uintptr_t>(-1),
                            reinterpret_cast<intptr_t>(text)))
        delete[] text;
}

namespace {

// Frees what a queued private message owns (a call-back record, the text of
// WMU_MOVE_MAIN); false when it owns nothing.
bool free_payload(const plat::posted_message& m)
{
    // The form of delete must match the allocation: a single record from post_callback, a
    // character array from win_post_move_main.
    if (is_callback(m.message)) {
        delete reinterpret_cast<callback_record*>(m.lparam);
        return true;
    }
    if (m.message == wmu::move_main) {
        delete[] reinterpret_cast<char*>(m.lparam);
        return true;
    }
    return false;
}

} // namespace

bool post_callback(unsigned message, int argument, const callback_record& record)
{
    // The queue gets its own copy, so the caller's record may go out of scope before the message
    // arrives.
    auto owned = std::make_unique<callback_record>(record);
    // Ownership stays with the pointer until posting has succeeded; on failure the copy is freed
    // on return.
    if (!plat::post_message(levels[0].window, message, static_cast<uintptr_t>(argument),
                            reinterpret_cast<intptr_t>(owned.get())))
        return false;
    owned.release();  // the queued message owns it now
    return true;
}

int __win_drop_posted_callbacks()
{
    // is_callback has to be tested first, otherwise the text of a waiting move would be freed too.
    // A message is removed exactly when its payload was freed; one left in the queue would point
    // to freed memory.
    plat::remove_posted([](const plat::posted_message& m) { return is_callback(m.message) && free_payload(m); });
    return 1;
}

void win_drop_posted_records(plat::Window w)
{
    // Messages for w that own nothing stay in the queue, as do those for other windows.
    plat::remove_posted([w](const plat::posted_message& m) { return m.window == w && free_payload(m); });
}

// Returns true when the message was one of these, with its result in answer (0 unless the case
// sets it), and false for any other message.
bool win_private_message(plat::Window w, unsigned m, uintptr_t wparam, intptr_t lparam, intptr_t& answer)
{
    answer = 0;
    switch (m) {
    case wmu::value:
        // Sending 2 with lparam 7 stores 7 and answers 1; a later 3 answers 7. Other values of
        // wparam store nothing and answer 1.
        if (wparam == 2) {
            stored_value = static_cast<int>(lparam);
            answer = 1;
        } else if (wparam == 3) {
            answer = stored_value;
        } else {
            answer = 1;
        }
        return true;
    case wmu::activate_level:
        activate_level(wparam, lparam, false);
        return true;
    case wmu::activate_top:
        activate_level(wparam, lparam, true);
        return true;
    case wmu::activation_done:
        pending_activation = 0;
        return true;
    case wmu::reactivate:
        if (win_services.reset_pressed)
            win_services.reset_pressed(static_cast<int>(wparam));
        __win_post_activate_top(current_level);
        return true;
    case wmu::relayout:
        if (win_services.relayout)
            win_services.relayout(1, static_cast<int>(wparam), static_cast<int>(lparam));
        if (win_grid_scrolls())
            __win_main_scrollbars();
        return true;
    case wmu::set_level_window:
        // The window goes to the level that is current on delivery, which need not be the one
        // current when the message was sent.
        levels[current_level].window = static_cast<plat::Window>(lparam);
        return true;
    case wmu::maximise:
        plat::show_window(levels[0].window, plat::show_maximised);
        return true;
    case wmu::callback_button:
    case wmu::callback_list:
        run_callback(m, wparam, lparam);
        return true;
    case wmu::config:
        run_config();
        return true;
    case wmu::move_main:
        move_main(lparam);
        return true;
    case wmu::list_resize:
        if (list_array_resize)
            list_array_resize(static_cast<int>(wparam), static_cast<int>(lparam));
        return true;
    case wmu::control:
        __win_control_command(w, wparam, lparam, 1);
        return true;
    case wmu::rclick_event:
        __win_raise_event(event_right_click);
        return true;
    case wmu::focus_command: {
        // The user typed into a control: the field editor hears of it.
        plat::Window parent = plat::no_window;
        int id = 0;
        intptr_t control = 0;
        // The three values are filled in by focused; when it reports no control, no command is
        // raised.
        if (win_control_services.focused && win_control_services.focused(&parent, &id, &control))
            __win_control_command(parent, plat::msg::make_wparam(id, 0x998), control, 1);
        return true;
    }
    case wmu::focus_frame:
        if (win_control_services.focus_frame)
            win_control_services.focus_frame(static_cast<intptr_t>(wparam), static_cast<int>(lparam));
        return true;
    case wmu::edit_select:
        edit_select(wparam, lparam);
        return true;
    case wmu::key:
        choose_popup_item(wparam);
        return true;
    case wmu::place_status:
        __win_place_status();
        return true;
    case wmu::centre:
        centre(wparam);
        return true;
    case wmu::wake:
    case wmu::relayout_done:
    case wmu::hook_key:
        return true;
    default:
        return false;
    }
}

} // namespace wolm
