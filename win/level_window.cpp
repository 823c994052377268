// The window of a level that __win_open has pushed, made in phases: the
// frame (style and the pixels around the grid), the place and size, the
// geometry kept for the level, the window itself, its list parts and scroll
// bars, and showing it.
#include "win/win_open.h"

#include <algorithm>

#include "plat/dc.h"
#include "plat/pump.h"
#include "plat/screen.h"
#include "plat/window_view.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"
#include "win/caret_place.h"
#include "win/paint_text_state.h"
#include "win/status_window.h"
#include "win/vscreen_scroll.h"
#include "win/win_activate.h"
#include "win/win_classes.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_post.h"
#include "win/win_scroll_buttons.h"
#include "win/win_scrollbar_level.h"

namespace wolm {
namespace {

const char* const depth_error_text = "Fehler: Maximale Windowtiefe wurde überschritten."_cp850;

// The window style and the pixels the frame, caption and scroll bars add to
// the grid.
struct level_frame {
    unsigned style = 0;
    int extra_w = 0;
    int extra_h = 0;
};

level_frame mask_frame(int scroll_bars, const plat::screen_metrics& m)
{
    level_frame f;
    if (window_caption == 1) {
        f.extra_w = 2 * m.dlgframe_width;
        // At least the pixel below the last row that a window without a
        // frame keeps too: the rows begin a pixel down, and without it a
        // button in the last row lost its lowest line and its caption a size.
        f.extra_h = std::max(1, scroll_bars == 2 ? m.caption_height : 2 * m.dlgframe_height + m.caption_height);
        f.style |= plat::ws_caption;
    } else {
        f.extra_w = window_dialog_frame ? 2 * m.dlgframe_width : 0;
        f.extra_h = window_dialog_frame ? 2 * m.dlgframe_height : 1;
    }
    if (scroll_bars == 2 || scroll_bars == 3) {
        f.style |= plat::ws_vscroll;
        f.extra_w = (window_caption == 0 && window_dialog_frame == 1) ? m.vscroll_width + m.dlgframe_width + 3
                                                                      : m.vscroll_width + 2;
    }
    if (scroll_bars == 1 || scroll_bars == 3) {
        f.style |= plat::ws_hscroll;
        f.extra_h = m.hscroll_height + m.caption_height;
    }
    return f;
}

level_frame list_frame(int level, const plat::screen_metrics& m)
{
    level_frame f;
    if (window_caption == 1) {
        f.style |= plat::ws_caption | plat::ws_thickframe;
        f.extra_w = 2 * m.frame_width;
        f.extra_h = 2 * m.frame_height + m.caption_height - m.border_height - 1;
    } else {
        f.extra_w = window_dialog_frame ? 2 * m.dlgframe_width : 0;
        f.extra_h = window_dialog_frame ? 2 * m.dlgframe_height : -1;
    }
    if (list_open_kind == 2) {
        if (list_vscroll_range > 0) {
            f.style |= plat::ws_vscroll;
            f.extra_w += m.vscroll_width;
        }
    } else {
        f.extra_w += scroll_button_strip_width;
    }
    if (levels[level].visible_cols < list_total_cols) {
        f.style |= plat::ws_hscroll;
        f.extra_h += m.hscroll_height - 1;
    }
    return f;
}

// Where the window goes (screen pixels; for an anchored level those of the
// window it is anchored in) and its size.
struct level_place {
    int grid_x0 = 0, grid_y0 = 0;  // the grid's origin: that of the main window's geometry
    int x = 0, y = 0;
    int width = 0, height = 0;
    int anchor_on = 0;  // the level whose window holds an anchored level (0: the main window)
    int shown_height = 0;  // a window too high for its room shows this much of it (0: all)
};

// The frame of a free window, its title bar included, stays between the
// function-key bar and the status line, as the rows it was given do without
// one: a window that the frame would take over the status line goes up, as
// far as the function-key bar lets it, and one still too high for the room
// shows what the room holds and scrolls over the rest (cut to the room, it
// hid its last rows, their fields and buttons out of reach). frame is the
// desktop's frame around the client area (none without a window manager:
// the rows fit already).
void keep_frame_in_grid(const plat::rect& frame, level_place& p)
{
    if (frame.top == 0 && frame.bottom == 0)
        return;
    const plat::Window main = levels[0].window;
    int x = 0, grid_top = __win_main_client_top();
    plat::client_to_screen(main, x, grid_top);
    x = 0;
    int status_top = win_main_visible_height() - win_status_area_height();
    plat::client_to_screen(main, x, status_top);
    const int highest = grid_top + frame.top;
    const int lowest_end = status_top - frame.bottom;
    if (p.y + p.height > lowest_end)
        p.y = std::max(highest, lowest_end - p.height);
    if (p.y + p.height > lowest_end)
        p.shown_height = std::max(1, lowest_end - p.y);
}

// A free level at its row and column of the main window's grid.
void place_free(int level, double columns, int width, const plat::screen_metrics& m, level_place& p)
{
    const int row = levels[level].top;
    const int col = levels[level].left;
    p.x = p.grid_x0 + (col - 1) * cell_width +
          ((window_caption == 1 || list_vscroll_range != 0) ? m.frame_width / 2 : m.frame_width);
    if (col == 2 && static_cast<int>(columns) == 78) {
        const plat::rect main_rect = plat::window_rect(levels[0].window);
        p.x = (plat::client_width(levels[0].window) - width - 2 * grid_left_margin) / 2 + main_rect.left +
              m.frame_width;
    }
    if (window_caption == 0 && col == 1 && static_cast<int>(columns) == 80)
        --p.x;
    p.x = std::max(p.x, 0);
    p.y = p.grid_y0 + (row - 1) * (cell_height + 1) + __win_main_client_top();
    if (window_caption == 0 && row > 1)
        p.y += 2;
    p.x += grid_left_margin;
    // A window with a title bar: the row is where the window begins, its
    // title bar included, as the cells count it; the desktop draws the bar
    // above the client area (as high as the main window's, once the window
    // manager has told it), so the client area lies that much lower and the
    // bar does not cover the function-key bar or the row above.
    if (window_caption == 1) {
        const plat::rect frame = plat::frame_margins(levels[0].window);
        p.y += frame.top;
        keep_frame_in_grid(frame, p);
    }
}

// An anchored level at the anchor cell, in the anchor level's window when
// that one is open and below this level, else in the main window.
void place_anchored(int level, double rows, double columns, const plat::screen_metrics& m, level_place& p)
{
    anchor_col = std::max(anchor_col, 1.0);
    anchor_row = std::max(anchor_row, 1.0);
    win_pos_col = static_cast<int>(anchor_col);
    win_pos_row = static_cast<int>(anchor_row);
    p.x = p.grid_x0 + (win_pos_col - 1) * cell_width + m.frame_width + grid_left_margin;
    if (anchor_level > 0 && anchor_level < level && levels[anchor_level].window != plat::no_window) {
        const plat::Window aw = levels[anchor_level].window;
        const win_geometry* ag = levels[anchor_level].geometry;
        int px = static_cast<int>((anchor_col - 1) * (ag ? ag->cell_width : cell_width));
        int py = static_cast<int>((anchor_row - 1) * ((ag ? ag->cell_height : cell_height) + 1));
        plat::client_to_screen(aw, px, py);
        p.x = px;
        p.y = py;
        p.anchor_on = anchor_level;
    } else {
        p.y = static_cast<int>(p.grid_y0 + (anchor_row - 1) * (cell_height + 1) + __win_main_client_top() + 1);
    }
    if (anchor_placement)
        levels[level].anchor_level = anchor_level;
    p.width = static_cast<int>(cell_width * columns);
    p.height = static_cast<int>((cell_height + 1) * rows + 1);
}

level_place place_level(int level, double rows, double columns, const level_frame& f, bool is_list,
                        const plat::screen_metrics& m)
{
    level_place p;
    const win_geometry* main_geometry = levels[0].geometry;
    p.grid_x0 = main_geometry ? main_geometry->x : 0;
    p.grid_y0 = main_geometry ? main_geometry->y : 0;
    p.width = static_cast<int>(cell_width * columns + f.extra_w);
    p.height = static_cast<int>((cell_height + 1) * rows + f.extra_h);
    const bool anchored = anchor_mode || anchor_placement;
    if (!anchored)
        place_free(level, columns, p.width, m, p);
    if (list_open_body == 1) {
        // A list's body lies in its frame level's window, below the titles.
        p.x = 0;
        p.y = cell_height;
        p.width = static_cast<int>(cell_width * columns);
        p.height = static_cast<int>((cell_height + 1) * rows);
    } else if (is_list && levels[level].left == 1) {
        p.x += cell_width / 2;
    }
    if (anchored)
        place_anchored(level, rows, columns, m, p);
    return p;
}

// The geometry the level keeps: its place, grid, cell size and anchor.
void keep_geometry(int level, double rows, double columns, const level_frame& f, const level_place& p)
{
    __win_level_geometry_alloc();
    win_geometry& g = *levels[level].geometry;
    g = win_geometry{};
    g.x = p.x;
    g.y = p.y;
    g.columns = columns;
    g.extra_width = f.extra_w;
    g.rows = rows;
    g.extra_height = f.extra_h;
    g.grid_x = p.grid_x0 + grid_left_margin;
    g.grid_y = p.grid_y0;
    g.cell_width = cell_width;
    g.cell_height = cell_height;
    g.main_client_top = __win_main_client_top();
    g.list_kind = list_open_kind;
    g.anchor_col = anchor_col;
    g.anchor_row = anchor_row;
}

// The window's own style: a pop-up (a child when anchored), its frame by
// the caption and dialog-frame settings.
unsigned window_style(unsigned style, bool anchored)
{
    style |= anchored ? plat::ws_child : plat::ws_popup | plat::ws_border | plat::ws_sysmenu;
    if (window_caption == 0) {
        if (!window_dialog_frame)
            style &= ~(plat::ws_border | plat::ws_sysmenu);
        else
            style = (style & ~(plat::ws_caption | plat::ws_sysmenu)) | plat::ws_dlgframe;
    }
    return style;
}

plat::Window create_level(int level, const char* title, const level_place& place, unsigned style)
{
    const bool anchored = anchor_mode || anchor_placement;
    plat::create_params p;
    p.class_name = level_class_name;
    p.title = title ? title : "";
    p.x = place.x;
    p.y = place.y;
    p.width = place.width;
    p.height = place.height;
    if (list_open_body == 1) {
        p.style = plat::ws_child;
        p.parent = levels[level - 1].window;
    } else if (anchored) {
        const plat::Window parent_window = place.anchor_on > 0 ? levels[place.anchor_on].window : levels[0].window;
        p.style = anchor_mode ? plat::ws_child : style;
        p.parent = parent_window;
        plat::screen_to_client(parent_window, p.x, p.y);
    } else {
        p.style = style;
        p.parent = levels[0].window;
    }
    return plat::create_window(p);
}

// A list's role and scroll buttons, the level's scroll bars. false (the
// window destroyed again) when the scroll buttons cannot be made.
bool add_level_parts(int level, plat::Window w, double rows, double columns, int scroll_bars, bool is_list)
{
    if (list_open_kind != 0 || list_open_body == 1)
        levels[level].list_role = 1;
    for (auto& b : levels[level].scroll_buttons)
        b = plat::no_window;
    if (is_list && list_open_kind == 1 && list_open_body == 0 && !win_create_scroll_buttons(level, rows)) {
        plat::destroy_window(w);
        levels[level].window = plat::no_window;
        return false;
    }
    win_level_scrollbars(level, rows, columns, scroll_bars);
    if (list_open_kind == 2)
        levels[level].visible_list_rows = list_visible_rows;
    list_vscroll_range = 0;
    list_visible_rows = 0;
    return true;
}

// Shows the window (activated or not, unless windows are hidden or the
// program minimised) with the anchor's background colour, and gives it its
// caret.
void show_level(int level, plat::Window w)
{
    if (!windows_hidden && !plat::is_minimised(levels[0].window)) {
        if (window_activation == 0) {
            plat::show_window(w, plat::show_no_activate);
        } else {
            plat::show_window(w, plat::show_normal);
            __win_post_activate_level(level);
        }
    }
    for (int k = 0; k < 3; ++k)
        levels[level].background[k] = anchor_background == 1 ? anchor_background_rgb[k] : -1;
    if (anchor_background == 1) {
        plat::Dc dc = plat::Dc::for_window(w);
        if (dc.valid())
            dc.fill_rect(plat::rect{0, 0, dc.width(), dc.height()},
                         plat::make_rgb(anchor_background_rgb[0], anchor_background_rgb[1], anchor_background_rgb[2]));
    }
    plat::pump(false);
    levels[level].ready = 1;
    __win_caret_create(w);
}

// A mask window never reaches past the free area of the screen: one whose
// cells need more room than that (80 columns of readable cells on a small
// screen) takes the free area and scrolls over its rows and columns, the
// field that takes the caret brought into sight; its right-hand columns
// were out of reach past the screen's edge. One that fits is moved back
// into the area.
void keep_within_free_area(plat::Window w, const level_place& place)
{
    const plat::screen_metrics m = plat::screen();
    const plat::rect margin = window_caption == 1 || window_dialog_frame ? plat::frame_margins(levels[0].window)
                                                                         : plat::rect{};
    const int free_w = m.work_right - m.work_left - margin.left - margin.right;
    const int free_h = m.work_bottom - m.work_top - margin.top - margin.bottom;
    const int room_h = place.shown_height > 0 ? std::min(free_h, place.shown_height) : free_h;
    if (place.width <= free_w && place.height <= room_h) {
        // One that fits but stands past the area's right edge (centred over
        // a grid wider than the screen) moves back to the left.
        const int x = std::clamp(place.x, m.work_left + margin.left, m.work_right - margin.right - place.width);
        if (x != place.x)
            plat::move_window(w, x, place.y, place.width, place.height);
        return;
    }
    const int shown_w = std::min(place.width, free_w), shown_h = std::min(place.height, room_h);
    plat::limit_window_size(w, shown_w, shown_h);
    const int x = std::clamp(place.x, m.work_left + margin.left, m.work_right - margin.right - shown_w);
    const int y = std::clamp(place.y, m.work_top + margin.top, m.work_bottom - margin.bottom - shown_h);
    plat::move_window(w, x, y, place.width, place.height);
}

} // namespace

int __win_create_level_window(double rows, double columns, const char* title, int scroll_bars)
{
    const int level = current_level;
    if (level > win_level_max_window) {
        msg_emit(msg_error, depth_error_text);
        return 0;
    }
    const plat::screen_metrics m = plat::screen();
    levels[level].edit_text[0] = '\0';
    levels[level].ready = 0;
    levels[level].list_role = 0;
    levels[level].visible_list_rows = 0;
    levels[level].caption = window_caption;

    const bool is_list = list_vscroll_range >= 1 || list_open_kind == 2;
    const level_frame frame = is_list ? list_frame(level, m) : mask_frame(scroll_bars, m);
    level_place place = place_level(level, rows, columns, frame, is_list, m);
    // A mask window scrolls over what its room does not hold; the others
    // are cut to their room.
    const bool scrolls_in_view = !is_list && list_open_body == 0 && !(anchor_mode || anchor_placement) && scroll_bars == 0;
    if (!scrolls_in_view && place.shown_height > 0)
        place.height = place.shown_height;
    keep_geometry(level, rows, columns, frame, place);
    levels[level].kind = level_kind::ordinary;
    levels[level].window = plat::no_window;
    levels[level].input_mode = 0;

    const unsigned style = window_style(frame.style, anchor_mode || anchor_placement);
    const plat::Window w = create_level(level, title, place, style);
    if (w == plat::no_window)
        return 0;
    levels[level].window = w;
    if (scrolls_in_view)
        keep_within_free_area(w, place);
    if (!add_level_parts(level, w, rows, columns, scroll_bars, is_list))
        return 0;
    show_level(level, w);
    return 1;
}

} // namespace wolm
