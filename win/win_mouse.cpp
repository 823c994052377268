// Mouse buttons, clicks and the wheel.
#include "win/win_mouse.h"

#include "plat/key_state.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/window_view.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "win/gobj_mouse.h"
#include "win/vscreen_scroll.h"
#include "win/win_activate.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_post.h"
#include "win/win_private_msg.h"
#include "win/win_proc_state.h"

namespace wolm {

mouse_pos_t mouse_pos;

namespace {

plat::Window main_window() { return levels[0].window; }

bool on_keybar(int y) { return y <= keybar_height; }

// The wheel's turn in a mouse-wheel message: 120 a notch, above 0 away
// from the user.
int wheel_delta(uintptr_t wparam) { return static_cast<int16_t>(plat::msg::high_word(wparam)); }

// Rows a scrolled view moves for the wheel's turn: three a notch, down when
// it turns towards the user. A touchpad's smaller steps add up to rows.
int wheel_lines(int delta)
{
    constexpr int per_row = 120 / 3;
    static int rest = 0;
    if ((rest < 0) != (delta < 0))
        rest = 0;  // turned back: the part of a row from before counts no more
    rest += delta;
    const int rows = rest / per_row;
    rest -= rows * per_row;
    return -rows;
}

// A list loop runs: the list windows' flag, or an input mode above 1.
bool list_loop_runs() { return list_loop_active != 0 || levels[current_level].input_mode > 1; }

// w is the current level's window, or the list frame's directly below it.
bool current_or_frame(plat::Window w)
{
    if (w == levels[current_level].window)
        return true;
    return current_level >= 1 && w == levels[current_level - 1].window &&
           levels[current_level - 1].list_role == 2;
}

void right_press_default()
{
    if (event_is_set(event_right_click))
        plat::post_message(main_window(), wmu::rclick_event, 0, 0);
    else
        key_push_code(abort_key);
}

} // namespace

int __win_pointer_on_key_bar()
{
    int x = 0, y = 0;
    plat::cursor_position(x, y);
    plat::screen_to_client(main_window(), x, y);
    return y <= keybar_height ? 1 : 0;
}

namespace {

// The left button pressed at the point of lparam on w, from the main window
// (from_level 0) or a level's window. A drawn button and a key of the key
// bar take the press as a push button does; elsewhere a first press is a
// click at its cell, the second press of a double click the double click.
int left_press(int from_level, plat::Window w, intptr_t lparam, bool second)
{
    left_button_down = 1;
    const int x = plat::msg::point_x(lparam), y = plat::msg::point_y(lparam);
    if (w != levels[current_level].window && !(w == main_window() && on_keybar(y)))
        __win_activate(w, 1);
    plat::set_capture(w);
    __win_post_activate_level(current_level);
    if (from_level == 0 && win_services.keybar_mouse_down && win_services.keybar_mouse_down(x, y))
        return 0;
    const int px = x + (w == main_window() ? scroll_offset_x : 0);
    const int py = y + (w == main_window() ? scroll_offset_y : 0);
    if (!second && win_services.tile_mouse && win_services.tile_mouse(w, px, py))
        return 0;
    if (win_services.objects_mouse_down && win_services.objects_mouse_down(w, px, py))
        return 1;
    if (second)
        key_push_code(key_double_click);
    else
        __win_mouse_click(w, lparam, mouse_press);
    return 0;
}

} // namespace

int __win_lbutton_down(int from_level, plat::Window w, uintptr_t, intptr_t lparam)
{
    return left_press(from_level, w, lparam, false);
}

int __win_lbutton_up(int from_level, plat::Window w, uintptr_t, intptr_t lparam)
{
    left_button_down = 0;
    plat::release_capture();
    if (current_level > 0)
        size_move_flag = 0;
    const int x = plat::msg::point_x(lparam), y = plat::msg::point_y(lparam);
    if (from_level == 0 && win_services.keybar_mouse_up && win_services.keybar_mouse_up(x, y))
        return 0;
    __win_mouse_click(w, lparam, mouse_release);
    if (current_level > 0 && !levels[current_level].is_common_dialog())
        __win_post_activate_top(current_level);
    return 0;
}

int __win_rbutton_down(int mode, plat::Window w, uintptr_t, intptr_t lparam)
{
    right_button_down = 1;
    const int y = plat::msg::point_y(lparam);
    if (w != levels[current_level].window && !(w == main_window() && on_keybar(y)))
        __win_activate(w, 1);
    plat::set_capture(w);
    __win_post_activate_level(current_level);
    if (app_active || mode == 1)
        __win_mouse_click(w, lparam, mouse_right_press);
    return 0;
}

int __win_rbutton_up(plat::Window w)
{
    plat::release_capture();
    right_button_down = 0;
    if (w != main_window() && list_loop_runs() && current_or_frame(w))
        key_push_code(key_list_right_release);
    return 0;
}

int __win_mouse_click(plat::Window w, intptr_t lparam, int action)
{
    int x = plat::msg::point_x(lparam), y = plat::msg::point_y(lparam);
    if (action == mouse_hover) {
        plat::cursor_position(x, y);
        plat::screen_to_client(w, x, y);
    }
    const bool on_main = w == main_window();
    if (on_main) {
        x += scroll_offset_x;
        y += scroll_offset_y;
    }
    // A drawn control held by the mouse shows pressed only while the mouse is on it.
    if (action == mouse_move)
        __gobj_mouse_move(w, x, y, cell_height, cell_width);
    if (!main_ready && action != mouse_move)
        return 0;
    if (app_active && (action == mouse_release || action == mouse_press) && win_services.objects_mouse_up &&
        win_services.objects_mouse_up(w, x, y, action == mouse_press ? 1 : 0) && action == mouse_press)
        return 0;

    const bool active = app_active != 0;
    if (on_main) {
        mouse_pos.level = 0;
        const int gx = x - centring_offset;
        const int gy = y - keybar_height;
        mouse_pos.col = gx >= 0 ? gx / cell_width + 1 : 1;
        mouse_pos.row = gy >= 0 ? gy / (cell_height + 1) + 1 : 1;
        mouse_pos.col_exact = static_cast<double>(gx) / cell_width + 1.0;
        mouse_pos.pixel_x = gx;
        if (win_services.click_to_field)
            win_services.click_to_field(0);
        if (!active)
            return 0;
        if (action == mouse_press) {
            if (current_level == 0)
                key_push_code(key_click);
            else
                __win_raise_event(event_click_behind);
        } else if (action == mouse_right_press) {
            right_press_default();
        }
        return 0;
    }

    const int level = win_level_of_window(w);
    if (level < 0) {
        mouse_pos.level = -1;
        if (action == mouse_press || action == mouse_right_press)
            key_push_code(abort_key);
        return 0;
    }
    mouse_pos.level = level;
    mouse_pos.col = (x >= 0 ? x : 0) / cell_width + 1;
    mouse_pos.row = (y >= 0 ? y : 0) / (cell_height + 1) + 1;
    mouse_pos.col_exact = static_cast<double>(x) / cell_width + 1.0;
    mouse_pos.pixel_x = x;
    if (win_services.click_to_field)
        win_services.click_to_field(level);
    if (!active)
        return 0;
    if (action == mouse_right_press) {
        if (list_loop_runs() && current_or_frame(w))
            key_push_code(key_list_right_click);
        else
            right_press_default();
    } else if (action == mouse_press) {
        if (w == levels[current_level].window || (list_loop_runs() && current_or_frame(w)))
            key_push_code(key_click);
        else
            __win_raise_event(event_click_behind);
    }
    return 0;
}

int win_double_click(plat::Window w, bool from_main, intptr_t lparam)
{
    const int level = from_main ? 0 : win_level_of_window(w);
    if (level < 0)
        return 0;
    mouse_pos.level = level;
    // Two clicks on one place in quick succession arrive as a press and a
    // double click: a button or key clicked twice runs twice, and a click
    // on the button pressed just before (a message in between, answered by
    // a key) is not lost.
    if (from_main && levels[current_level].is_common_dialog()) {
        key_push_code(key_double_click);
        return 0;
    }
    left_press(from_main ? 0 : 1, w, lparam, true);
    return 0;
}

int win_mouse_wheel(plat::Window w, uintptr_t wparam)
{
    const int delta = wheel_delta(wparam);
    const int towards_user = delta < 0 ? 1 : 0;
    if (win_services.wheel_to_control && win_services.wheel_to_control(towards_user))
        return 0;
    const win_geometry* g = levels[current_level].geometry;
    if (current_level > 0 && (levels[current_level].list_role != 0 || (g && g->list_kind != 0)))
        key_push_priority_code(towards_user ? key_down : key_up);
    else
        plat::scroll_view_by(w, 0, wheel_lines(delta) * (cell_height + 1));
    return 0;
}

int win_main_wheel(uintptr_t wparam)
{
    const int delta = wheel_delta(wparam);
    if (win_services.wheel_to_control && win_services.wheel_to_control(delta < 0 ? 1 : 0))
        return 0;
    win_main_scroll_lines(wheel_lines(delta));
    return 0;
}

} // namespace wolm
