// Menu commands and control notifications.
#include "win/win_control.h"

#include <optional>

#include "plat/control.h"
#include "plat/msg.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/config_settings.h"
#include "runtime/key_wait.h"
#include "win/click_reach.h"
#include "win/field_kind.h"
#include "win/win_ctl_node.h"
#include "win/win_level.h"
#include "win/win_post.h"
#include "win/win_private.h"
#include "win/win_private_msg.h"
#include "win/status_window.h"
#include "win/win_proc_state.h"

namespace wolm {

win_control_service_table win_control_services;

namespace {

constexpr int code_focus = 0x998;
constexpr int code_click = 0x999;

const win_control_service_table& svc() { return win_control_services; }

void focus_current_level()
{
    const plat::Window w = levels[current_level].window;
    if (w != plat::no_window)
        plat::set_focus(w);
}

bool within_depth(const control_ref& c, int reference)
{
    return c.level >= reference - win_click_reach(c.kind);
}

// Arrow buttons of a browse list: identifiers 1196 + 4 x level + k.
int arrow_command(int id, int mode)
{
    static const int keys[4] = {key_up, key_page_up, key_page_down, key_down};
    int k = -1;
    if (id >= 1196 + 4 * current_level && id <= 1199 + 4 * current_level)
        k = id - 1196 - 4 * current_level;
    else if (current_level >= 1 && levels[current_level - 1].list_role == 2 && id >= 1192 + 4 * current_level &&
             id <= 1195 + 4 * current_level)
        k = id - 1192 - 4 * current_level;
    if (k < 0)
        return 1;
    if (mode == 1 && arrow_press_count > 0) {
        --arrow_press_count;  // the press already pushed the key
        return 1;
    }
    key_push_code(keys[k]);
    return 1;
}

// The list event a combo box's notification gives, or 0 for none.
int combo_event(int code)
{
    switch (code) {
    case plat::notify_combo_selchange: return list_event_selection;
    case plat::notify_combo_dblclk: return list_event_double_click;
    case plat::notify_combo_editchange: return list_event_edit_change;
    case plat::notify_combo_dropdown: return list_event_dropped_down;
    case plat::notify_combo_closeup: return list_event_closed_up;
    default: return 0;
    }
}

// Queues the control event of field on level.
int queue_event(int level, int field, bool with_result)
{
    // A control that takes the focus (with_result) while a command of a
    // click waits gets the focus only because the level's window handed it
    // back after the click: the click on a button made from an edit control
    // is kept, not replaced by the edit control's own event.
    if (with_result && key_event_queued())
        return 0;
    if (ctl_event_mode == 0 || field_edit_active || levels[current_level].input_mode == 1) {
        __key_purge_events();
        key_push_code(key_control_code(level, field));
    }
    if (!with_result)
        focus_current_level();
    return 0;
}

int callback_path(int id, int mode)
{
    const int start = ctl_event_mode == 0 ? current_level : current_level - 1;
    control_ref c;
    bool found = false;
    for (int level = start; level >= 0 && !found; --level) {
        control_ref candidate;
        if (!svc().find || !svc().find(id, level, level, true, &candidate))
            continue;
        const bool usable = is_button_class(candidate.kind) || is_input_control(candidate.kind);
        if (usable && within_depth(candidate, current_level)) {
            c = candidate;
            found = true;
        }
    }
    if (!found) {
        focus_current_level();
        return 0;
    }
    if (c.kind == field_kind_check && svc().toggle_check)
        svc().toggle_check(c);
    if (c.kind == field_kind_radio && svc().select_radio)
        svc().select_radio(c);
    if (c.callback && c.argument) {
        const callback_record record{c.callback, list_event_code, edit_event_code, c.level, c.field};
        const bool list_like = is_input_control(c.kind);
        if (list_like && svc().sync_with_variable)
            svc().sync_with_variable(c);
        post_callback(list_like ? wmu::callback_list : wmu::callback_button, c.argument, record);
    }
    if (c.kind == field_kind_check || c.kind == field_kind_radio)
        __win_post_activate_level(current_level);
    return mode == 9 ? 1 : 0;
}

// The key a button with a fixed identifier below the field controls pushes
// (the answer buttons of the program's own dialogs), or -1.
int fixed_button_key(int id)
{
    switch (id) {
    case 1100: return '1';
    case 1101: return '2';
    case 1102: return '3';
    case 1103: return '4';
    case 1104: return abort_key;
    case 1110: return 'J';
    case 1111: return 'N';
    case 1112: return key_up;
    case 1120: return ' ';
    default: return -1;
    }
}

// A command of an identifier below the field controls: key codes 2000-2500
// and the fixed buttons push their key; the rest are a browse list's arrows.
int fixed_id_command(int id, int code, int mode)
{
    if (id >= 2000 && id <= 2500) {
        key_push_code(id);
        return 0;
    }
    if (const int key = fixed_button_key(id); key >= 0) {
        key_push_code(key);
        return 0;
    }
    if (code == code_click)
        return 1;
    return arrow_command(id, mode);
}

// A notification of a field control under way.
struct notification {
    int id = 0;
    int code = 0;
    int mode = 0;
    int reference = 0;     // the level it is measured against (the current one, or below a pseudo-level)
    bool foreign = false;  // no field editor waits for it: the control's call-back runs instead
    control_ref c;         // the control, as the services found it
    bool depth_ok = false; // the control's level lies within its kind's click reach
};

// An edit field took the focus or was clicked: the field editor gets the
// edit event, or the call-back runs.
int edit_focus_or_click(const notification& k)
{
    edit_event_code = k.code == code_focus ? edit_event_focus : edit_event_click;
    if (k.foreign)
        return callback_path(k.id, k.mode);
    key_push_code(k.code == code_focus ? key_request_edit_focus : key_request_edit_click);
    return 1;
}

// A list, combo box or edit field lost the focus: its mark and key hook go,
// the default button follows the current level's fields. true when so.
bool focus_lost(const notification& k)
{
    const control_ref& c = k.c;
    const bool lost = (c.kind == field_kind_list && k.code == plat::notify_list_killfocus) ||
                      (c.kind == field_kind_combo && k.code == plat::notify_combo_killfocus) ||
                      (c.kind == field_kind_edit && k.code == plat::notify_edit_killfocus);
    if (!lost)
        return false;
    if (svc().clear_current)
        svc().clear_current(c);
    if (svc().remove_hook)
        svc().remove_hook(c.kind == field_kind_edit ? (c.multi_line ? 4 : 3)
                                                    : (c.kind == field_kind_combo && c.drop_list ? 2 : 1));
    if (c.level == current_level && levels[current_level].dialog && svc().button_state)
        svc().button_state(c.level);
    return true;
}

// The control took the focus: it becomes the current field's control and
// its kind's key hook goes in (hook_first: the hook before the mark). The
// call-back runs for a foreign notification; else event_kind is the event
// to queue.
std::optional<int> focus_taken(const notification& k, int hook_type, bool hook_first, int event_kind, int& result)
{
    if (hook_first && svc().install_hook)
        svc().install_hook(hook_type, k.c);
    if (svc().mark_current)
        svc().mark_current(k.c);
    if (!hook_first && svc().install_hook)
        svc().install_hook(hook_type, k.c);
    if (k.foreign)
        return callback_path(k.id, k.mode);
    result = event_kind;
    return std::nullopt;
}

// The notifications of each kind: an answer, or none with the event kind
// to queue in result (2 list, 1 combo box, 3 edit field).
std::optional<int> list_notification(const notification& k, int& result)
{
    if (k.code == plat::notify_list_selchange || k.code == plat::notify_list_dblclk || k.code == code_click) {
        list_event_code = k.code == plat::notify_list_selchange ? list_event_selection
                          : k.code == plat::notify_list_dblclk  ? list_event_double_click
                                                                : list_event_click;
        key_push_code(key_request_list_event + list_event_code);
        if (k.foreign)
            return callback_path(k.id, k.mode);
    }
    if (k.code != plat::notify_list_setfocus)
        return 1;
    return focus_taken(k, 1, false, 2, result);
}

std::optional<int> combo_notification(const notification& k, int& result)
{
    const int event = combo_event(k.code);
    if (event != 0) {
        list_event_code = event;
        if (field_edit_active && !k.foreign)
            key_push_code(key_request_list_event + list_event_code);
        if (k.foreign)
            return callback_path(k.id, k.mode);
    }
    if (k.code != plat::notify_combo_setfocus)
        return 1;
    return focus_taken(k, k.c.drop_list ? 2 : 1, true, 1, result);
}

std::optional<int> edit_notification(const notification& k, int& result)
{
    if (svc().filling_list && svc().filling_list())
        return 1;
    if (k.code == plat::notify_edit_change) {
        edit_event_code = edit_event_change;
        if (field_edit_active && !k.foreign)
            key_push_code(key_request_field_changed);
        if (k.foreign)
            return callback_path(k.id, k.mode);
    }
    if (k.code != plat::notify_edit_setfocus)
        return 1;
    return focus_taken(k, k.c.multi_line ? 4 : 3, true, 3, result);
}

// A notification of a control the services found, by its kind: an answer,
// or none with the event kind to queue in result (0 an ordinary command,
// 4 a scroll bar).
std::optional<int> control_notification(const notification& k, int& result)
{
    const control_ref& c = k.c;
    if ((k.code == code_focus || k.code == code_click) && c.kind == field_kind_edit && k.depth_ok)
        return edit_focus_or_click(k);
    // A combo box's list closed up: in the virtual-screen mode the status
    // strip is placed again over what the list covered.
    if (c.kind == field_kind_combo && k.code == plat::notify_combo_closeup && ini_settings.gr_fontheight > 0)
        __win_place_status();
    if (focus_lost(k))
        return 1;
    std::optional<int> answer;
    if (c.kind == field_kind_list && k.depth_ok) {
        answer = list_notification(k, result);
    } else if (c.kind == field_kind_combo && k.depth_ok) {
        answer = combo_notification(k, result);
    } else if (c.kind == field_kind_edit && k.depth_ok) {
        answer = edit_notification(k, result);
    } else if (c.kind == field_kind_scroll && c.level == k.reference) {
        if (svc().mark_current)
            svc().mark_current(c);
        result = 4;
    }
    if (answer)
        return answer;
    if (result == 0 && (k.code == code_focus || k.code == code_click))
        return 1;
    return std::nullopt;
}

// The edit control of the field being edited took the focus again: its
// window became active again, or the program gave the focus back to the
// level's field after the main window had it. The editor is in its field
// already and the notification has marked it; its event, taken after keys
// read meanwhile (a Tab that moved the cursor on), would only take the cursor
// back into the field.
bool focus_given_back(const control_ref& c)
{
    const auto* n = static_cast<const control_node*>(c.node);
    return n && c.kind == field_kind_edit && n->focus == 1 && c.level == current_level && field_edit_active;
}

// Queues the control event of the notification's field. Without a control
// record the identifier itself names level and field.
int queue_control_event(plat::Window w, const notification& k, bool found, bool from_control, int result)
{
    int level = current_level, field = k.id;
    if (found) {
        level = k.c.level;
        field = k.c.field;
    } else if (from_control) {
        level = (k.id - key_control_base) / 512;
        field = (k.id - key_control_base) % 512;
    }
    if (result != 0) {
        // Neither a focus given back to the field being edited nor one the
        // window system gave back with the window's activation is the user's
        // move into the control: its event would take the cursor there from
        // the field it stands in by then.
        if (found && (focus_given_back(k.c) || plat::focus_back_with_activation()))
            return 0;
        return queue_event(level, field, true);
    }
    if (k.foreign)
        return callback_path(k.id, k.mode);
    if (w != levels[current_level].window) {
        focus_current_level();
        return 0;
    }
    return queue_event(level, field, false);
}

} // namespace

int __win_control_command(plat::Window w, uintptr_t wparam, intptr_t lparam, int mode)
{
    if (!main_ready)
        return 0;
    notification k;
    k.id = plat::msg::low_word(wparam);
    k.code = plat::msg::high_word(wparam);
    k.mode = mode;
    k.reference = current_level;
    if (k.reference > 0 && levels[k.reference].window == plat::no_window)
        --k.reference;
    const int input = levels[k.reference].input_mode;
    k.foreign = (ctl_event_mode == 0 && !field_edit_active && input != 1) ||
                (w != levels[k.reference].window && (field_edit_active || input == 1));
    if (mode == 2)
        return arrow_command(k.id, mode);
    if (mode == 9)
        return callback_path(k.id, mode);
    if (k.id < key_control_base)
        return fixed_id_command(k.id, k.code, mode);

    const bool found = lparam != 0 && svc().find && svc().find(k.id, 0, k.reference, false, &k.c);
    int result = 0;
    if (found) {
        k.depth_ok = within_depth(k.c, k.reference);
        if (const std::optional<int> answer = control_notification(k, result))
            return *answer;
    }
    return queue_control_event(w, k, found, lparam != 0, result);
}

} // namespace wolm
