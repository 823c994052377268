/*
 * Fits the main window to a grid of rows and columns, and places level windows by cell position.
 * Both paths work on the shared cell size, grid counts and level table: __win_set_screen_size
 * stores the new counts first and derives the window from them, while __win_move_cells reads those
 * counts to centre or limit a level's window.
 */
#include "win/util_geometry.h"

#include <algorithm>

#include "plat/backing.h"
#include "plat/pump.h"
#include "plat/screen.h"
#include "win/status_window.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_main_proc.h"

namespace wolm {

int __win_main_iconic() { return plat::is_minimised(levels[0].window) ? 1 : 0; }

int __win_main_maximised() { return plat::is_maximised(levels[0].window) ? 1 : 0; }

int __win_set_screen_size(int r, int c, int h, int w, int y, int x)
{
    if (r < 1 || c < 1)
        return 1;
    grid_rows = screen_rows = levels[0].rows = r;
    grid_cols = screen_cols = levels[0].cols = c;
    const plat::Window main = levels[0].window;
    plat::invalidate_rect(main, plat::rect{0, keybar_height, plat::client_width(main), plat::client_height(main)});
    // A minimised or maximised window keeps its place: the counts are stored, but the size and
    // position arguments go unused.
    if (plat::is_minimised(main)) {
        plat::pump(false);
        return 1;
    }
    if (plat::is_maximised(main)) {
        __win_fit_grid_maximised();
        plat::pump(false);
        return 1;
    }
    const plat::rect place = plat::window_rect(main);
    int cx = place.left, cy = place.top;
    int width = w, height = h;
    // One missing size is enough for both to be computed, so a height of 600 with width 0 is
    // replaced too.
    if (h <= 0 || w <= 0) {
        const plat::screen_metrics m = plat::screen();
        width = c * cell_width + 2 * m.frame_width;
        // The shared cell width itself shrinks. With 80 columns of 10 pixels, frames of 4 and 700
        // pixels free, 808 and 728 are too wide and 648 fits, at a width of 8.
        while (width > m.width - cx && cell_width > 1) {
            --cell_width;
            width = c * cell_width + 2 * m.frame_width;
        }
        height = r * (cell_height + 1) + m.frame_height + __win_main_client_top() + __win_status_height();
        while (height > m.height - cy && cell_height > 1) {
            --cell_height;
            height = r * (cell_height + 1) + m.frame_height + __win_main_client_top() + __win_status_height();
        }
    }
    if ((h <= 0 || w <= 0) && win_cells_unreadable(cell_width, cell_height)) {
        // The screen is too small for the grid in readable cells: the window
        // takes the free area and scrolls over the grid.
        win_main_take_free_area();
        plat::pump(false);
        return 1;
    }
    // The position is replaced only when both values are given; one alone is ignored.
    if (y != -9999 && x != -9999) {
        cy = y;
        cx = x;
    }
    plat::move_window(main, cx, cy, width, height);
    __win_resize_grid(width, height, cx, cy);
    plat::pump(false);
    return 1;
}

int __win_move_cells(double a, double b, double h, double w)
{
    const int level = current_level;
    if (level < 0 || level >= win_level_slots)
        return 1;
    win_geometry* g = levels[level].geometry;
    // Noted before h and w are filled from the level's own size, because only sizes the caller
    // gave are written back below.
    const bool height_given = h > 0, width_given = w > 0;
    if (!height_given)
        h = g ? g->rows : 0;
    if (!width_given)
        w = g ? g->columns : 0;
    // A height of 5 on 25 screen rows gives row (25 - 5) / 2 + 1 = 11.
    if (a == 0)
        a = (screen_rows - h) / 2 + 1;
    if (b == 0)
        b = (screen_cols - w) / 2 + 1;
    int x = 0, y = 0;
    if (level > 0) {
        a = std::clamp(a, 1.0, static_cast<double>(screen_rows));
        b = std::clamp(b, 1.0, static_cast<double>(screen_cols));
        levels[level].top = static_cast<int>(a);
        levels[level].left = static_cast<int>(b);
        const win_geometry* main_geo = levels[0].geometry;
        const int y0 = main_geo ? main_geo->y : 0, x0 = main_geo ? main_geo->x : 0;
        // Rows count from 1 and take cell_height + 1 pixels, so row 3 with a cell height of 15
        // starts 32 pixels below the first.
        y = static_cast<int>(__win_main_client_top() + y0 + (a - 1) * (cell_height + 1));
        x = grid_left_margin + static_cast<int>(x0 + (b - 1) * cell_width + 2);
    } else {
        y = static_cast<int>(a);
        x = static_cast<int>(b);
    }
    const plat::Window win = levels[level].window;
    const plat::rect r = plat::window_rect(win);
    int width = r.width(), height = r.height();
    if (level > 0 && g) {
        if (height_given) {
            g->rows = h;
            levels[level].rows = current_rows = static_cast<int>(h);
            // extra_height is the part of the window beyond its cells, so it is added after the
            // conversion to pixels.
            height = static_cast<int>(h * (cell_height + 1)) + g->extra_height;
        }
        if (width_given) {
            g->columns = w;
            levels[level].cols = current_cols = static_cast<int>(w);
            width = static_cast<int>(w * cell_width) + g->extra_width;
        }
    }
    plat::move_window(win, x, y, width, height);
    return 1;
}

} // namespace wolm
