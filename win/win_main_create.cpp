// Creation of the main window.
#include "win/win_main_create.h"

#include <algorithm>

#include "plat/screen.h"
#include "runtime/config_settings.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_proc_state.h"
#include "win/vscreen_scroll.h"

namespace wolm {

int keybar_fixed_width = 0;

int win_keybar_button_width()
{
    if (ini_settings.gr_fontheight > 0)
        return 48;  // the virtual screen's buttons keep their full size
    return std::clamp((grid_cols * cell_width - keybar_fixed_width) / 24, 1, 48);
}

namespace {

// Pixels a panel docked at the left or right edge takes from the width, and
// one at the top or bottom from the height.
int side_panel_width(const plat::screen_metrics& m) { return m.width - (m.work_right - m.work_left); }
int top_panel_height(const plat::screen_metrics& m) { return m.work_top; }

} // namespace

intptr_t win_main_create(plat::Window w)
{
    if (current_level != 0)
        return 0;
    levels[0].window = w;
    const plat::screen_metrics m = plat::screen();
    const wolm_settings& s = ini_settings;

    // The area the grid is fitted into: the whole screen when maximised; the
    // size the window had when the program last ended; the 640 x 480
    // design's size scaled to the screen, less the panels at its edges.
    int width = plat::client_width(w);
    int height = plat::client_height(w);
    int panels_x = 0, panels_y = 0;
    if (s.sizemax == 1) {
        width = m.width;
        height = m.height;
    } else if (s.pixel_saved == 1) {
        width = s.pixel_x;
        height = s.pixel_y;
    } else if (s.fontbrei == 0 || s.fonthoe == 0) {
        width = s.pixel_x * m.width / 640;
        height = s.pixel_y * m.height / 480;
        panels_x = side_panel_width(m);
        panels_y = top_panel_height(m);
    }
    const int work_width = m.work_right - m.work_left, work_height = m.work_bottom - m.work_top;
    if (s.sizemax != 1) {
        // Never larger than the area the panels leave free.
        width = std::min(width - panels_x, work_width) + panels_x;
        height = std::min(height - panels_y, work_height) + panels_y;
    }

    cell_width = s.fontbrei > 0 ? s.fontbrei : std::max(1, (width - panels_x) / grid_cols);

    // Key bar: 24 square buttons above the grid.
    keybar_button_width = win_keybar_button_width();
    keybar_height = keybar_button_width + 8;

    if (s.fonthoe > 0) {
        cell_height = s.fonthoe;
    } else {
        const int top = __win_main_client_top() + panels_y;
        // One extra row and 6 pixels leave room for the status line.
        cell_height = std::max(4, (height - top - 6) / (grid_rows + 1) - 1);
    }
    // The whole window stays within the free area of the screen.
    if (s.sizemax != 1) {
        while (grid_cols * cell_width + 2 * m.frame_width > work_width && cell_width > 1)
            --cell_width;
        while ((grid_rows + 1) * (cell_height + 1) + 6 + keybar_height > work_height && cell_height > 4)
            --cell_height;
    }
    status_height = cell_height + 1 + 6;
    if (win_services.fonts_create)
        win_services.fonts_create(cell_height, cell_width, 1);

    const int full_width = grid_cols * cell_width + 2 * m.frame_width;
    const int full_height = grid_rows * (cell_height + 1) + keybar_height + status_height;
    plat::rect r = plat::window_rect(w);
    int x = r.left, y = r.top;
    if (s.mainpos_x == -999 && s.mainpos_y == -999) {
        x = std::max(m.work_left, m.work_left + (work_width - full_width) / 2);
        y = std::max(m.work_top, m.work_top + (work_height - full_height) / 2);
    } else if (s.sizemax != 1) {
        x = std::max(m.work_left, std::min(x, m.work_right - full_width));
        y = std::max(m.work_top, std::min(y, m.work_bottom - full_height));
    }

    win_stack_reset(w);
    win_geometry& g = *levels[0].geometry;
    g.x = x;
    g.y = y;
    g.columns = grid_cols;
    g.rows = grid_rows;
    g.extra_height = keybar_height;
    g.cell_width = cell_width;
    g.cell_height = cell_height;
    g.main_client_top = __win_main_client_top();

    if (s.sizemax == 1) {
        plat::move_window(w, 0, 0, m.width, m.height);
    } else if (r.left != x || r.top != y || r.width() != full_width || r.height() != full_height) {
        plat::move_window(w, x, y, full_width, full_height);
    }
    if (s.gr_fontheight > 0)
        __win_main_scrollbars();
    return 0;
}

} // namespace wolm
