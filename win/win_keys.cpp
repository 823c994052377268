// Key messages to key codes.
#include "win/win_keys.h"

#include "plat/key_state.h"
#include "plat/menu.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/str_case.h"
#include "win/keybar_hint.h"
#include "win/menu_bar_keys.h"
#include "win/menu_run.h"
#include "win/win_level.h"
#include "win/win_private_msg.h"
#include "win/win_proc_state.h"

namespace wolm {
namespace {

struct key_row {
    int vk;
    int plain;
    int shifted;
};

constexpr key_row key_table[] = {
    {plat::vk::tab, key_tab, key_shift_tab},
    {plat::vk::home, key_home, key_shift_home},
    {plat::vk::end, key_end, key_shift_end},
    {plat::vk::prior, key_page_up, key_shift_page_up},
    {plat::vk::next, key_page_down, key_shift_page_down},
    {plat::vk::left, key_left, key_shift_left},
    {plat::vk::right, key_right, key_shift_right},
    {plat::vk::up, key_up, key_shift_up},
    {plat::vk::down, key_down, key_shift_down},
    {plat::vk::insert, key_insert, key_shift_insert},
    {plat::vk::del, key_delete, key_shift_delete},
    {plat::vk::f11, key_f11, key_shift_f11},
    {plat::vk::f12, key_f12, key_shift_f12},
};

// Ctrl+Tab: the next level window with an input loop above the current one,
// else the first such level from 0 upwards below it.
void activate_next_level_window()
{
    const int top = win_top_level();
    auto usable = [](int level) {
        return plat::is_enabled(levels[level].window) && (level == 0 || levels[level].input_mode != 0);
    };
    for (int level = current_level + 1; level <= top; ++level) {
        if (levels[level].input_mode != 0 && plat::is_enabled(levels[level].window)) {
            plat::activate_window(levels[level].window);
            plat::set_focus(levels[level].window);
            return;
        }
    }
    for (int level = 0; level < current_level; ++level) {
        if (usable(level)) {
            plat::activate_window(levels[level].window);
            plat::set_focus(levels[level].window);
            return;
        }
    }
}

} // namespace

int __win_translate_keydown(plat::Window w, int vk, intptr_t, int)
{
    if (!main_ready)
        return 0;
    const unsigned mods = plat::key_modifiers();
    const bool shift = mods & plat::mod_shift;
    const bool ctrl = mods & plat::mod_control;
    if (vk >= plat::vk::f1 && vk < plat::vk::f1 + 10) {
        key_push_code((shift ? key_shift_f1 : key_f1) + vk - plat::vk::f1);
        return 0;
    }
    if (vk == plat::vk::tab && ctrl) {
        if (!(win_services.tile_keydown && win_services.tile_keydown(w, shift ? -1 : 1)))
            activate_next_level_window();
        return 0;
    }
    if (vk == plat::vk::oem_minus && ctrl) {
        key_push_code(31);
        return 0;
    }
    for (const key_row& row : key_table) {
        if (row.vk == vk) {
            key_push_code(shift ? row.shifted : row.plain);
            return 0;
        }
    }
    return 0;
}

int __win_offer_key(int c)
{
    // A letter that a tile and a control both carry ("F&arbverlauf" and
    // "&Abbrechen" in the configuration dialog) reaches one after the other,
    // as a letter several menu items carry does: the tile first, and while
    // that tile is the one shown, the control.
    const bool shown_tile = win_services.tile_char_shown && win_services.tile_char_shown(c);
    if (!shown_tile && win_services.tile_char && win_services.tile_char(c))
        return 1;
    if (win_services.alt_accelerator && win_services.alt_accelerator(c))
        return 1;
    if (shown_tile)
        return 1;  // the tile shown: nothing changes
    // The open popup menu's choice runs later, from the posted message.
    if (plat::open_popup_menu() != plat::no_menu &&
        plat::post_message(levels[0].window, wmu::key, static_cast<uintptr_t>(c), 0))
        return 1;
    return 0;
}

bool win_keyboard_message(plat::Window w, unsigned message, uintptr_t wparam, intptr_t lparam, int from_level,
                            intptr_t& answer)
{
    answer = 0;
    const int vk = static_cast<int>(wparam);
    switch (message) {
    case plat::msg::keydown:
        if (menu_bar_key(vk))
            return true;  // the highlighted menu bar's key
        if (!levels[current_level].is_common_dialog())
            __win_translate_keydown(w, vk, lparam, from_level);
        return true;
    case plat::msg::char_:
        if (menu_bar_char(static_cast<int>(wparam)))
            return true;
        // Tab was pushed when it went down.
        if (main_ready && wparam != key_tab && !levels[current_level].is_common_dialog() && wparam != 0)
            key_push_code(static_cast<int>(wparam));
        return true;
    case plat::msg::syskeydown:
        if (from_level == 0) {
            __fk_hint_popup(0, "");
            alt_down = 1;
        }
        if (vk == plat::vk::f10 && main_ready && !levels[current_level].is_common_dialog()) {
            // F10 never opens a menu of the desktop: it is the menu key.
            key_push_code((plat::key_modifiers() & plat::mod_shift) ? key_shift_f1 + 9 : key_f10);
            alt_down = 0;
            return true;
        }
        if (vk == config_vk && main_ready && !levels[current_level].is_common_dialog()) {
            plat::post_message(levels[0].window, wmu::config, 0, 0);
            return true;
        }
        return true;
    case plat::msg::syskeyup:
        alt_down = 0;
        return true;
    case plat::msg::syschar: {
        const int c = static_cast<unsigned char>(str_upper_char(static_cast<char>(wparam)));
        // Not taken by a control: the menu bar opens the item of that letter.
        if (main_ready && !__win_offer_key(c) && menu_alt_letter_handler)
            menu_alt_letter_handler(1, c);
        return true;
    }
    case plat::msg::keyup:
        if (vk == plat::vk::alt)
            alt_down = 0;
        if ((vk == plat::vk::capital || vk == plat::vk::numlock || vk == plat::vk::scroll) && win_services.status_refresh)
            win_services.status_refresh();
        return true;
    default:
        return false;
    }
}

} // namespace wolm
