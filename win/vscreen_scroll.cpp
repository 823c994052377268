// The main window's scroll bars over a grid larger than its client area.
#include "win/vscreen_scroll.h"

#include <algorithm>

#include "plat/backing.h"
#include "plat/kept_band.h"
#include "plat/msg.h"
#include "plat/screen.h"
#include "plat/scrollbar.h"
#include "runtime/config_settings.h"
#include "win/draw_convert.h"
#include "win/status_window.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_proc_state.h"
#include "win/win_scroll.h"
#include "win/win_scrollbar.h"

namespace wolm {
namespace {

plat::Window main_window() { return levels[0].window; }

bool virtual_screen() { return win_grid_scrolls(); }

struct layout {
    int visible_width = 0, visible_height = 0;
    int horizontal_range = 0, vertical_range = 0;
};

// The grid's extent against the client area. A bar takes room from the
// other direction, so which bars are needed is settled in turns: one bar
// can make the other necessary, never the other way round.
layout grid_layout()
{
    layout l;
    const plat::Window w = main_window();
    const int client_w = plat::client_width(w), client_h = plat::client_height(w);
    l.visible_width = client_w;
    l.visible_height = client_h;
    if (!virtual_screen())
        return l;
    const plat::screen_metrics m = plat::screen();
    const int total_w = screen_cols * cell_width;
    const int total_h = screen_rows * (cell_height + 1) + __win_main_client_top() + __win_status_height() - 1;
    bool need_h = false, need_v = false;
    for (int round = 0; round < 3; ++round) {
        l.visible_width = client_w - (need_v ? m.vscroll_width : 0);
        l.visible_height = client_h - (need_h ? m.hscroll_height : 0);
        need_h = total_w > l.visible_width;
        need_v = total_h > l.visible_height;
    }
    l.visible_width = std::max(0, client_w - (need_v ? m.vscroll_width : 0));
    l.visible_height = std::max(0, client_h - (need_h ? m.hscroll_height : 0));
    l.horizontal_range = std::max(0, total_w - l.visible_width);
    l.vertical_range = std::max(0, total_h - l.visible_height);
    return l;
}

// The grid's pixel (x, y), kept within the ranges, shown at the client's
// top-left corner: bars set, the window repainted and the field controls
// laid out again. true when the grid moved.
bool show_grid_at(plat::Window w, const layout& l, int x, int y)
{
    x = std::clamp(x, 0, l.horizontal_range);
    y = std::clamp(y, 0, l.vertical_range);
    if (x == grid_scroll_x && y == grid_scroll_y)
        return false;
    grid_scroll_x = x;
    grid_scroll_y = y;
    __win_main_scrollbars();
    plat::invalidate_window(w);
    if (win_services.relayout)
        win_services.relayout(1, -1, -1);
    return true;
}

} // namespace

bool win_grid_scrolls() { return ini_settings.gr_fontheight > 0 || grid_at_smallest == 1; }

bool win_keybar_stays() { return ini_settings.gr_fontheight <= 0; }

int win_keybar_scroll_y() { return win_keybar_stays() || no_scroll_offset ? 0 : scroll_offset_y; }

int win_main_visible_width()
{
    const plat::Window w = main_window();
    const bool bar = plat::scrollbar_shown(w, plat::sb_vertical);
    return std::max(0, plat::client_width(w) - (bar ? plat::screen().vscroll_width : 0));
}

int win_main_visible_height()
{
    const plat::Window w = main_window();
    const bool bar = plat::scrollbar_shown(w, plat::sb_horizontal);
    return std::max(0, plat::client_height(w) - (bar ? plat::screen().hscroll_height : 0));
}

vscreen_ranges win_main_scroll_ranges()
{
    const layout l = grid_layout();
    return vscreen_ranges{l.horizontal_range, l.vertical_range};
}

int __win_main_scrollbars()
{
    const plat::Window w = main_window();
    if (w == plat::no_window || !plat::window_exists(w))
        return 1;
    // The key bar stays at the top while the grid scrolls under it.
    plat::keep_top_band(w, virtual_screen() && win_keybar_stays() ? __win_main_client_top() : 0);
    if (!virtual_screen())
        return 1;
    const layout l = grid_layout();
    const int old_w = win_main_visible_width(), old_h = win_main_visible_height();
    grid_scroll_y = std::clamp(grid_scroll_y, 0, l.vertical_range);
    grid_scroll_x = std::clamp(grid_scroll_x, 0, l.horizontal_range);
    __win_set_scrollbar(w, 1, l.visible_height, 0, l.vertical_range, grid_scroll_y);
    __win_set_scrollbar(w, 0, l.visible_width, 0, l.horizontal_range, grid_scroll_x);
    // A bar that came or went changed the visible area: the status strip
    // keeps to its bottom edge.
    if (old_w != win_main_visible_width() || old_h != win_main_visible_height())
        __win_place_status();
    return 1;
}

bool win_main_scroll_into_view(const plat::rect& r)
{
    const plat::Window w = main_window();
    if (!virtual_screen() || w == plat::no_window || !plat::window_exists(w))
        return false;
    const layout l = grid_layout();
    const int shown_h = l.visible_height - win_status_area_height();
    int x = grid_scroll_x, y = grid_scroll_y;
    // Right or down first, then left or up: a part larger than the window
    // shows its left and top edges, below the key bar that stays.
    if (r.right > x + l.visible_width)
        x = r.right - l.visible_width;
    x = std::min(x, r.left);
    if (r.bottom > y + shown_h)
        y = r.bottom - shown_h;
    y = std::min(y, r.top - (win_keybar_stays() ? __win_main_client_top() : 0));
    return show_grid_at(w, l, x, y);
}

bool win_main_scroll_lines(int lines)
{
    const plat::Window w = main_window();
    if (!virtual_screen() || w == plat::no_window || !plat::window_exists(w))
        return false;
    return show_grid_at(w, grid_layout(), grid_scroll_x, grid_scroll_y + lines * (cell_height + 1));
}

intptr_t win_main_scroll(plat::Window w, bool horizontal, uintptr_t wparam, intptr_t lparam)
{
    if (lparam != 0 && scroll_to_control && scroll_to_control(w, horizontal, wparam, lparam))
        return 0;
    const int action = plat::msg::low_word(wparam);
    const int thumb = plat::msg::high_word(wparam);
    const layout l = grid_layout();
    int& offset = horizontal ? grid_scroll_x : grid_scroll_y;
    const int line = horizontal ? cell_width : cell_height + 1;
    const int page = horizontal ? l.visible_width : l.visible_height;
    switch (action) {
    case plat::msg::sb_line_up: offset -= line; break;
    case plat::msg::sb_line_down: offset += line; break;
    case plat::msg::sb_page_up: offset -= page; break;
    case plat::msg::sb_page_down: offset += page; break;
    case plat::msg::sb_thumb_position:
    case plat::msg::sb_thumb_track: offset = thumb; break;
    default: return 0;
    }
    offset = std::clamp(offset, 0, horizontal ? l.horizontal_range : l.vertical_range);
    __win_main_scrollbars();
    plat::invalidate_window(w);
    if (win_services.relayout)
        win_services.relayout(1, -1, -1);
    return 0;
}

} // namespace wolm
