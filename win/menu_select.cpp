// Running a menu selection and abandoning a running action.
#include "win/menu_select.h"

#include <string>

#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_wait.h"
#include "runtime/key_queue.h"
#include "runtime/str_obj.h"
#include "runtime/way_out_later.h"
#include "win/menu_build.h"
#include "win/menu_keys.h"
#include "win/menu_run.h"
#include "win/menu_tree.h"
#include "win/win_activate.h"
#include "win/win_close.h"
#include "win/win_hooks.h"
#include "win/win_level.h"

namespace wolm {

str_obj menu_choice;
menu_selection_t menu_selection;
menu_hook_table menu_hooks;

namespace {

menu_selection_t& sel = menu_selection;

int command_of_key(int k)
{
    if (k >= menu_command_base && k < menu_command_base + 400)
        return k - menu_command_base;
    return menu_accelerator_id(0, k);
}

void set_choice(const menu_item& item)
{
    char text[menu_caption_max + 1];
    menu_choice_text(item.caption, text);
    __str_assign(&menu_choice, __str_temp(text));
}

// The item of key k with its caption published, then the permission event
// 135. true when the selection may run; on refusal menu_choice is as before.
bool permitted(int k, int& id)
{
    if (key_hooks.locate_home)
        key_hooks.locate_home();
    id = command_of_key(k);
    const menu_item* item = menu_find_id(0, id);
    if (!item || !item->callback)
        return false;
    const std::string before = menu_choice.data ? std::string(menu_choice.data, menu_choice.len) : std::string();
    set_choice(*item);
    const bool yes = __key_menu_permission() == 1;
    if (!yes) {
        __str_assign(&menu_choice, str_temp_n(before.data(), static_cast<int32_t>(before.size())));
        way_out_again([k] { key_push_code(k); });
    }
    return yes;
}

// Starts the action of the stored key.
void start_action()
{
    sel.action_running = 1;
    menu_remember_ids(0);
    const menu_item* item = menu_find_id(0, command_of_key(sel.last_key));
    if (!item || !item->callback)
        return;
    set_choice(*item);
    if (menu_hooks.mouse_cursor_reset)
        menu_hooks.mouse_cursor_reset();
    if (menu_hooks.message_dialog_tidy)
        menu_hooks.message_dialog_tidy();
    item->callback(item->argument);
}

void restore_pool_mark()
{
    temp_pool.routine_mark = sel.saved_routine_mark;
    temp_pool.pool_index = sel.saved_routine_mark;
}

// At the resume point: the level-0 dialogue registered again, the caret of
// an edit field recreated.
void after_unwind()
{
    restore_pool_mark();
    sel.nesting = 1;
    // The key wait hands keys to the menu only while no application event
    // runs, so none ran here; an event left by the unwinding (the
    // permission question of an outer selection) is over.
    event_running = 0;
    levels[0].dialog = sel.saved_dialog;
    if (sel.saved_dialog) {
        if (win_dialog_hooks.install_tables)
            win_dialog_hooks.install_tables(sel.saved_dialog);
        __win_load_mask_vars(sel.saved_dialog);
    }
    if (menu_hooks.caret_recreate)
        menu_hooks.caret_recreate();
}

// After the action: the key bar in its menu layout, the bar reopened at the
// item just run, the screen back to the default colours and cleared.
void finish_selection()
{
    if (menu_hooks.keybar_menu_layout)
        menu_hooks.keybar_menu_layout();
    int path[menu_max_depth + 1];
    menu_path_by_id(0, sel.current_id, path);
    __menu_navigate_keys(path);
    sel.action_running = 0;
    if (menu_hooks.screen_reset)
        menu_hooks.screen_reset();
    --sel.nesting;
}

// The outermost handler: the one place where menu_abandon is caught.
int outermost_select(int k)
{
    sel.nesting = 1;
    enum { ask, run, done } step = ask;
    while (step != done) {
        try {
            if (step == ask) {
                int id = 0;
                if (!permitted(k, id)) {
                    sel.nesting = 0;
                    return key_consumed;
                }
                sel.last_key = k;
                sel.current_id = id;
                step = run;
            }
            start_action();
            step = done;
        } catch (const menu_abandon& a) {
            after_unwind();
            if (a.restart) {
                if (menu_hooks.preview_cleanup)
                    menu_hooks.preview_cleanup();
                step = run;
            } else {
                step = done;
            }
        }
    }
    finish_selection();
    return 1;
}

// A selection arriving while another is being handled (nesting >= 1).
int nested_select(int k)
{
    ++sel.nesting;
    int id = 0;
    if (!permitted(k, id)) {
        --sel.nesting;
        return key_consumed;
    }
    sel.last_key = k;
    sel.current_id = id;
    if (sel.action_running) {
        menu_abandon_cleanup();
        throw menu_abandon{true};
    }
    // Chosen inside the permission event of the outer selection: run it
    // here, then leave the outer handler's stack as when abandoning.
    start_action();
    menu_abandon_cleanup();
    throw menu_abandon{false};
}

} // namespace

void menu_abandon_cleanup()
{
    if (menu_hooks.tile_cleanup)
        menu_hooks.tile_cleanup();
    __win_select_level();
    __win_close_all_levels();
    if (levels[0].dialog != sel.saved_dialog) {
        if (levels[0].dialog && win_dialog_hooks.free_context)
            win_dialog_hooks.free_context(levels[0].dialog);
        levels[0].dialog = sel.saved_dialog;
    }
    if (menu_hooks.lists_reset)
        menu_hooks.lists_reset();
    if (win_dialog_hooks.remove_kbhook)
        win_dialog_hooks.remove_kbhook(0);
    if (menu_hooks.runtime_masks_reset)
        menu_hooks.runtime_masks_reset();
    if (sel.current_mask_var)
        *sel.current_mask_var = sel.saved_current_mask;
    if (sel.second_var)
        *sel.second_var = sel.saved_second;
    sel.nesting = 1;
    restore_pool_mark();
}

int __menu_select(int k)
{
    if (sel.nesting > 0)
        return nested_select(k);
    return outermost_select(k);
}

} // namespace wolm
