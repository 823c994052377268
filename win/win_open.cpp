// Opening a level: origin, clamping, depth limit and push; the level's
// window is made in level_window.cpp.
#include "win/win_open.h"

#include <algorithm>

#include "plat/pump.h"
#include "runtime/config_settings.h"
#include "runtime/con_screen.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "win/paint_text_state.h"
#include "win/win_activate.h"
#include "win/win_grid.h"
#include "win/win_hooks.h"
#include "win/win_level.h"
#include "win/win_post.h"

namespace wolm {
namespace {

const char* const depth_text = "Maximale Windowtiefe wurde überschritten."_cp850;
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

// The new level's character screen: its colour class, the default text
// output, a cleared grid (unless the level brings its own background, or a
// list is built that draws its own rows) and the print position at the
// first cell.
void prepare_screen(int level, int colour_class)
{
    __con_color_class(colour_class);
    text_paint.out_font_attr = 1;
    text_paint.out_frame_style = 0;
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
    // A mask window that would reach past the screen at its place moves
    // back until it fits; only one larger than the screen is cut.
    if (list_open_kind == 0 && list_open_body == 0 && !anchor_placement) {
        if (col + columns - 1 > screen_cols)
            col = std::max(1, static_cast<int>(screen_cols - columns + 1));
        if (row + rows - 1 > screen_rows)
            row = std::max(1, static_cast<int>(screen_rows - rows + 1));
    }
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

} // namespace wolm
