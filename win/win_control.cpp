// Menu commands and control notifications.
#include "win/field_kind.h"
#include "win/win_control.h"

#include "plat/control.h"
#include "plat/msg.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/config_settings.h"
#include "runtime/key_wait.h"
#include "win/click_reach.h"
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

} // namespace

int __win_control_command(plat::Window w, uintptr_t wparam, intptr_t lparam, int mode)
{
    if (!main_ready)
        return 0;
    const int id = plat::msg::low_word(wparam);
    const int code = plat::msg::high_word(wparam);
    int reference = current_level;
    if (reference > 0 && levels[reference].window == plat::no_window)
        --reference;
    const int input = levels[reference].input_mode;
    const bool foreign = (ctl_event_mode == 0 && !field_edit_active && input != 1) ||
                         (w != levels[reference].window && (field_edit_active || input == 1));
    if (mode == 2)
        return arrow_command(id, mode);
    if (mode == 9)
        return callback_path(id, mode);

    if (id < key_control_base) {
        if (id >= 2000 && id <= 2500) {
            key_push_code(id);
            return 0;
        }
        switch (id) {
        case 1100: key_push_code('1'); return 0;
        case 1101: key_push_code('2'); return 0;
        case 1102: key_push_code('3'); return 0;
        case 1103: key_push_code('4'); return 0;
        case 1104: key_push_code(abort_key); return 0;
        case 1110: key_push_code('J'); return 0;
        case 1111: key_push_code('N'); return 0;
        case 1112: key_push_code(key_up); return 0;
        case 1120: key_push_code(' '); return 0;
        default:
            if (code == code_click)
                return 1;
            return arrow_command(id, mode);
        }
    }

    control_ref c;
    const bool found = lparam != 0 && svc().find && svc().find(id, 0, reference, false, &c);
    int result = 0;
    if (found) {
        const bool depth_ok = within_depth(c, reference);
        if ((code == code_focus || code == code_click) && c.kind == field_kind_edit && depth_ok) {
            edit_event_code = code == code_focus ? edit_event_focus : edit_event_click;
            if (foreign)
                return callback_path(id, mode);
            key_push_code(code == code_focus ? key_request_edit_focus : key_request_edit_click);
            return 1;
        }
        // A combo box's list closed up: in the virtual-screen mode the
        // status strip is placed again over what the list covered.
        if (c.kind == field_kind_combo && code == plat::notify_combo_closeup && ini_settings.gr_fontheight > 0)
            __win_place_status();
        const bool lost = (c.kind == field_kind_list && code == plat::notify_list_killfocus) ||
                          (c.kind == field_kind_combo && code == plat::notify_combo_killfocus) ||
                          (c.kind == field_kind_edit && code == plat::notify_edit_killfocus);
        if (lost) {
            if (svc().clear_current)
                svc().clear_current(c);
            if (svc().remove_hook)
                svc().remove_hook(c.kind == field_kind_edit ? (c.multi_line ? 4 : 3)
                                                            : (c.kind == field_kind_combo && c.drop_list ? 2 : 1));
            if (c.level == current_level && levels[current_level].dialog && svc().button_state)
                svc().button_state(c.level);
            return 1;
        }
        if (c.kind == field_kind_list && depth_ok) {
            if (code == plat::notify_list_selchange || code == plat::notify_list_dblclk || code == code_click) {
                list_event_code = code == plat::notify_list_selchange ? list_event_selection
                                  : code == plat::notify_list_dblclk  ? list_event_double_click
                                                                      : list_event_click;
                key_push_code(key_request_list_event + list_event_code);
                if (foreign)
                    return callback_path(id, mode);
            }
            if (code != plat::notify_list_setfocus)
                return 1;
            if (svc().mark_current)
                svc().mark_current(c);
            if (svc().install_hook)
                svc().install_hook(1, c);
            if (foreign)
                return callback_path(id, mode);
            result = 2;
        } else if (c.kind == field_kind_combo && depth_ok) {
            const int event = combo_event(code);
            if (event != 0) {
                list_event_code = event;
                if (field_edit_active && !foreign)
                    key_push_code(key_request_list_event + list_event_code);
                if (foreign)
                    return callback_path(id, mode);
            }
            if (code != plat::notify_combo_setfocus)
                return 1;
            if (svc().install_hook)
                svc().install_hook(c.drop_list ? 2 : 1, c);
            if (svc().mark_current)
                svc().mark_current(c);
            if (foreign)
                return callback_path(id, mode);
            result = 1;
        } else if (c.kind == field_kind_edit && depth_ok) {
            if (svc().filling_list && svc().filling_list())
                return 1;
            if (code == plat::notify_edit_change) {
                edit_event_code = edit_event_change;
                if (field_edit_active && !foreign)
                    key_push_code(key_request_field_changed);
                if (foreign)
                    return callback_path(id, mode);
            }
            if (code != plat::notify_edit_setfocus)
                return 1;
            if (svc().install_hook)
                svc().install_hook(c.multi_line ? 4 : 3, c);
            if (svc().mark_current)
                svc().mark_current(c);
            if (foreign)
                return callback_path(id, mode);
            result = 3;
        } else if (c.kind == field_kind_scroll && c.level == reference) {
            if (svc().mark_current)
                svc().mark_current(c);
            result = 4;
        }
        if (result == 0 && (code == code_focus || code == code_click))
            return 1;
    }

    // Without a control record the identifier itself names level and field.
    int level = current_level, field = id;
    if (found) {
        level = c.level;
        field = c.field;
    } else if (lparam != 0) {
        level = (id - key_control_base) / 512;
        field = (id - key_control_base) % 512;
    }
    if (result != 0)
        return queue_event(level, field, true);
    if (foreign)
        return callback_path(id, mode);
    if (w != levels[current_level].window) {
        focus_current_level();
        return 0;
    }
    return queue_event(level, field, false);
}

} // namespace wolm
