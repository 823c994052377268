// Activation of a level by its window, returning to the top, lowering.
#include "win/win_activate.h"

#include "plat/pump.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "win/field_kind.h"
#include "win/win_ctl_node.h"
#include "win/win_hooks.h"
#include "win/win_level.h"
#include "win/win_post.h"

namespace wolm {
namespace {

// Moves the current level up and down the window stack without closing a level. While a lower
// level is current, deferred_level remembers the top; 0 means the current level is itself the top.
// __win_activate matches a window to a level, lets barrier_level and target_for choose the target
// and then switches; __win_lower_level and __win_select_level go down and back up. The globals
// that describe the current level, and the dialogue's variables, have to follow such a switch
// through take_level_values and __win_load_mask_vars.
bool selectable(int level) { return levels[level].dialog != nullptr || levels[level].list_role != 0; }

void take_level_values(int level)
{
    win_pos_col = levels[level].left;
    win_pos_row = levels[level].top;
    current_colour_class = levels[level].colour & 0x0F;
    current_rows = levels[level].rows;
    current_cols = levels[level].cols;
}

bool main_active() { return plat::app_is_active(); }

// Barrier of an activation: from the top T down, past levels that run an
// input loop, tile-menu levels, and (while the current level is not
// anchored) levels without dialogue or list that are not current.
int barrier_level(int top)
{
    // With top 3 running an input loop and level 2 holding a dialogue, with no loop and
    // anchor_mode 0, b goes from 3 to 2 and stops. Level 0 ends the walk whatever it holds.
    int b = top;
    while (b > 0) {
        const bool loop = levels[b].input_mode != 0;
        const bool tile = levels[b].anchor_mode == 2;
        const bool bare = !selectable(b) && b != current_level && levels[current_level].anchor_mode == 0;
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
    if (levels[j].input_mode > 0 || j == barrier) {
        x = j;
    } else if (levels[j].input_owner != 0) {
        // The search runs downwards, so the highest level with the same owner wins. It relies on
        // __win_activate having set deferred_level to the top before the call.
        for (int k = deferred_level; k >= 0; --k) {
            if (levels[k].input_owner == levels[j].input_owner) {
                x = k;
                break;
            }
        }
        plat::activate_window(w);
    }
    if (x > 0) {
        const int top = win_top_level();
        // A level anchored to x takes its place when the level right above it is anchored too and
        // runs no input loop. The loop ends before top because it reads k + 1.
        for (int k = 1; k < top; ++k) {
            if (levels[k].anchor_mode != 0 && levels[k].anchor_level == x && levels[k + 1].anchor_mode != 0 &&
                levels[k + 1].input_mode == 0) {
                x = k;
                break;
            }
        }
    }
    if (x < 0) {
        if (mode == 1)
            x = barrier;
        else if (levels[j].input_mode == 0 && levels[current_level].input_mode != 0)
            x = barrier;
    }
    return x;
}

} // namespace

plat::Window win_keys_window(int level)
{
    if (level < 0 || level >= win_level_slots)
        return plat::no_window;
    for (const control_node* n = levels[level].control_list; n; n = n->next) {
        const bool takes_keys = is_input_control(n->kind) || n->kind == field_kind_scroll;
        if (n->focus && takes_keys && n->window != plat::no_window)
            return n->editable ? n->edit_window : n->window;
    }
    return levels[level].window;
}

int __win_load_mask_vars(mask_dialog* context)
{
    if (context && win_dialog_hooks.load_vars)
        win_dialog_hooks.load_vars(context);
    return 1;
}

int __win_activate(plat::Window w, int mode)
{
    const int cur = current_level;
    if (w == levels[cur].window)
        return 1;
    if (cur >= 1 && w == levels[cur - 1].window && levels[cur - 1].list_role == 2 && levels[cur].list_role == 1)
        return 1;
    if (!plat::is_enabled(w))
        return 0;
    const int top = deferred_level ? deferred_level : current_level;
    if (levels[top].kind == level_kind::preview)
        return 1;
    const int barrier = barrier_level(top);
    const int saved_deferred = deferred_level;
    if (deferred_level == 0)
        deferred_level = current_level;

    for (int j = 0; j <= deferred_level; ++j) {
        // A list's frame (role 2) does not match as its own level; its window counts for the list
        // (role 1) right above it. With the frame on level 2 the match comes at j = 3.
        const bool own = w == levels[j].window && levels[j].list_role != 2;
        const bool via_frame = j >= 1 && w == levels[j - 1].window && levels[j - 1].list_role == 2 &&
                               levels[j].list_role == 1;
        if (!own && !via_frame)
            continue;
        int x = target_for(j, barrier, mode, w);
        if (x < 0 || !selectable(x))
            continue;
        if (levels[x].anchor_mode == 2)
            x = x + 1;
        current_level = x;
        if (x == deferred_level)
            deferred_level = 0;
        take_level_values(x);
        if (main_active()) {
            const int input = levels[x].input_mode;
            if (input == 4 || input == 5) {
                if (window_activation)
                    __win_post_activate_level(x);
            } else {
                if (win_dialog_hooks.remove_kbhook)
                    win_dialog_hooks.remove_kbhook(5);
                if (input == 1 && win_dialog_hooks.clear_exit_flag)
                    win_dialog_hooks.clear_exit_flag();
                if (window_activation)
                    plat::set_focus(win_keys_window(x));
                if (levels[x].dialog && win_dialog_hooks.set_key_texts)
                    win_dialog_hooks.set_key_texts(levels[x].dialog);
            }
        }
        __win_load_mask_vars(levels[x].dialog);
        key_push_code(key_request_switch_dialog);
        return 1;
    }
    // The search had set deferred_level to the top; left that way, it would say that a lower level
    // is current.
    deferred_level = saved_deferred;
    return 0;
}

int __win_activate_level(int level)
{
    // Handlers run here may change the stack, so the level's window is read only afterwards.
    plat::pump(false);
    if (level < 0 || level >= win_level_slots)
        return 1;
    __win_activate(levels[level].window, 1);
    return 1;
}

int __win_select_level()
{
    if (deferred_level == 0)
        return 1;
    current_level = deferred_level;
    deferred_level = 0;
    take_level_values(current_level);
    // A top level without a dialogue works with the nearest one below: if level 3 has none and
    // level 2 has one, level 2's tables and variables are loaded.
    for (int level = current_level; level >= 0; --level) {
        if (mask_dialog* d = levels[level].dialog) {
            if (win_dialog_hooks.install_tables)
                win_dialog_hooks.install_tables(d);
            __win_load_mask_vars(d);
            break;
        }
    }
    // Takes back the disabling done by __win_lower_level, before the activation is posted: a
    // disabled window cannot take the user's input.
    plat::enable_window(levels[current_level].window, true);
    plat::pump(false);
    if (main_active())
        __win_post_activate_level(current_level);
    return 1;
}

int __win_lower_level(int n)
{
    if (current_level == 0)
        return 0;
    // Lowering twice keeps the first top: from level 5 by 2 gives current 3 and deferred 5, then
    // by 1 gives current 2 with deferred still 5.
    if (deferred_level == 0)
        deferred_level = current_level;
    if (n != 0 && n < current_level) {
        current_level -= n;
        take_level_values(current_level);
    } else {
        current_level = 0;
    }
    if (mask_dialog* d = levels[current_level].dialog) {
        if (win_dialog_hooks.install_tables)
            win_dialog_hooks.install_tables(d);
        __win_load_mask_vars(d);
    }
    if (window_activation && main_active())
        __win_post_activate_level(current_level);
    key_push_code(key_request_switch_dialog);
    const int top = deferred_level;
    if (levels[top].input_mode == 0 && !levels[top].dialog && levels[top].list_role == 0 &&
        levels[top].anchor_mode == 0)
        plat::enable_window(levels[top].window, false);
    return 1;
}

} // namespace wolm
