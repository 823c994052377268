// The main window's procedure.
#include "win/win_main_proc.h"

#include <algorithm>
#include <cstdlib>

#include "plat/menu.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/screen.h"
#include "plat/timer.h"
#include "runtime/config_settings.h"
#include "runtime/key_wait.h"
#include "runtime/sys_fatal.h"
#include "runtime/way_out_later.h"
#include "win/util_grid.h"
#include "win/win_control.h"
#include "win/win_ctl_colour.h"
#include "win/win_ctl_notify.h"
#include "win/win_focus_caret.h"
#include "win/keybar_mouse.h"
#include "win/win_grid.h"
#include "win/win_key_hooks.h"
#include "win/win_keys.h"
#include "win/win_level.h"
#include "win/win_main_create.h"
#include "win/win_mouse.h"
#include "win/win_post.h"
#include "win/win_private.h"
#include "win/win_private_msg.h"
#include "win/win_proc_state.h"
#include "win/status_window.h"
#include "win/vscreen_scroll.h"
#include "win/win_scrollbar.h"

namespace wolm {
namespace {

void exit_process(int code) { std::exit(code); }
process_exit_fn process_exit = exit_process;

void on_activate_app(bool active)
{
    if (active) {
        app_active = 1;
        if (win_control_services.hook_back)
            win_control_services.hook_back();
        if (!menu_area)
            pending_activation = 1;
        plat::post_message(levels[0].window, wmu::reactivate, static_cast<uintptr_t>(current_level), 0);
    } else {
        app_active = 0;
        menu_area = 0;
        __win_focus_rect_cells(-9999, 0, 0, 0);
        if (win_control_services.hook_away)
            win_control_services.hook_away();
        __fk_hit_test(-1, 0, 0);  // the key bar's hint goes
    }
    __key_hook_enable(app_active);
}

// The main window became active (the window manager gave it the focus when
// a message box or mask above it closed, or it was clicked) while a level
// above it waits for input: that level is activated again, so the window
// that waits stays in front and takes the keys. Not while the user works
// with the main window's menus, nor on a common dialog's level.
void on_main_activated(plat::Window w)
{
    // The program's own activation (posted when it became the active
    // application) is on its way: this once, nothing more is needed.
    if (pending_activation) {
        pending_activation = 0;
        return;
    }
    if (current_level == 0 || popup_menu_running || plat::is_minimised(w) ||
        levels[current_level].is_common_dialog() || plat::menu_in_use(w))
        return;
    __win_post_activate_top(current_level);
}

void on_size(plat::Window w, uintptr_t kind, intptr_t lparam)
{
    size_move_flag = 1;
    if (kind == plat::msg::size_minimised) {
        window_state = 0;
        __win_post_activate_top(0);
    } else {
        const int top = win_top_level();
        for (int level = 1; level <= top; ++level)
            if (levels[level].window != plat::no_window && plat::is_visible(levels[level].window))
                plat::show_window(levels[level].window, plat::show_no_activate);
    }
    __win_post_activate_level(current_level);
    if (kind == plat::msg::size_maximised) {
        const int width = plat::msg::point_x(lparam);
        const int height = plat::msg::point_y(lparam);
        cell_width = std::max(1, width / grid_cols);
        cell_height = std::max(4, (height - keybar_height - grid_rows - 6) / (grid_rows + 1));
        if (win_services.fonts_create)
            win_services.fonts_create(cell_height, cell_width, 1);
        window_state = 2;
    } else if (kind == plat::msg::size_restored && main_ready) {
        ini_settings.sizemax = 0;
        centring_offset = 0;
        window_state = 1;
        if (main_ready)
            __win_resize_grid(plat::client_width(w), plat::client_height(w), plat::window_rect(w).left,
                              plat::window_rect(w).top);
    }
    size_move_flag = 0;
}

void on_move(plat::Window w)
{
    if (!main_ready || plat::is_minimised(w))
        return;
    const plat::rect r = plat::window_rect(w);
    if (win_geometry* g = levels[0].geometry) {
        g->x = r.left;
        g->y = r.top;
    }
    if (!plat::is_maximised(w)) {
        ini_settings.mainpos_x = r.left;
        ini_settings.mainpos_y = r.top;
    }
    // The virtual screen's status strip is a window of its own over the
    // client's bottom edge: it goes along.
    if (ini_settings.gr_fontheight > 0)
        __win_place_status();
}

void on_timer(plat::Window w, unsigned id)
{
    switch (id) {
    case timer_refresh:
        if (win_services.refresh_tick)
            win_services.refresh_tick();
        break;
    case timer_list_cursor:
        plat::kill_timer(w, timer_list_cursor);
        if (win_services.reset_cursor)
            win_services.reset_cursor(0);
        break;
    case timer_wake:
        plat::post_message(w, wmu::wake, 0, 0);
        break;
    default:
        break;
    }
}

// The user or the desktop asks to close the program: the application's end
// runs, and may refuse.
intptr_t on_close()
{
    if (!close_through_app)
        return 0;
    if (sys_call_app_end(5) == 1) {
        // refused: the program keeps running
        way_out_again([] { plat::post_message(levels[0].window, plat::msg::close, 0, 0); });
        return 0;
    }
    process_exit(0);
    return 0;
}

} // namespace

process_exit_fn win_set_process_exit(process_exit_fn fn)
{
    process_exit_fn previous = process_exit;
    process_exit = fn ? fn : exit_process;
    return previous;
}

namespace {

// The key bar's buttons follow the cell width.
void keybar_follows_cells()
{
    const int buttons = win_keybar_button_width();
    if (buttons == keybar_button_width)
        return;
    keybar_height += buttons - keybar_button_width;
    keybar_button_width = buttons;
    if (win_geometry* g = levels[0].geometry)
        g->extra_height = keybar_height;
    if (win_services.fonts_create)
        win_services.fonts_create(cell_height, cell_width, 2);
}

// Into or out of the smallest cells (smallest: the window is smaller than
// the grid at them). Into: the fonts of those cells, the window as it is,
// the scroll bars over the grid. Out: back to the top-left corner, the bars
// gone, and the grid fitted again by the caller. 1 when done here.
int grid_at_smallest_size(bool smallest, int cw, int ch)
{
    const bool was = grid_at_smallest == 1;
    grid_at_smallest = smallest ? 1 : 0;
    if (!smallest) {
        grid_scroll_x = grid_scroll_y = 0;
        __win_set_scrollbar(levels[0].window, 0, 0, 0, 0, 0);
        __win_set_scrollbar(levels[0].window, 1, 0, 0, 0, 0);
        if (status_window != plat::no_window)
            __win_status_create();
        return 0;
    }
    if (!was || cell_width != cw || cell_height != ch) {
        cell_width = cw;
        cell_height = ch;
        if (win_services.fonts_create)
            win_services.fonts_create(cell_height, cell_width, 0);
        status_height = __win_status_height();
        keybar_follows_cells();
    }
    if (!was && status_window != plat::no_window)
        __win_status_create();
    plat::post_message(levels[0].window, wmu::relayout, static_cast<uintptr_t>(-1), -1);
    plat::invalidate_window(levels[0].window);
    return 1;
}

} // namespace

int __win_resize_grid(int width, int height, int x, int y)
{
    const plat::screen_metrics m = plat::screen();
    const int usable_width = width - 2 * m.frame_width;
    const int top = __win_main_client_top() + m.frame_height;
    int ch = (height - top - status_height) / grid_rows;
    if (2 * ((height - top - status_height) % grid_rows) >= grid_rows)
        ++ch;
    int cw = std::max(1, usable_width / grid_cols);
    while (grid_cols * cw < 160)
        ++cw;
    if (usable_width % grid_cols != 0 && x + grid_cols * (cw + 1) + 2 * m.frame_width <= m.width)
        ++cw;
    // The window and its frame stay within the free area of the screen, in
    // width as in height: made larger than the screen, it is not cut.
    const plat::rect margin = plat::frame_margins(levels[0].window);
    const int free_height = m.work_bottom - m.work_top - margin.top - margin.bottom;
    const int free_width = m.work_right - m.work_left - margin.left - margin.right;
    if (top + grid_rows * ch + status_height > free_height)
        ch = (free_height - top - status_height) / grid_rows;
    if (grid_cols * cw + 2 * m.frame_width > free_width)
        cw = (free_width - 2 * m.frame_width) / grid_cols;
    ch = std::max(4, ch - 1);
    // Smaller than the smallest readable cells: the cells keep that size and
    // the window scrolls over the grid; the window keeps the size it was
    // given, within the free area of the screen.
    const bool smallest = win_cells_unreadable(cw, ch);
    if (smallest && (width > free_width || height > free_height)) {
        const int kept_w = std::min(width, free_width), kept_h = std::min(height, free_height);
        win_post_move_main(std::max(m.work_left + margin.left, std::min(x, m.work_right - margin.right - kept_w)),
                           std::max(m.work_top + margin.top, std::min(y, m.work_bottom - margin.bottom - kept_h)),
                           kept_w, kept_h);
    }
    if ((smallest || grid_at_smallest == 1) &&
        grid_at_smallest_size(smallest, std::max(cw, readable_cell_width), std::max(ch, readable_cell_height)))
        return 1;
    cell_width = cw;
    cell_height = ch;
    status_height = __win_status_height();
    if (win_services.fonts_create)
        win_services.fonts_create(cell_height, cell_width, 1);
    keybar_follows_cells();
    const int exact_w = grid_cols * cell_width + 2 * m.frame_width;
    const int exact_h = top + grid_rows * (cell_height + 1) + status_height;
    const int placed_x = std::max(m.work_left + margin.left, std::min(x, m.work_right - margin.right - exact_w));
    const int placed_y = std::max(m.work_top + margin.top, std::min(y, m.work_bottom - margin.bottom - exact_h));
    if (exact_w != width || exact_h != height || placed_x != x || placed_y != y)
        win_post_move_main(placed_x, placed_y, exact_w, exact_h);
    plat::post_message(levels[0].window, wmu::relayout, static_cast<uintptr_t>(-1), -1);
    return 1;
}

bool win_cells_unreadable(int cw, int ch) { return cw < readable_cell_width || ch < readable_cell_height; }

int win_main_take_free_area()
{
    const plat::Window w = levels[0].window;
    const plat::screen_metrics m = plat::screen();
    const plat::rect margin = plat::frame_margins(w);
    const int x = m.work_left + margin.left, y = m.work_top + margin.top;
    plat::move_window(w, x, y, m.work_right - m.work_left - margin.left - margin.right,
                      m.work_bottom - m.work_top - margin.top - margin.bottom);
    plat::pump(false);
    return __win_resize_grid(plat::client_width(w), plat::client_height(w), x, y);
}

int win_columns_shown()
{
    if (cell_width <= 0)
        return screen_cols;
    const plat::screen_metrics m = plat::screen();
    const plat::rect margin = plat::frame_margins(levels[0].window);
    return std::min(screen_cols, (m.work_right - m.work_left - margin.left - margin.right) / cell_width);
}

int __win_fit_grid_maximised()
{
    const plat::Window w = levels[0].window;
    ini_settings.sizemax = 1;
    const int width = plat::client_width(w);
    const int height = plat::client_height(w);
    cell_height = std::max(4, (height - keybar_height - grid_rows - 6) / (grid_rows + 1));
    cell_width = std::max(1, width / grid_cols);
    if (win_services.fonts_create)
        win_services.fonts_create(cell_height, cell_width, 1);
    plat::post_message(w, wmu::relayout, static_cast<uintptr_t>(-1), -1);
    return 1;
}

intptr_t __win_main_wndproc(plat::Window w, unsigned message, uintptr_t wparam, intptr_t lparam)
{
    intptr_t answer = 0;
    if (external_program && message != plat::msg::paint) {
        if (message == plat::msg::activate_app && wparam == 0)
            on_activate_app(false);
        return plat::default_proc(w, message, wparam, lparam);
    }
    if (win_private_message(w, message, wparam, lparam, answer))
        return answer;
    if (win_keyboard_message(w, message, wparam, lparam, 0, answer))
        return answer;
    switch (message) {
    case plat::msg::create:
        return win_main_create(w);
    case plat::msg::activate_app:
        on_activate_app(wparam != 0);
        return 0;
    case plat::msg::activate:
        if (wparam != 0)
            on_main_activated(w);
        return 0;
    case plat::msg::setfocus:
        win_focus_gained(w);
        return 0;
    case plat::msg::killfocus:
        win_focus_lost();
        return 0;
    case plat::msg::lbuttondown:
        if (!levels[current_level].is_common_dialog())
            __win_lbutton_down(0, w, wparam, lparam);
        return 0;
    case plat::msg::lbuttonup:
        if (!levels[current_level].is_common_dialog())
            __win_lbutton_up(0, w, wparam, lparam);
        return 0;
    case plat::msg::rbuttondown:
        if (!levels[current_level].is_common_dialog())
            __win_rbutton_down(0, w, wparam, lparam);
        return 0;
    case plat::msg::rbuttonup:
        if (!levels[current_level].is_common_dialog())
            __win_rbutton_up(w);
        return 0;
    case plat::msg::lbuttondblclk:
        win_double_click(w, true, lparam);
        return 0;
    case plat::msg::mousemove: {
        // The key bar follows the mouse: hint and raised button under it,
        // a held button shown pressed only while the mouse is on it.
        const int x = plat::msg::point_x(lparam), y = plat::msg::point_y(lparam);
        __fk_hit_test(1, x, y);
        __win_mouse_click(w, lparam, mouse_move);
        __fk_mouse_move(x, y);
        return 0;
    }
    case plat::msg::mousewheel:
        return win_main_wheel(wparam);
    case plat::msg::command:
        __win_control_command(w, wparam, lparam, 1);
        return 0;
    case plat::msg::hscroll:
    case plat::msg::vscroll:
        return win_main_scroll(w, message == plat::msg::hscroll, wparam, lparam);
    case plat::msg::timer:
        on_timer(w, static_cast<unsigned>(wparam));
        return 0;
    case plat::msg::size:
        on_size(w, wparam, lparam);
        return 0;
    case plat::msg::move:
        on_move(w);
        return 0;
    case plat::msg::paint:
        if (win_services.paint)
            win_services.paint(0, w);
        return 0;
    case plat::msg::ctlcolor:
        return __win_ctl_colour(message, reinterpret_cast<plat::ctl_colours*>(wparam), static_cast<plat::Window>(lparam));
    case plat::msg::parent_notify:
        win_ctl_parent_notify(wparam, lparam);
        return 0;
    case plat::msg::close:
        return on_close();
    case plat::msg::query_end_session:
        sys_call_app_end(5);
        return 0;
    case plat::msg::destroy:
        win_drop_posted_records(w);
        plat::post_quit(0);
        return 0;
    default:
        return plat::default_proc(w, message, wparam, lparam);
    }
}

} // namespace wolm
