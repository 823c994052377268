// Activation of a level by its window, returning to the top, lowering.
#include "win/win_activate.h"

#include "plat/pump.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "win/win_hooks.h"
#include "win/win_level.h"
#include "win/win_post.h"

namespace wolm {
namespace {

bool selectable(int level) { return win_level.dialog[level] != nullptr || win_level.list_role[level] != 0; }

void take_level_values(int level)
{
    win_pos_col = win_level.left[level];
    win_pos_row = win_level.top[level];
    current_colour_class = win_level.colour[level] & 0x0F;
    current_rows = win_level.rows[level];
    current_cols = win_level.cols[level];
}

bool main_active() { return plat::app_is_active(); }

// Barrier of an activation: from the top T down, past levels that run an
// input loop, tile-menu levels, and (while the current level is not
// anchored) levels without dialogue or list that are not current.
int barrier_level(int top)
{
    int b = top;
    while (b > 0) {
        const bool loop = win_level.input_mode[b] != 0;
        const bool tile = win_level.anchor_mode[b] == 2;
        const bool bare = !selectable(b) && b != current_level && win_level.anchor_mode[current_level] == 0;
        if (!(loop || tile || bare))
            break;
        --b;
    }
    return b;
}

// The target level for a match on level j, or -1.
int target_for(int j, int barrier, int mode, plat::Window w)
{
    int x = -1;
    if (win_level.input_mode[j] > 0 || j == barrier) {
        x = j;
    } else if (win_level.input_owner[j] != 0) {
        for (int k = deferred_level; k >= 0; --k) {
            if (win_level.input_owner[k] == win_level.input_owner[j]) {
                x = k;
                break;
            }
        }
        plat::activate_window(w);
    }
    if (x > 0) {
        const int top = __win_top_level();
        for (int k = 1; k < top; ++k) {
            if (win_level.anchor_mode[k] != 0 && win_level.anchor_level[k] == x && win_level.anchor_mode[k + 1] != 0 &&
                win_level.input_mode[k + 1] == 0) {
                x = k;
                break;
            }
        }
    }
    if (x < 0) {
        if (mode == 1)
            x = barrier;
        else if (win_level.input_mode[j] == 0 && win_level.input_mode[current_level] != 0)
            x = barrier;
    }
    return x;
}

} // namespace

int __win_load_mask_vars(mask_dialog* context)
{
    if (context && win_dialog_hooks.load_vars)
        win_dialog_hooks.load_vars(context);
    return 1;
}

int __win_activate(plat::Window w, int mode)
{
    const int cur = current_level;
    if (w == win_level.window[cur])
        return 1;
    if (cur >= 1 && w == win_level.window[cur - 1] && win_level.list_role[cur - 1] == 2 && win_level.list_role[cur] == 1)
        return 1;
    if (!plat::is_enabled(w))
        return 0;
    const int top = deferred_level ? deferred_level : current_level;
    if (win_level.kind[top] == 3)
        return 1;
    const int barrier = barrier_level(top);
    const int saved_deferred = deferred_level;
    if (deferred_level == 0)
        deferred_level = current_level;

    for (int j = 0; j <= deferred_level; ++j) {
        const bool own = w == win_level.window[j] && win_level.list_role[j] != 2;
        const bool via_frame = j >= 1 && w == win_level.window[j - 1] && win_level.list_role[j - 1] == 2 &&
                               win_level.list_role[j] == 1;
        if (!own && !via_frame)
            continue;
        int x = target_for(j, barrier, mode, w);
        if (x < 0 || !selectable(x))
            continue;
        if (win_level.anchor_mode[x] == 2)
            x = x + 1;
        current_level = x;
        if (x == deferred_level)
            deferred_level = 0;
        take_level_values(x);
        if (main_active()) {
            const int input = win_level.input_mode[x];
            if (input == 4 || input == 5) {
                if (window_activation)
                    __win_post_activate_level(x);
            } else {
                if (win_dialog_hooks.remove_kbhook)
                    win_dialog_hooks.remove_kbhook(5);
                if (input == 1 && win_dialog_hooks.clear_exit_flag)
                    win_dialog_hooks.clear_exit_flag();
                if (window_activation)
                    plat::set_focus(win_level.window[x]);
                if (win_level.dialog[x] && win_dialog_hooks.set_key_texts)
                    win_dialog_hooks.set_key_texts(win_level.dialog[x]);
            }
        }
        __win_load_mask_vars(win_level.dialog[x]);
        __key_push_code(key_request_switch_dialog);
        return 1;
    }
    deferred_level = saved_deferred;
    return 0;
}

int __win_activate_level(int level)
{
    plat::pump(false);
    if (level < 0 || level >= win_level_slots)
        return 1;
    __win_activate(win_level.window[level], 1);
    return 1;
}

int __win_select_level()
{
    if (deferred_level == 0)
        return 1;
    current_level = deferred_level;
    deferred_level = 0;
    take_level_values(current_level);
    for (int level = current_level; level >= 0; --level) {
        if (mask_dialog* d = win_level.dialog[level]) {
            if (win_dialog_hooks.install_tables)
                win_dialog_hooks.install_tables(d);
            __win_load_mask_vars(d);
            break;
        }
    }
    plat::enable_window(win_level.window[current_level], true);
    plat::pump(false);
    if (main_active())
        __win_post_activate_level(current_level);
    return 1;
}

int __win_lower_level(int n)
{
    if (current_level == 0)
        return 0;
    if (deferred_level == 0)
        deferred_level = current_level;
    if (n != 0 && n < current_level) {
        current_level -= n;
        take_level_values(current_level);
    } else {
        current_level = 0;
    }
    if (mask_dialog* d = win_level.dialog[current_level]) {
        if (win_dialog_hooks.install_tables)
            win_dialog_hooks.install_tables(d);
        __win_load_mask_vars(d);
    }
    if (window_activation && main_active())
        __win_post_activate_level(current_level);
    __key_push_code(key_request_switch_dialog);
    const int top = deferred_level;
    if (win_level.input_mode[top] == 0 && !win_level.dialog[top] && win_level.list_role[top] == 0 &&
        win_level.anchor_mode[top] == 0)
        plat::enable_window(win_level.window[top], false);
    return 1;
}

} // namespace wolm
