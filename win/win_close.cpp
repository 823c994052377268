// Closing levels, destroying what a level owns, and compacting the stack.
#include "win/win_close.h"

#include <cstring>

#include "plat/pump.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "win/chart_objects.h"
#include "win/win_activate.h"
#include "win/win_hooks.h"
#include "win/win_level.h"
#include "win/win_post.h"

namespace wolm {

int closing_all_levels = 0;

namespace {

// Moves every per-level entry of level from to level to (to < from) and
// clears the owning entries left behind.
void move_level(int from, int to)
{
    win_level_t& s = win_level;
    s.window[to] = s.window[from];
    s.kind[to] = s.kind[from];
    s.window_type[to] = s.window_type[from];
    s.top[to] = s.top[from];
    s.left[to] = s.left[from];
    s.rows[to] = s.rows[from];
    s.cols[to] = s.cols[from];
    s.visible_cols[to] = s.visible_cols[from];
    s.colour[to] = s.colour[from];
    if (s.dialog[to] && s.dialog[to] != s.dialog[from] && win_dialog_hooks.free_context)
        win_dialog_hooks.free_context(s.dialog[to]);
    s.dialog[to] = s.dialog[from];
    if (s.dialog[to] && win_dialog_hooks.set_level)
        win_dialog_hooks.set_level(s.dialog[to], to);
    if (s.geometry[to] != s.geometry[from])
        delete s.geometry[to];
    s.geometry[to] = s.geometry[from];
    std::memcpy(s.edit_text[to], s.edit_text[from], sizeof s.edit_text[to]);
    s.list_role[to] = s.list_role[from];
    s.input_mode[to] = s.input_mode[from];
    s.input_owner[to] = s.input_owner[from];
    s.opener[to] = s.opener[from];
    s.anchor_mode[to] = s.anchor_mode[from];
    s.anchor_level[to] = s.anchor_level[from];
    std::memcpy(s.background[to], s.background[from], sizeof s.background[to]);
    std::memcpy(s.scroll_buttons[to], s.scroll_buttons[from], sizeof s.scroll_buttons[to]);
    s.ready[to] = s.ready[from];
    s.caption[to] = s.caption[from];
    s.visible_list_rows[to] = s.visible_list_rows[from];
    s.runtime_fields[to] = s.runtime_fields[from];
    s.dialog[from] = nullptr;
    s.geometry[from] = nullptr;
    s.window[from] = plat::no_window;
    __win_notify_moved(from, to);
}

} // namespace

int __win_compact_stack()
{
    if (deferred_level != 0) {
        for (int i = current_level + 1; i <= deferred_level - 1; ++i)
            move_level(i + 1, i);
        --deferred_level;
        if (current_level == 0) {
            current_level = deferred_level;
            deferred_level = 0;
        }
    }
    __win_load_mask_vars(win_level.dialog[current_level]);
    __key_push_code(key_request_switch_dialog);
    return 1;
}

int __win_destroy_top_level()
{
    {
        const int keep_row = win_pos_row, keep_col = win_pos_col;
        plat::pump(false);
        win_pos_row = keep_row;
        win_pos_col = keep_col;
    }
    const int d = current_level;
    if (d == 0)
        return 1;
    const int opener = win_level.opener[d];
    __gobj_delete_current(0, 0);

    if (win_level.kind[d] == 1 || win_level.kind[d] == 2) {
        // A pseudo-level of a common dialog has no window of its own.
        __win_notify_destroyed(d);
        if (win_level.window[d] != plat::no_window)
            plat::destroy_window(win_level.window[d]);
        win_level.window[d] = plat::no_window;
        win_level.dialog[d] = nullptr;
        win_level.kind[d] = 0;
        --current_level;
        __win_compact_stack();
        return 1;
    }

    __win_notify_destroyed(d);  // paint list, boxes, pictures, state blocks of the level
    win_level.ready[d] = 0;
    if (win_dialog_hooks.destroy_controls)
        win_dialog_hooks.destroy_controls();
    --current_level;
    plat::destroy_window(win_level.window[d]);
    win_level.window[d] = plat::no_window;
    if (win_level.dialog[d]) {
        if (win_dialog_hooks.free_context)
            win_dialog_hooks.free_context(win_level.dialog[d]);
        win_level.dialog[d] = nullptr;
    }
    for (auto& b : win_level.scroll_buttons[d])
        b = plat::no_window;  // destroyed with their list window
    win_level.input_mode[d] = 0;
    win_level.input_owner[d] = 0;
    win_level.list_role[d] = 0;
    win_level.anchor_mode[d] = 0;

    __win_compact_stack();
    if (!closing_all_levels && plat::app_is_active())
        __win_post_activate_level(current_level);
    __key_purge_events();

    const int top = deferred_level ? deferred_level : current_level;
    for (int level = 1; level <= top; ++level) {
        if (win_level.anchor_mode[level] != 0 && win_level.anchor_level[level] == d) {
            __key_push_code(abort_key);  // the dialogue waiting on the anchored window ends
            break;
        }
    }
    __win_activate_level(opener <= top ? opener : current_level);
    return 1;
}

int __win_close(int)
{
    if (current_level == 0)
        return 0;
    __win_destroy_top_level();
    if (current_level > 0) {
        current_cols = win_level.cols[current_level];
        current_rows = win_level.rows[current_level];
        win_pos_col = win_level.left[current_level];
        win_pos_row = win_level.top[current_level];
        current_colour_class = win_level.colour[current_level] & 0x0F;
    }
    return 1;
}

int __win_close_all_levels()
{
    closing_all_levels = 1;
    for (;;) {
        if (deferred_level > 0) {
            current_level = deferred_level;
            deferred_level = 0;
        }
        if (current_level == 0)
            break;
        __win_close(0);
    }
    closing_all_levels = 0;
    if (plat::app_is_active())
        plat::set_focus(win_level.window[0]);
    return 1;
}

int __win_close_all() { return __win_close_all_levels(); }

} // namespace wolm
