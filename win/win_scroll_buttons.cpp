// Arrow buttons of browse lists.
#include "win/win_scroll_buttons.h"

#include "plat/msg.h"
#include "runtime/key_code.h"
#include "win/win_control.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_proc_state.h"

namespace wolm {
namespace {

// Set on press and cleared on release or destruction; __win_list_button_key compares it with the
// level's buttons to find the key.
plat::Window pressed_button = plat::no_window;

// The level and index of a button window, or false.
bool find_button(plat::Window w, int& level, int& k)
{
    const int top = win_top_level();
    for (level = 1; level <= top; ++level)
        for (k = 0; k < 4; ++k)
            if (levels[level].scroll_buttons[k] == w)
                return true;
    return false;
}

intptr_t button_proc(plat::Window w, unsigned message, uintptr_t wparam, intptr_t lparam)
{
    int level = 0, k = 0;
    switch (message) {
    case plat::msg::lbuttondown:
    case plat::msg::lbuttondblclk:
        // A window that belongs to no level is ignored before any state or mouse capture is taken.
        if (!find_button(w, level, k))
            return 0;
        // Set before the command is sent, so a handler that asks __win_list_button_key during the
        // press already gets the key.
        pressed_button = w;
        plat::set_capture(w);
        __win_control_command(plat::window_parent(w), plat::msg::make_wparam(scroll_button_id(level, k), 0), 0, 2);
        ++arrow_press_count;
        return 0;
    case plat::msg::lbuttonup:
        // Cleared before the release command, during which __win_list_button_key therefore answers
        // 0.
        pressed_button = plat::no_window;
        plat::release_capture();
        // The release's command finds the press already counted.
        if (find_button(w, level, k))
            __win_control_command(plat::window_parent(w), plat::msg::make_wparam(scroll_button_id(level, k), 0), 0, 1);
        return 0;
    case plat::msg::destroy:
        // A button destroyed while held gets no release here, and its stale handle must not stay
        // recorded as pressed.
        if (pressed_button == w)
            pressed_button = plat::no_window;
        return 0;
    default:
        return plat::default_proc(w, message, wparam, lparam);
    }
}

} // namespace

bool win_register_scroll_button_class()
{
    plat::unregister_class(scroll_button_class_name);
    // With double-click messages enabled, a quick second press arrives as lbuttondblclk, which
    // button_proc handles like a first press, so fast clicking loses no step.
    return plat::register_class(scroll_button_class_name, button_proc, plat::class_dblclks);
}

bool win_create_scroll_buttons(int level, double rows)
{
    const plat::Window parent = levels[level].window;
    // With cell_height 15 and 10 rows the total is 159, half 79 and rest 80, giving heights 26,
    // 53, 53 and 25. They add up to 157, since the last button gives up 2 pixels.
    const int total = static_cast<int>((cell_height + 1) * rows) - 1;
    const int half = total / 2;
    const int rest = total - half;
    const int h1 = (half + 1) / 3;
    const int h2 = half - h1;
    const int h3 = 2 * rest / 3;
    const int h4 = rest - h3 - 2;
    const int heights[4] = {h1, h2, h3, h4};
    // Decorations lie outside the client area here, so no frame is subtracted;
    // a dialog frame drawn inside takes 3 pixels.
    const int x = plat::client_width(parent) - scroll_button_strip_width - (window_caption == 0 && window_dialog_frame ? 3 : 0);
    int y = 0;
    for (int k = 0; k < 4; ++k) {
        plat::create_params p;
        p.class_name = scroll_button_class_name;
        p.style = plat::ws_child | plat::ws_visible;
        p.parent = parent;
        p.x = x;
        p.y = y;
        p.width = scroll_button_strip_width;
        p.height = heights[k];
        levels[level].scroll_buttons[k] = plat::create_window(p);
        // Buttons created before the failure remain stored in scroll_buttons.
        if (levels[level].scroll_buttons[k] == plat::no_window)
            return false;
        y += heights[k];
    }
    return true;
}

int __win_list_button_key()
{
    // The order must match the index k used at creation, top to bottom.
    static const int keys[4] = {key_up, key_page_up, key_page_down, key_down};
    int level = current_level;
    if (current_level >= 1 && levels[current_level].list_role == 1 && levels[current_level - 1].list_role == 2)
        level = current_level - 1;
    // Without the no_window test, an idle state would match an empty button slot.
    for (int k = 0; k < 4; ++k)
        if (pressed_button != plat::no_window && levels[level].scroll_buttons[k] == pressed_button)
            return keys[k];
    return 0;
}

} // namespace wolm
