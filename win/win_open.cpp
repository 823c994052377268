// Opening a level: origin, clamping, depth limit, push, and the level window.
#include "win/win_open.h"

#include <algorithm>

#include "plat/dc.h"
#include "plat/pump.h"
#include "plat/screen.h"
#include "runtime/config_settings.h"
#include "runtime/con_screen.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "win/caret_place.h"
#include "win/paint_text_state.h"
#include "win/win_activate.h"
#include "win/win_classes.h"
#include "win/win_grid.h"
#include "win/win_hooks.h"
#include "win/win_level.h"
#include "win/win_post.h"
#include "win/win_scroll_buttons.h"
#include "win/win_scrollbar_level.h"

namespace wolm {
namespace {

const char* const depth_text = "Maximale Windowtiefe wurde überschritten."_cp850;
const char* const depth_error_text = "Fehler: Maximale Windowtiefe wurde überschritten."_cp850;
const char create_error_text[] = "Fehler: Fenster konnte nicht erzeugt werden.";

// When a lower level is current, the stack returns to the top first; the
// navigation request of the deferred level's dialogue carries over, and the
// requested origin survives.
void return_to_top()
{
    mask_dialog* from = levels[deferred_level].dialog;
    const bool carry = from && win_dialog_hooks.get_navigation && win_dialog_hooks.set_navigation;
    const int navigation = carry ? win_dialog_hooks.get_navigation(from) : 0;
    const int row = win_pos_row, col = win_pos_col;
    __win_select_level();
    win_pos_row = row;
    win_pos_col = col;
    mask_dialog* to = levels[current_level].dialog;
    if (carry && to)
        win_dialog_hooks.set_navigation(to, navigation);
}

bool main_minimised() { return plat::is_minimised(levels[0].window); }

// The new level's character screen: its colour class, the default text
// output, a cleared grid (unless the level brings its own background, or a
// list is built that draws its own rows) and the print position at the
// first cell.
void prepare_screen(int level, int colour_class)
{
    __con_color_class(colour_class);
    out_font_attr = 1;
    out_frame_style = 0;
    const int* own = levels[level].background;
    const bool list = list_open_kind != 0 || levels[level].list_role != 0;
    const int select_style = ini_settings.gr_selectstyle;
    if ((own[0] < 0 || own[1] < 0 || own[2] < 0) && (!list || select_style == 1 || select_style == 9))
        __con_cls_window();
    con_row = 1;
    con_col = 1;
    con_row_offset = 0;
    con_col_offset = 0;
    __con_color_class(colour_class);
}

} // namespace

int __win_wait_message()
{
    plat::pump(true);
    return 1;
}

int __win_main_minimise()
{
    plat::show_window(levels[0].window, plat::show_minimised);
    plat::pump(false);
    return 0;
}

int __win_open(int window_type, int, double rows, double columns, int colour_class, int, const char* title,
               int scroll_bars)
{
    const int opener = current_level;
    if (deferred_level > 0)
        return_to_top();

    // Origin: coordinates not kept are centred.
    int row = win_pos_row, col = win_pos_col;
    if (keep_window_position == 0 || row == 0) {
        row = static_cast<int>((screen_rows - rows) / 2 + 1);
        if (window_caption == 1)
            --row;
    }
    if (keep_window_position == 0 || col == 0) {
        col = static_cast<int>((screen_cols - columns) / 2 + 1);
        if (list_open_kind != 0)
            --col;
    }

    // Clamping, in this order.
    col = std::max(col, 1);
    if (rows < 0) rows = 1;
    if (columns < 0) columns = 1;
    row = std::max(row, 1);
    col = std::min(col, screen_cols);
    row = std::min(row, screen_rows);
    if (row + rows - 1 > screen_rows)
        rows = screen_rows - row + 1;

    // Depth limit. The message goes to the message line; no setting of the
    // message output is changed by it.
    if (current_level >= window_depth_limit) {
        msg_beep();
        msg_emit(msg_line, depth_text);
        while (__key_get() >= key_request_base) {
        }
        return 0;
    }

    if (list_open_kind == 0 && list_open_body == 0) {
        const int keep_row = win_pos_row, keep_col = win_pos_col;
        plat::pump(false);
        win_pos_row = keep_row;
        win_pos_col = keep_col;
        if (deferred_level > 0)
            return_to_top();
    }

    // Push. What is changed here is put back when the window cannot be made.
    const int saved_rows = current_rows, saved_cols = current_cols, saved_class = current_colour_class;
    const int saved_row = win_pos_row, saved_col = win_pos_col;
    const int level = current_level + 1;
    current_level = level;
    levels[level].input_owner = 0;
    levels[level].input_mode = 0;
    levels[level].opener = opener;
    levels[level].anchor_mode = anchor_mode;
    levels[level].window = plat::no_window;
    levels[level].dialog = nullptr;
    levels[level].runtime_fields = 0;
    levels[level].window_type = window_type;
    levels[level].top = row;
    levels[level].left = col;
    levels[level].colour = colour_class & 0x0F;
    levels[level].rows = static_cast<int>(rows);
    levels[level].cols = static_cast<int>(columns);
    current_colour_class = colour_class & 0x0F;
    current_rows = static_cast<int>(rows);
    current_cols = static_cast<int>(columns);
    win_pos_row = row;
    win_pos_col = col;

    // Visible columns (the stored column count keeps the requested value).
    if (list_vscroll_range > 0 && col + columns >= grid_cols - 1)
        columns = grid_cols - col - 2;
    else if (!anchor_placement && col + columns > screen_cols + 1)
        columns = screen_cols - col + 1;
    levels[level].visible_cols = static_cast<int>(columns);

    if (!__win_create_level_window(rows, columns, title, scroll_bars)) {
        // A level without a window would take every later statement to a
        // dead window: the push is undone and the failure reported.
        levels[level].window = plat::no_window;
        levels[level].ready = 0;
        current_level = level - 1;
        current_rows = saved_rows;
        current_cols = saved_cols;
        current_colour_class = saved_class;
        win_pos_row = saved_row;
        win_pos_col = saved_col;
        if (level <= win_level_max_window)
            msg_emit(msg_error, create_error_text);
        return 0;
    }
    win_notify_opened(level);
    prepare_screen(level, colour_class & 0x0F);
    return 1;
}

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
    unsigned style = 0;
    int extra_w = 0, extra_h = 0;
    if (!is_list) {
        if (window_caption == 1) {
            extra_w = 2 * m.dlgframe_width;
            extra_h = scroll_bars == 2 ? m.caption_height : 2 * m.dlgframe_height + m.caption_height;
            style |= plat::ws_caption;
        } else {
            extra_w = window_dialog_frame ? 2 * m.dlgframe_width : 0;
            extra_h = window_dialog_frame ? 2 * m.dlgframe_height : 1;
        }
        if (scroll_bars == 2 || scroll_bars == 3) {
            style |= plat::ws_vscroll;
            extra_w = (window_caption == 0 && window_dialog_frame == 1) ? m.vscroll_width + m.dlgframe_width + 3
                                                                        : m.vscroll_width + 2;
        }
        if (scroll_bars == 1 || scroll_bars == 3) {
            style |= plat::ws_hscroll;
            extra_h = m.hscroll_height + m.caption_height;
        }
    } else {
        if (window_caption == 1) {
            style |= plat::ws_caption | plat::ws_thickframe;
            extra_w = 2 * m.frame_width;
            extra_h = 2 * m.frame_height + m.caption_height - m.border_height - 1;
        } else {
            extra_w = window_dialog_frame ? 2 * m.dlgframe_width : 0;
            extra_h = window_dialog_frame ? 2 * m.dlgframe_height : -1;
        }
        if (list_open_kind == 2) {
            if (list_vscroll_range > 0) {
                style |= plat::ws_vscroll;
                extra_w += m.vscroll_width;
            }
        } else {
            extra_w += 17;  // the strip of scroll buttons
        }
        if (levels[level].visible_cols < list_total_cols) {
            style |= plat::ws_hscroll;
            extra_h += m.hscroll_height - 1;
        }
    }

    int width = static_cast<int>(cell_width * columns + extra_w);
    int height = static_cast<int>((cell_height + 1) * rows + extra_h);
    const win_geometry* main_geo = levels[0].geometry;
    const int grid_x0 = main_geo ? main_geo->x : 0;
    const int grid_y0 = main_geo ? main_geo->y : 0;
    const int row = levels[level].top;
    const int col = levels[level].left;
    const bool anchored = anchor_mode || anchor_placement;

    int x = 0, y = 0;
    if (!anchored) {
        x = grid_x0 + (col - 1) * cell_width + ((window_caption == 1 || list_vscroll_range != 0) ? m.frame_width / 2 : m.frame_width);
        if (col == 2 && static_cast<int>(columns) == 78) {
            const plat::rect main_rect = plat::window_rect(levels[0].window);
            x = (plat::client_width(levels[0].window) - width - 2 * grid_left_margin) / 2 + main_rect.left +
                m.frame_width;
        }
        if (window_caption == 0 && col == 1 && static_cast<int>(columns) == 80)
            --x;
        x = std::max(x, 0);
        y = grid_y0 + (row - 1) * (cell_height + 1) + __win_main_client_top();
        if (window_caption == 0 && row > 1)
            y += 2;
        x += grid_left_margin;
    }
    if (list_open_body == 1) {
        x = 0;
        y = cell_height;
        width = static_cast<int>(cell_width * columns);
        height = static_cast<int>((cell_height + 1) * rows);
    } else if (is_list && col == 1) {
        x += cell_width / 2;
    }
    int anchor_on = 0;
    if (anchored) {
        anchor_col = std::max(anchor_col, 1.0);
        anchor_row = std::max(anchor_row, 1.0);
        win_pos_col = static_cast<int>(anchor_col);
        win_pos_row = static_cast<int>(anchor_row);
        x = grid_x0 + (win_pos_col - 1) * cell_width + m.frame_width + grid_left_margin;
        if (anchor_level > 0 && anchor_level < level && levels[anchor_level].window != plat::no_window) {
            const plat::Window aw = levels[anchor_level].window;
            const win_geometry* ag = levels[anchor_level].geometry;
            int px = static_cast<int>((anchor_col - 1) * (ag ? ag->cell_width : cell_width));
            int py = static_cast<int>((anchor_row - 1) * ((ag ? ag->cell_height : cell_height) + 1));
            plat::client_to_screen(aw, px, py);
            x = px;
            y = py;
            anchor_on = anchor_level;
        } else {
            y = static_cast<int>(grid_y0 + (anchor_row - 1) * (cell_height + 1) + __win_main_client_top() + 1);
        }
        if (anchor_placement)
            levels[level].anchor_level = anchor_level;
        width = static_cast<int>(cell_width * columns);
        height = static_cast<int>((cell_height + 1) * rows + 1);
    }

    __win_level_geometry_alloc();
    win_geometry& g = *levels[level].geometry;
    g = win_geometry{};
    g.x = x;
    g.y = y;
    g.columns = columns;
    g.extra_width = extra_w;
    g.rows = rows;
    g.extra_height = extra_h;
    g.grid_x = grid_x0 + grid_left_margin;
    g.grid_y = grid_y0;
    g.cell_width = cell_width;
    g.cell_height = cell_height;
    g.main_client_top = __win_main_client_top();
    g.list_kind = list_open_kind;
    g.anchor_col = anchor_col;
    g.anchor_row = anchor_row;
    levels[level].kind = level_kind::ordinary;
    levels[level].window = plat::no_window;
    levels[level].input_mode = 0;

    if (!anchored) {
        style |= plat::ws_popup | plat::ws_border | plat::ws_sysmenu;
    } else {
        style |= plat::ws_child;
    }
    if (window_caption == 0) {
        if (!window_dialog_frame)
            style &= ~(plat::ws_border | plat::ws_sysmenu);
        else
            style = (style & ~(plat::ws_caption | plat::ws_sysmenu)) | plat::ws_dlgframe;
    }

    plat::create_params p;
    p.class_name = level_class_name;
    p.title = title ? title : "";
    p.x = x;
    p.y = y;
    p.width = width;
    p.height = height;
    if (list_open_body == 1) {
        p.style = plat::ws_child;
        p.parent = levels[level - 1].window;
    } else if (anchored) {
        const plat::Window parent_window = anchor_on > 0 ? levels[anchor_on].window : levels[0].window;
        p.style = anchor_mode ? plat::ws_child : style;
        p.parent = parent_window;
        plat::screen_to_client(parent_window, p.x, p.y);
    } else {
        p.style = style;
        p.parent = levels[0].window;
    }
    const plat::Window w = plat::create_window(p);
    if (w == plat::no_window)
        return 0;
    levels[level].window = w;

    if (list_open_kind != 0 || list_open_body == 1)
        levels[level].list_role = 1;
    for (auto& b : levels[level].scroll_buttons)
        b = plat::no_window;
    if (is_list && list_open_kind == 1 && list_open_body == 0 && !win_create_scroll_buttons(level, rows)) {
        plat::destroy_window(w);
        levels[level].window = plat::no_window;
        return 0;
    }
    win_level_scrollbars(level, rows, columns, scroll_bars);
    if (list_open_kind == 2)
        levels[level].visible_list_rows = list_visible_rows;
    list_vscroll_range = 0;
    list_visible_rows = 0;

    if (!windows_hidden && !main_minimised()) {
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
    return 1;
}

} // namespace wolm
