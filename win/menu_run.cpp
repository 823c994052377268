// Activating the menu bar and reopening it at an item.
#include "win/menu_run.h"

#include "plat/caret.h"

#include "plat/menu.h"
#include "plat/pump.h"
#include "plat/window.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/str_obj.h"
#include "win/menu_bar_keys.h"
#include "win/menu_build.h"
#include "win/menu_keys.h"
#include "win/menu_select.h"
#include "win/menu_tree.h"
#include "win/win_level.h"

namespace wolm {

// Brings up the menu bar and keeps the program in the key wait. Activation checks its conditions,
// stores in menu_selection what menu_abandon_cleanup later puts back, then builds the bar and
// marks it shown. Keys reach __menu_select through the hooks installed at the end. The navigation
// routine serves both the start text and the reopening after an action.
int (*menu_alt_letter_handler)(int open, int c) = nullptr;

namespace {

// Takes a leading Enter out of the priority buffer; true when there was one.
bool take_queued_enter()
{
    key_buffer& b = key_queue.priority;
    // Only the first entry counts; an Enter further back stays queued.
    if (b.count == 0 || b.entries[0] != key_return)
        return false;
    for (int i = 1; i < b.count; ++i)
        b.entries[i - 1] = b.entries[i];
    --b.count;
    return true;
}

} // namespace

int menu_activate(int index, const char* start_text, int* /*nav_request*/, int* current_mask, int* second)
{
    // Set before the checks, so it stays installed after a refusal; the handler itself returns 0
    // while the bar is not shown.
    menu_alt_letter_handler = __menu_alt_letter;
    if (index != 0 || !menu_roots[0] || menu_roots[0]->list.count == 0)
        return menu_not_defined;
    if (menu_is_shown(0))
        return menu_already_shown;
    if (current_level > 0)
        return menu_levels_open;
    menu_selection_t& sel = menu_selection;
    sel.saved_dialog = levels[0].dialog;
    plat::pump(false);
    sel.current_mask_var = current_mask;
    // Either address may be null; the clean-up writes back only through those that are not.
    sel.saved_current_mask = current_mask ? *current_mask : 0;
    sel.second_var = second;
    sel.saved_second = second ? *second : 0;
    sel.saved_routine_mark = temp_pool.routine_mark;
    if (const int r = __menu_build(0))
        return r;
    if (menu_hooks.keybar_menu_layout)
        menu_hooks.keybar_menu_layout();
    if (start_text && start_text[0]) {
        // One entry more than the depth limit leaves room for the closing -2.
        int path[menu_max_depth + 1];
        if (menu_path_by_text(0, start_text, path) > 0)
            __menu_navigate_keys(path);
    }
    menu_native[0].shown = 1;
    return 0;
}

int __menu_run(int index, int, int, int, int, const char* start_text, int* nav_request, int* current_mask,
               int* second)
{
    if (const int r = menu_activate(index, start_text, nav_request, current_mask, second))
        return r;
    while (!plat::quit_posted())
        __key_get();
    return 0;
}

void __menu_navigate_keys(const int* counts)
{
    const plat::Window main = levels[0].window;
    if (counts && counts[0] != -2 && plat::app_is_active()) {
        // The list {1, 0, -2} gives n = 2: the second title, then the first entry of its menu.
        int n = 0;
        while (n < menu_max_depth && counts[n] != -2)
            ++n;
        if (plat::open_menu_path(main, counts, n))
            menu_bar_keys_begin();
    }
    if (take_queued_enter() && plat::app_is_active())
        plat::choose_highlighted(main);
}

void menu_install_key_hooks()
{
    // The hooks read the state when called, so they can be installed before the bar is shown.
    key_hooks.menu_active = [] { return menu_is_shown(0); };
    key_hooks.menu_key_test = [](int key) { return __menu_is_key(key) == 1; };
    key_hooks.menu_select = __menu_select;
    key_hooks.hide_caret = [] {
        if (plat::caret_current().shown)
            plat::caret_hide();
    };
}

} // namespace wolm
