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

// Takes levels off the window stack and closes the gap they leave. __win_close has
// __win_destroy_top_level release what the current level owns; that lowers current_level and calls
// __win_compact_stack, which shifts the levels above down with move_level. __win_close_all_levels
// repeats this down to level 0, and this flag, set meanwhile, keeps each step from posting an
// activation for a level about to go.
int closing_all_levels = 0;

namespace {

// Moves the window stack's entries of level from to level to (to < from)
// and clears the owning entries left behind. What the other parts keep for
// the level (controls, boxes, paint list, cursor state) follows through the
// level observers.
void move_level(int from, int to)
{
    win_level& a = levels[to];
    win_level& b = levels[from];
    a.window = b.window;
    a.kind = b.kind;
    a.window_type = b.window_type;
    a.top = b.top;
    a.left = b.left;
    a.rows = b.rows;
    a.cols = b.cols;
    a.visible_cols = b.visible_cols;
    a.colour = b.colour;
    // The slot owns its context and geometry, so a different one still held there is freed before
    // the pointer is overwritten.
    if (a.dialog && a.dialog != b.dialog && win_dialog_hooks.free_context)
        win_dialog_hooks.free_context(a.dialog);
    a.dialog = b.dialog;
    if (a.dialog && win_dialog_hooks.set_level)
        win_dialog_hooks.set_level(a.dialog, to);
    if (a.geometry != b.geometry)
        delete a.geometry;
    a.geometry = b.geometry;
    std::memcpy(a.edit_text, b.edit_text, sizeof a.edit_text);
    a.list_role = b.list_role;
    a.input_mode = b.input_mode;
    a.input_owner = b.input_owner;
    a.opener = b.opener;
    a.anchor_mode = b.anchor_mode;
    a.anchor_level = b.anchor_level;
    std::memcpy(a.background, b.background, sizeof a.background);
    std::memcpy(a.scroll_buttons, b.scroll_buttons, sizeof a.scroll_buttons);
    a.ready = b.ready;
    a.caption = b.caption;
    a.visible_list_rows = b.visible_list_rows;
    a.runtime_fields = b.runtime_fields;
    // Ownership has passed to a. If b kept the pointers, the next move of a compaction, which
    // writes into b, would free the context and geometry that the level below now uses.
    b.dialog = nullptr;
    b.geometry = nullptr;
    b.window = plat::no_window;
    win_notify_moved(from, to);
}

} // namespace

int __win_compact_stack()
{
    if (deferred_level != 0) {
        // Expects current_level already lowered, so the gap is current_level + 1. After closing
        // level 3 of 4, current is 2 and deferred 4: level 4 moves to 3 and deferred becomes 3.
        // Going upwards, each move fills the slot the previous one emptied.
        for (int i = current_level + 1; i <= deferred_level - 1; ++i)
            move_level(i + 1, i);
        --deferred_level;
        if (current_level == 0) {
            current_level = deferred_level;
            deferred_level = 0;
        }
    }
    __win_load_mask_vars(levels[current_level].dialog);
    key_push_code(key_request_switch_dialog);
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
    // Read now, because win_level_clear resets the entry before the opener is needed at the end.
    const int opener = levels[d].opener;
    __gobj_delete_current(0, 0);

    if (levels[d].is_common_dialog()) {
        // A pseudo-level of a common dialog has no window of its own.
        win_notify_destroyed(d);
        if (levels[d].window != plat::no_window)
            plat::destroy_window(levels[d].window);
        win_level_clear(d);
        --current_level;
        __win_compact_stack();
        return 1;
    }

    // The observers and the controls hook run while current_level still names d and its window
    // still exists; the hook is given no level.
    win_notify_destroyed(d);  // paint list, boxes, pictures, state blocks of the level
    levels[d].ready = 0;
    if (win_dialog_hooks.destroy_controls)
        win_dialog_hooks.destroy_controls();
    --current_level;
    plat::destroy_window(levels[d].window);
    if (levels[d].dialog && win_dialog_hooks.free_context)
        win_dialog_hooks.free_context(levels[d].dialog);
    win_level_clear(d);

    __win_compact_stack();
    if (!closing_all_levels && plat::app_is_active())
        __win_post_activate_level(current_level);
    __key_purge_events();

    const int top = deferred_level ? deferred_level : current_level;
    for (int level = 1; level <= top; ++level) {
        if (levels[level].anchor_mode != 0 && levels[level].anchor_level == d) {
            key_push_code(abort_key);  // the dialogue waiting on the anchored window ends
            break;
        }
    }
    // The opener may lie above the shortened stack; then the current level is activated instead.
    __win_activate_level(opener <= top ? opener : current_level);
    return 1;
}

int __win_close(int)
{
    if (current_level == 0)
        return 0;
    __win_destroy_top_level();
    if (current_level > 0) {
        current_cols = levels[current_level].cols;
        current_rows = levels[current_level].rows;
        win_pos_col = levels[current_level].left;
        win_pos_row = levels[current_level].top;
        current_colour_class = levels[current_level].colour & 0x0F;
    }
    return 1;
}

int __win_close_all_levels()
{
    closing_all_levels = 1;
    for (;;) {
        // Each round starts from the real top, so levels go from the top down and none is left
        // waiting above the current one.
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
        plat::set_focus(levels[0].window);
    return 1;
}

int __win_close_all() { return __win_close_all_levels(); }

} // namespace wolm
