// The level windows' procedure.
#include "win/win_level_proc.h"

#include <algorithm>
#include <cstring>

#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/screen.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "win/win_control.h"
#include "win/win_ctl_colour.h"
#include "win/win_ctl_notify.h"
#include "win/win_focus_caret.h"
#include "win/keybar_mouse.h"
#include "win/win_grid.h"
#include "win/win_key_hooks.h"
#include "win/win_keys.h"
#include "win/win_level.h"
#include "win/win_mouse.h"
#include "win/win_private.h"
#include "win/win_private_msg.h"
#include "win/win_scroll_buttons.h"
#include "win/win_scroll.h"
#include "win/win_proc_state.h"

namespace wolm {

// Handles the messages of the level windows and keeps resized list windows on the cell grid.
// Keyboard handling sees a message first, then the switch hands it to a helper. A size message
// takes two stages: snap_list_window rounds the window and stores its columns and rows in the
// level's geometry, and once no further move is needed, __win_list_resized reads that geometry and
// posts the relayout. Both use current_level and list_role to tell a list's frame from the level
// above it. Dropped text arrives as a copy-data record and goes to an installed hook.
void (*list_db_resize)(int columns) = nullptr;
void (*list_array_resize)(int rows, int columns) = nullptr;

namespace {

// A close request (the close box) never destroys a level window: the abort
// key goes to the dialogue that waits on it, which closes the level.
void on_close(plat::Window w)
{
    if (!main_ready)
        return;
    const bool current = w == levels[current_level].window;
    // With a list running, the current level sits on top of the frame window, so the close box the
    // user clicks can belong to the level below.
    const bool frame_below = current_level >= 1 && w == levels[current_level - 1].window &&
                             levels[current_level - 1].list_role == 2;
    // The window a tile control was created on, with the control's page
    // current: the close request reaches the page.
    const bool tile_host = current_level >= 2 && w == levels[current_level - 2].window && win_services.tile_host &&
                           win_services.tile_host(w);
    // A close on a window that is none of these three is swallowed: on_close queues no key and the
    // procedure still answers 0.
    if (current || frame_below || tile_host)
        key_push_code(abort_key);
}

void on_activate_app(uintptr_t wparam)
{
    // Only the change from inactive to active counts. app_active is shared with the main window's
    // procedure, so whichever window gets the message first does the work; deactivation is left to
    // the main window.
    if (wparam == 1 && app_active == 0) {
        app_active = 1;
        if (win_control_services.hook_back)
            win_control_services.hook_back();
        __key_hook_enable(1);
        // Shown without activation, so the main window becomes visible but the level keeps the
        // input.
        plat::show_window(levels[0].window, plat::show_no_activate);
    }
}

// The level whose list a resized window w shows, or -1: the current level,
// or the list frame below it when w is the frame's window.
int resized_list_level(plat::Window w)
{
    int level = current_level;
    if (current_level >= 1 && w == levels[current_level - 1].window && levels[current_level].list_role == 1 &&
        levels[current_level - 1].list_role == 2)
        level = current_level - 1;
    // When current_level is 0 this reads the main window's geometry, but the level < 1 test below
    // rejects that case before g is used.
    const win_geometry* g = levels[level].geometry;
    if (level < 1 || w != levels[level].window || levels[level].kind != level_kind::ordinary || !levels[level].ready || !g ||
        g->list_kind == 0)
        return -1;
    return level;
}

// A list window that the user resized is snapped to whole rows and columns
// (the desktop reports the size after the fact; the window is then moved to
// the snapped size, which reports once more and is already whole). Returns
// true when the window had to be moved.
bool snap_list_window(plat::Window w)
{
    const int level = resized_list_level(w);
    if (level < 0)
        return false;
    win_geometry& g = *levels[level].geometry;
    const plat::screen_metrics m = plat::screen();
    const int width = plat::client_width(w), height = plat::client_height(w);
    const list_scroll_t& list = list_scroll[g.list_kind];
    const bool captioned = levels[level].caption != 0;
    int cols = static_cast<int>(g.columns);
    int rows = static_cast<int>(g.rows);
    // Kind 2 snaps rows and columns; the other kinds snap the columns only and keep the stored row
    // count.
    if (g.list_kind == 2) {
        const int line = cell_height + 1;
        rows = (height - g.extra_height) / line;
        // Adds a row only when nearly a whole one is left over. With cell_height 16 a row takes 17
        // pixels: 186 pixels give 10 rows and 16 over, 8 >= 8 makes it 11; with 15 over, 7 >= 8
        // fails and it stays 10.
        if (((height - g.extra_height) % line) / 2 >= cell_height / 2)
            ++rows;
        rows = std::max(rows, 1);
        // A frame below the current level has one row that is not a list row, so 11 rows show 10
        // entries and the bar is needed from 11 entries on.
        const bool vbar = rows - (level != current_level ? 1 : 0) < list.total_rows;
        const int bar_cols = vbar ? m.vscroll_width / cell_width : 0;
        // Still uses the extra width of the previous layout; the new one, which depends on vbar,
        // is stored two lines further down.
        cols = (width - g.extra_width) / cell_width;
        // A total_cols of 0 sets no limit of its own; cols is then bounded by the grid alone.
        cols = std::min({cols, grid_cols - bar_cols - 1, list.total_cols > 0 ? list.total_cols : cols});
        g.extra_width = (captioned ? 2 * m.frame_width : 0) + (vbar ? m.vscroll_width : 0);
        levels[level].visible_list_rows = rows;
    } else {
        cols = (width - scroll_button_strip_width) / cell_width;
        const int limit = std::min(grid_cols - 2, list.total_cols > 0 ? list.total_cols : grid_cols - 2);
        if (limit * cell_width + scroll_button_strip_width < width)
            cols = limit;
    }
    // A very narrow window can give 0 or less above; one column is the minimum for both kinds.
    cols = std::max(cols, 1);
    // Each row is counted as cell_height + 1, so without a caption the -1 drops the pixel after
    // the last row: 10 rows of 17 come to 169.
    g.extra_height = captioned ? m.caption_height + 2 * m.frame_height - m.border_height - 1 : -1;
    if (list.total_cols > cols)
        g.extra_height += m.hscroll_height - 1;
    // Stored before the move and also when no move follows, because __win_list_resized takes
    // columns and rows from here.
    g.columns = cols;
    if (g.list_kind == 2)
        g.rows = rows;
    const int snapped_w = cols * cell_width + g.extra_width;
    const int snapped_h = (cell_height + 1) * static_cast<int>(g.rows) + g.extra_height;
    if (snapped_w == width && snapped_h == height)
        return false;
    const plat::rect r = plat::window_rect(w);
    plat::move_window(w, r.left, r.top, snapped_w, snapped_h);
    return true;
}

} // namespace

// Returns 1 on every path, so the result does not tell whether anything was adapted.
int __win_list_resized(plat::Window w)
{
    const int level_of_w = win_level_of_window(w);
    if (level_of_w < 1 || levels[level_of_w].list_role == 0)
        return 1;
    // f is the level whose window and geometry belong to the list: the frame below the current
    // level if there is one, otherwise the current level, unless that is itself a frame.
    int f = current_level;
    if (current_level >= 1 && levels[current_level - 1].list_role == 2)
        f = current_level - 1;
    else if (levels[current_level].list_role == 2)
        return 1;
    const win_geometry* g = levels[f].geometry;
    if (w != levels[f].window || levels[f].kind != level_kind::ordinary || !levels[f].ready || !g || g->list_kind == 0)
        return 1;
    const plat::Window main = levels[0].window;
    // For kind 1 the new width goes straight to the handler and the row counts stay untouched.
    if (g->list_kind == 1) {
        if (list_db_resize)
            list_db_resize(static_cast<int>(g->columns));
        plat::post_message(main, wmu::relayout, static_cast<uintptr_t>(f), current_level);
        return 1;
    }
    const bool body = f != current_level;
    // With 12 rows in the frame's geometry, the current level gets 11 and the frame 12. The
    // minimum of 1 for r means a frame keeps at least 2.
    int r = static_cast<int>(g->rows) - (body ? 1 : 0);
    int c = static_cast<int>(g->columns);
    r = std::max(r, 1);
    c = std::max(c, 1);
    current_rows = r;
    levels[current_level].rows = r;
    if (body)
        levels[f].rows = r + 1;
    // The relayout is posted ahead of the list's own resize message, so the levels are laid out
    // before the array hook runs.
    plat::post_message(main, wmu::relayout, static_cast<uintptr_t>(f), current_level);
    plat::post_message(main, wmu::list_resize, static_cast<uintptr_t>(r), c);
    return 1;
}

void (*drop_text_received)(const char* text, int length) = nullptr;

intptr_t __win_send_copydata(plat::Window w, plat::Window from, const char* text)
{
    if (text == nullptr)
        text = "";
    // The record lives on this stack frame and points at the caller's text, which works because
    // the send returns only after delivery. A receiver that needs the text later has to copy it.
    plat::msg::copydata_record r;
    r.kind = copydata_drop_text;
    r.data = text;
    r.size = static_cast<int>(std::strlen(text));
    return plat::send_message(w, plat::msg::copydata, static_cast<uintptr_t>(from), reinterpret_cast<intptr_t>(&r));
}

intptr_t __win_status_wndproc(plat::Window w, unsigned message, uintptr_t wparam, intptr_t lparam)
{
    return plat::default_proc(w, message, wparam, lparam);
}

intptr_t __win_level_wndproc(plat::Window w, unsigned message, uintptr_t wparam, intptr_t lparam)
{
    // While an external program runs or the main window is minimised, nothing below applies, not
    // even painting or the close box.
    if (external_program || plat::is_minimised(levels[0].window))
        return plat::default_proc(w, message, wparam, lparam);
    intptr_t answer = 0;
    if (win_keyboard_message(w, message, wparam, lparam, 1, answer))
        return answer;
    switch (message) {
    // Only these two private messages are taken here, whereas the main window offers every message
    // to win_private_message.
    case wmu::value:
    case wmu::set_level_window:
        win_private_message(w, message, wparam, lparam, answer);
        return answer;
    case wmu::control:
        __win_control_command(w, wparam, lparam, 1);
        return 0;
    case plat::msg::command:
        __win_control_command(w, wparam, lparam, 1);
        return 0;
    case plat::msg::close:
        on_close(w);
        return 0;
    case plat::msg::activate_app:
        on_activate_app(wparam);
        return 0;
    case plat::msg::setfocus:
        win_focus_gained(w);
        return 0;
    case plat::msg::killfocus:
        win_focus_lost();
        return 0;
    case plat::msg::lbuttondown:
        __win_lbutton_down(1, w, wparam, lparam);
        return 0;
    case plat::msg::lbuttonup:
        __win_lbutton_up(1, w, wparam, lparam);
        return 0;
    case plat::msg::rbuttondown:
        __win_rbutton_down(1, w, wparam, lparam);
        return 0;
    case plat::msg::rbuttonup:
        __win_rbutton_up(w);
        return 0;
    case plat::msg::lbuttondblclk:
        win_double_click(w, false, lparam);
        return 0;
    case plat::msg::mousemove: {
        // The key bar learns where the mouse is, in the main window's terms
        // (it lets go of its hint when the mouse left it for a level).
        int x = plat::msg::point_x(lparam), y = plat::msg::point_y(lparam);
        plat::client_to_screen(w, x, y);
        plat::screen_to_client(levels[0].window, x, y);
        __fk_hit_test(1, x, y);
        // Gets the untouched lparam, in this window's own coordinates; only the key bar needs the
        // converted point.
        __win_mouse_click(w, lparam, mouse_move);
        return 0;
    }
    case plat::msg::mousewheel:
        win_mouse_wheel(w, wparam);
        return 0;
    case plat::msg::hscroll:
    case plat::msg::vscroll:
        win_level_scroll(w, message == plat::msg::hscroll, wparam, lparam);
        return 0;
    case plat::msg::size:
        // When the window was moved, the list is not adapted yet: the move reports a size again,
        // and that pass finds it whole and goes on. For windows that are not lists, both calls
        // return without effect.
        if (main_ready && !snap_list_window(w))
            __win_list_resized(w);
        return 0;
    case plat::msg::paint:
        if (win_services.paint)
            win_services.paint(win_level_of_window(w), w);
        return 0;
    case plat::msg::ctlcolor:
        return __win_ctl_colour(message, reinterpret_cast<plat::ctl_colours*>(wparam), static_cast<plat::Window>(lparam));
    case plat::msg::parent_notify:
        win_ctl_parent_notify(wparam, lparam);
        return 0;
    case plat::msg::copydata: {
        // Records of other kinds change nothing; every record answers 1.
        const auto* r = reinterpret_cast<const plat::msg::copydata_record*>(lparam);
        // Missing data or a size of 0 or less reaches the hook as length 0. The text has no
        // terminator to rely on, so the length must travel with it.
        if (r != nullptr && r->kind == copydata_drop_text && drop_text_received != nullptr)
            drop_text_received(static_cast<const char*>(r->data), r->data != nullptr && r->size > 0 ? r->size : 0);
        return 1;
    }
    default:
        return plat::default_proc(w, message, wparam, lparam);
    }
}

} // namespace wolm
