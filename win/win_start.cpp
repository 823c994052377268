// Start of the window layer.
#include "win/win_start.h"

#include <algorithm>

#include "plat/pump.h"
#include "plat/screen.h"
#include "plat/termination.h"
#include "runtime/config_file.h"
#include "runtime/config_settings.h"
#include "runtime/con_beep.h"
#include "runtime/key_wait.h"
#include "runtime/msg_output.h"
#include "runtime/wait_hook.h"
#include "win/win_classes.h"
#include "win/win_grid.h"
#include "win/win_key_hooks.h"
#include "win/win_level.h"
#include "win/win_main_proc.h"
#include "win/font_classes.h"
#include "win/gobj_pen_set.h"
#include "win/keybar_state.h"
#include "win/keymenu_start.h"
#include "win/paint_level.h"
#include "win/paint_screen_bridge.h"
#include "win/status_window.h"
#include "win/win_post.h"
#include "win/win_proc_state.h"
#include "win/win_services_install.h"

namespace wolm {
namespace {

const char main_title[] = "Vestrana";

int current_input_mode() { return levels[current_level].input_mode; }
bool current_has_dialog() { return levels[current_level].dialog != nullptr; }

// The focus is on the current level's window, or on the window of the level
// below an embedded level above level 1, or (allow_main) on the main window.
bool focus_on_level(bool allow_main)
{
    const plat::Window f = plat::focus_window();
    if (f == plat::no_window)
        return false;
    if (f == levels[current_level].window)
        return true;
    if (allow_main && f == levels[0].window)
        return true;
    return current_level > 1 && levels[current_level].anchor_mode != 0 && f == levels[current_level - 1].window;
}

void reactivate_level() { __win_post_activate_level(current_level); }

// The desktop's title bar and frame lie outside the client area: once the
// window manager has told their size, the whole window (frame included) is
// moved, and made smaller when it has to be, into the free area of the
// screen.
void keep_frame_on_screen(plat::Window w)
{
    const plat::rect margin = plat::frame_margins(w);
    if (window_state != 1 || (margin.left == 0 && margin.top == 0 && margin.right == 0 && margin.bottom == 0))
        return;
    const plat::screen_metrics m = plat::screen();
    const plat::rect r = plat::window_rect(w);
    const int width = std::min(r.width(), m.work_right - m.work_left - margin.left - margin.right);
    const int height = std::min(r.height(), m.work_bottom - m.work_top - margin.top - margin.bottom);
    const int x = std::clamp(r.left, m.work_left + margin.left, m.work_right - margin.right - width);
    const int y = std::clamp(r.top, m.work_top + margin.top, m.work_bottom - margin.bottom - height);
    if (x != r.left || y != r.top || width != r.width() || height != r.height()) {
        plat::move_window(w, x, y, width, height);
        plat::pump(false);
    }
}

void pumping_wait(int ms) { plat::pump_for_ms(ms); }

// What the configuration writes about the main window.
void window_facts(ini_window_facts* facts)
{
    const plat::Window w = levels[0].window;
    facts->state = window_state;
    const plat::rect r = plat::window_rect(w);
    facts->outer_width = w != plat::no_window ? r.width() : ini_settings.pixel_x;
    // The menu bar comes with the start screen: the next start adds it again.
    facts->outer_height = w != plat::no_window ? r.height() - fk_menu_bar_offset : ini_settings.pixel_y;
    facts->columns = grid_cols;
    facts->rows = grid_rows;
}

} // namespace

void win_install_runtime_seams()
{
    key_hooks.level_input_mode = current_input_mode;
    key_hooks.level_has_dialog = current_has_dialog;
    key_hooks.focus_on_level = focus_on_level;
    key_hooks.reactivate_level = reactivate_level;
    sys_set_wait(pumping_wait);
    ini_set_window_query(window_facts);
}

int win_start(const char* program_name)
{
    wolm_settings& s = ini_settings;
    const plat::screen_metrics m = plat::screen();
    const int usable_w = m.work_right - m.work_left;
    const int usable_h = m.work_bottom - m.work_top;
    // The restored size from the 640 x 480 design, unless the settings file
    // kept one (computing it from a loaded window size would grow it with
    // every start).
    const wolm_settings design;
    if (s.pixel_x_rest <= 0 || s.pixel_y_rest <= 0) {
        s.pixel_x_rest = usable_w * design.pixel_x / 640 / 80 * 80;
        s.pixel_y_rest = usable_h * design.pixel_y / 480;
    }

    // Placement from the configuration, kept on the screen.
    if (s.mainpos_x > m.width) s.mainpos_x = 0;
    if (s.mainpos_y > m.height) s.mainpos_y = 0;
    if (s.pixel_x > m.width) s.pixel_x = m.width;
    if (s.pixel_y > m.height) s.pixel_y = m.height;
    if (s.fontbrei * 80 > m.width) s.fontbrei = m.width / 80;
    if (s.fonthoe * 24 > m.height) s.fonthoe = m.height / 24;

    current_level = 0;
    // The graphics engine's pens, until the window layer shuts down.
    __gobj_slot_init();
    // Level windows repaint from their paint lists from the first paint on.
    win_paint_install();
    // PRINT, CLS and scrolling of the character screen draw on the levels.
    win_connect_screen();
    // Message texts appear in the status window; the console beeps.
    msg_hooks.status_text = __win_status_text;
    con_install_beep();
    __key_hook_init();
    win_install_window_services();
    // The key bar is laid out with the main window; menus and mail need it.
    win_install_keybar_menus();
    if (!win_register_classes(program_name))
        return 0;
    if (s.sizemax == 1 || s.pixel_x > m.width || s.pixel_y > m.height) {
        s.fontbrei = 0;
        s.fonthoe = 0;
    }
    main_ready = 0;
    plat::create_params p;
    p.class_name = win_main_class_name();
    p.style = plat::ws_overlapped | (s.gr_fontheight > 0 ? (plat::ws_vscroll | plat::ws_hscroll) : 0u);
    p.x = s.mainpos_x == -999 ? 0 : s.mainpos_x;
    p.y = s.mainpos_y == -999 ? 0 : s.mainpos_y;
    p.width = s.pixel_x;
    p.height = s.pixel_y;
    const plat::Window w = plat::create_window(p);
    if (w == plat::no_window)
        return 0;
    win_install_runtime_seams();
    // A log-out or kill ends the program as closing its window does.
    plat::close_on_termination(w);
    __key_hook_set_main(w);
    __key_hook_enable(plat::app_is_active() ? 1 : 0);

    if (s.sizemax == 1) {
        plat::show_window(w, plat::show_maximised);
        window_state = 2;
    } else if (s.sizemax == 2) {
        plat::show_window(w, plat::show_minimised);
        window_state = 0;
    } else {
        plat::show_window(w, plat::show_normal);
        window_state = 1;
    }
    screen_rows = current_rows = grid_rows;
    screen_cols = current_cols = grid_cols;
    start_grid_rows = grid_rows;
    start_grid_cols = grid_cols;
    plat::set_window_title(w, main_title);
    plat::pump(false);
    // The fonts were made while the window still had its first size; the
    // grid's margin belongs to the size it was given to fit the grid.
    __win_measure_cell(1);
    main_ready = 1;
    keep_frame_on_screen(w);
    // The design's size scaled to a small screen would give cells too small
    // to be read, or narrower than the fixed font can be set in that height:
    // the window starts as large as the free area instead, its cells fitted
    // to it, scrolling over the grid only below the readable cells.
    if (window_state == 1 && s.fontbrei == 0 &&
        (win_cells_unreadable(cell_width, cell_height) || grid_cols * cell_width > plat::client_width(w)))
        win_main_take_free_area();
    const plat::rect r = plat::window_rect(w);
    levels[0].geometry->x = r.left;
    levels[0].geometry->y = r.top;
    return 1;
}

} // namespace wolm
