// Decoding, dispatch and the key statements that wait or poll.
#include "runtime/key_wait.h"

#include "plat/key_state.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "runtime/channel_handles.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/way_out_later.h"

namespace wolm {

// Turns queued entries into the key codes and key strings the program reads. __key_pop does one
// step: it takes a kept page switch or the next code, pumping once when the queue is empty, and
// normally passes the code to __key_dispatch, where the menu, a mask dialogue or a list may use it
// up. __key_get repeats that step until a code comes back, and the polling and string readers
// build on these two. Layers above are reached through key_hooks, whose members are tested for
// null before use.
key_hook_table key_hooks;
int menu_key = key_f10;
int menu_key_pass = 1;
int app_active = 0;
int abort_key = key_home;
int key_redraw_kept = 0;
int key_waiting = 0;

namespace {

// Slot keys: F1..F10, F11, F12, Shift+F1..Shift+F10, Shift+F11, Shift+F12.
int slot_key_of(int slot)
{
    if (slot >= 1 && slot <= 10) return key_f1 + slot - 1;
    if (slot == 11) return key_f11;
    if (slot == 12) return key_f12;
    if (slot >= 13 && slot <= 22) return key_shift_f1 + slot - 13;
    if (slot == 23) return key_shift_f11;
    if (slot == 24) return key_shift_f12;
    return 0;
}

bool is_slot_key(int code)
{
    for (int slot = 1; slot <= 24; ++slot)
        if (slot_key_of(slot) == code)
            return true;
    return false;
}

bool queue_empty() { return key_queued() == 0; }

bool kept_redraw_ready() { return key_redraw_kept && key_hooks.redraw_ready && key_hooks.redraw_ready(); }

// The page switch taken from the queue (or kept before): cursor to row 1,
// column 1, then the tile control decides.
void take_redraw()
{
    if (key_hooks.locate_home)
        key_hooks.locate_home();
    if (!key_hooks.redraw)
        return;
    const int answer = key_hooks.redraw();
    // The exception skips the rest of __key_pop and its callers, up to the page loop.
    if (answer == redraw_switch)
        throw page_switch{};
    if (answer == redraw_later)
        key_redraw_kept = 1;
}

} // namespace

int key_slot_key(int slot) { return slot_key_of(slot); }

int __key_dispatch(int k)
{
    if (k == 0)
        return 0;
    const key_hook_table& h = key_hooks;
    // The menu gets the key before the level does, but not while event_running is set, so a
    // running permission event cannot start another menu selection.
    if (h.menu_active && h.menu_active() && h.menu_key_test && h.menu_select && event_running == 0 &&
        h.menu_key_test(k)) {
        if (h.hide_caret)
            h.hide_caret();
        const int r = h.menu_select(k);
        if (r == key_consumed)
            return key_consumed;
        // Any answer other than 0 and 998 is turned into 999. After 0 the key is used up: a
        // running dialogue gets 998, otherwise the next key is waited for here.
        if (r != 0)
            return key_consumed_end;
        if (h.dialog_running && h.dialog_running())
            return key_consumed;
        return __key_get();
    }
    const int mode = h.level_input_mode ? h.level_input_mode() : 0;
    // Without a registered dialogue, a level in mode 1 or -1 gets no nested input and the key is
    // returned unchanged.
    if ((mode == 1 || mode == -1) && h.level_has_dialog && h.level_has_dialog() && h.nested_input) {
        h.nested_input(k);
        return key_to_nested_input;
    }
    if (mode == 4 && h.db_list_event) {
        h.db_list_event(k);
        // 0 makes __key_get go on waiting, since the list has already handled the key.
        return 0;
    }
    if (mode == 5 && h.array_list_event) {
        h.array_list_event(k);
        return 0;
    }
    return k;
}

int __key_pop()
{
    if (kept_redraw_ready()) {
        // Cleared before the call, because take_redraw may set it again or leave by throwing.
        key_redraw_kept = 0;
        take_redraw();
    }
    if (queue_empty())
        plat::pump(false);
    bool from_priority = false;
    int code = key_take(from_priority);
    if (code == 0)
        return 0;
    // For example, 1159 is read as 1059, which is F1.
    if (code > 100 && is_slot_key(code - 100))
        code -= 100;
    // Only a 5004 from the main buffer switches the page; one from the priority buffer goes on to
    // dispatch.
    if (!from_priority && code == key_request_redraw) {
        take_redraw();
        return 0;
    }
    if (menu_key_pass == 1 && code == menu_key && from_priority)
        return code;
    return __key_dispatch(code);
}

int __key_get()
{
    for (;;) {
        if (key_hooks.reset_cursor)
            key_hooks.reset_cursor(1);
        // The user may look at or use every file written so far.
        ch_flush_all();
        if (queue_empty())
            way_out_resume();
        // A kept switch has no entry in the queue, so it needs its own test here, or the loop
        // would go on pumping although __key_pop could take it.
        while (queue_empty() && !kept_redraw_ready()) {
            key_waiting = 1;
            // key_waiting is 1 only around this pump, so the pump in __key_pop does not count as
            // waiting.
            plat::pump(true);
            key_waiting = 0;
        }
        const int code = __key_pop();
        if (code != 0)
            return code;
    }
}

int __key_poll()
{
    for (;;) {
        const int code = __key_pop();
        if (code != key_click)
            return code;
    }
}

str_obj* __key_inkey()
{
    for (;;) {
        const int code = __key_pop();
        if (code == 0)
            return __str_temp("");
        // Dispatch results 998 and 999 and internal requests are not keys for the caller, so the
        // next entry is tried.
        if (code == key_consumed || code == key_consumed_end || code >= key_request_base)
            continue;
        if (key_hooks.focus_on_level && !key_hooks.focus_on_level(false)) {
            if (key_hooks.reactivate_level)
                key_hooks.reactivate_level();
            continue;
        }
        char s[2];
        int n = 1;
        if (code >= 1000) {
            s[0] = '\xFF';
            // Same byte as code - 1000, because 1024 is 0 modulo 256: F1 gives 1059 + 24 = 1083,
            // and 1083 - 1024 = 59.
            s[1] = static_cast<char>((code + 24) & 0xFF);
            n = 2;
        } else if (code == key_click) {
            s[0] = '\xFF';
            s[1] = '\xFF';
            n = 2;
        } else {
            s[0] = static_cast<char>(code & 0xFF);
        }
        return str_temp_n(s, n);
    }
}

str_obj* __key_get_string()
{
    static char buffer[8];
    static str_obj result{0, 7, buffer};
    for (;;) {
        const int code = __key_get();
        if (code == key_to_nested_input || code == key_consumed || code == key_consumed_end ||
            code >= key_request_base)
            continue;
        if (code == key_double_click) {
            event_call(event_double_click);
            continue;
        }
        const bool focus_ok = !key_hooks.focus_on_level || key_hooks.focus_on_level(true);
        // A key that arrives without the focus is dropped only while the program is active; in the
        // background it is still returned.
        if (!focus_ok && app_active != 0) {
            if (key_hooks.reactivate_level)
                key_hooks.reactivate_level();
            continue;
        }
        if (key_hooks.reset_cursor)
            key_hooks.reset_cursor(0);
        if (code == key_click || code == key_list_right_click) {
            buffer[0] = '\xFF';
            // -1 becomes 0xFF and -3 becomes 0xFD, the second bytes that key_take decodes back to
            // these codes.
            buffer[1] = static_cast<char>(256 + code);
            result.len = 2;
        } else if (code >= 1000) {
            buffer[0] = '\xFF';
            buffer[1] = static_cast<char>((code - 1000) & 0xFF);
            result.len = 2;
        } else {
            buffer[0] = static_cast<char>(code & 0xFF);
            result.len = 1;
        }
        buffer[result.len] = '\0';
        return &result;
    }
}

int __key_mouse_buttons()
{
    plat::pump(false);
    const unsigned b = plat::mouse_buttons();
    if (b & plat::msg::mk_lbutton)
        return 1;
    if (b & plat::msg::mk_rbutton)
        return 2;
    return 0;
}

int __key_shift_state()
{
    const unsigned m = plat::key_modifiers();
    // Shift and Alt held together give 1 + 4 = 5.
    return ((m & plat::mod_shift) ? 1 : 0) + ((m & plat::mod_control) ? 2 : 0) + ((m & plat::mod_alt) ? 4 : 0);
}

int __key_menu_permission()
{
    // This hook is asked first, and its refusal means event 135 is not run at all.
    if (before_leaving_masks && !before_leaving_masks()) {
        key_push_code(key_request_refused);
        return key_consumed;
    }
    if (!event_is_set(event_menu_permission))
        return 1;
    event_running = 1;
    // Preset to yes, so a handler that leaves no answer permits the command.
    event_result = 1.0;
    event_call(event_menu_permission);
    event_running = 0;
    if (event_result != 0.0)
        return 1;
    // The request goes to the main buffer, so keys waiting in the priority buffer are read before
    // it.
    key_push_code(key_request_refused);
    event_cancel = 0;
    return key_consumed;
}

} // namespace wolm
