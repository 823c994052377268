/*
 * Converts cell positions to pixels, measures and titles windows, and draws the focus outline for
 * the character grid. In these conversions cells count from 1 and a row takes cell_height + 1
 * pixels. Many of the functions act on the window of current_level, so the result depends on which
 * level is current at the call. The focus outline and the saved colour pair outlive a call: each
 * is kept so that a later call can undo it.
 */
#include "win/util_grid.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "plat/clock_wait.h"
#include "plat/codepage.h"
#include "plat/dc.h"
#include "plat/pump.h"
#include "plat/screen.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "win/caret_place.h"
#include "win/status_window.h"
#include "win/vscreen_scroll.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace wolm {

plat::rect focus_rect{0, -9999, 0, -9999};

namespace {

// There is a single slot, so a second save before the restore replaces the first pair.
int saved_standard_color = 1, saved_wolm_standard = 1;

plat::Window current_window()
{
    return current_level >= 0 && current_level < win_level_slots ? levels[current_level].window : plat::no_window;
}

// Inverts the outline of r (drawing it twice leaves the window as it was).
void invert_outline(plat::Window w, const plat::rect& r)
{
    plat::Dc dc = plat::Dc::for_window(w);
    if (!dc.valid())
        return;
    auto invert = [&](int x, int y) { dc.set_pixel(x, y, dc.get_pixel(x, y) ^ 0x00FFFFFFu); };
    // Every second pixel, as a dotted focus frame.
    for (int x = r.left; x < r.right; x += 2) {
        invert(x, r.top);
        // right and bottom are exclusive, hence the - 1 for the last line inside.
        invert(x, r.bottom - 1);
    }
    // Starts below the top line and ends above the bottom one, because a corner pixel inverted by
    // both loops would look untouched.
    for (int y = r.top + 1; y < r.bottom - 1; y += 2) {
        invert(r.left, y);
        invert(r.right - 1, y);
    }
}

} // namespace

int __win_cell_to_pixel(int type, double v, int flag)
{
    // The tiny addend keeps a position held just below a whole pixel from being cut to the one
    // before. Column 3.5 with cells of 8 pixels gives 20, before the margin.
    const double p = v + 0.00000000001 - 1;
    if (type == 1)
        return static_cast<int>(p * cell_width) + (flag ? 0 : grid_left_margin);
    if (type == 2)
        return flag ? static_cast<int>(p * (cell_height + 1))
                    : static_cast<int>(__win_main_client_top() + 1 + p * (cell_height + 1));
    return 0;
}

int __win_client_extent(int type)
{
    const plat::Window main = levels[0].window;
    // The larger value wins: a big window reports its free area, a small one the full height of
    // the grid.
    if (type == 1)
        return std::max(plat::client_height(main) - keybar_height - __win_status_height(),
                        (cell_height + 1) * screen_rows);
    if (type == 2)
        return std::max(plat::client_width(main), screen_cols * cell_width);
    // Decorations lie outside the client area on this platform.
    return type == 3 ? plat::client_height(main) : plat::client_width(main);
}

int __win_level_client_size(int level, plat::rect* r)
{
    if (level < 0 || level >= win_level_slots)
        return 0;
    const plat::Window w = levels[level].window;
    plat::rect out;
    out.top = level == 0 ? keybar_height : 0;
    int result = 1;
    if (level == 0 && plat::is_maximised(w)) {
        out.right = plat::client_width(w);
        out.bottom = plat::client_height(w) - __win_status_height();
        if (win_grid_scrolls()) {
            // The virtual screen reaches past the client area by the scroll ranges.
            const vscreen_ranges ranges = win_main_scroll_ranges();
            out.right += ranges.horizontal;
            out.bottom += ranges.vertical;
        }
        result = 0;
    } else {
        const int columns = level == 0 ? grid_cols : levels[level].visible_cols;
        const int rows = level == 0 ? grid_rows : levels[level].rows;
        out.right = out.left + columns * cell_width;
        // The last pixel row is left out: 25 rows with a cell height of 15 make 25 * 16 - 1 = 399
        // pixels.
        out.bottom = out.top + rows * (cell_height + 1) - 1;
    }
    if (r)
        *r = out;
    return result;
}

void __win_centre_window(plat::Window w, int* x, int* y)
{
    const plat::screen_metrics s = plat::screen();
    const plat::rect r = plat::window_rect(w);
    if (x)
        *x = (s.width - r.width()) / 2;
    // A 600 pixel window on a 1200 pixel screen gets y = 300 - 50 = 250.
    if (y)
        *y = (s.height - r.height()) / 2 - s.height / 24;
}

int __win_div100_round(int v)
{
    // 149 gives 1 and 150 gives 2. A negative value has a remainder of 0 or less and is never
    // rounded away from zero, so -199 gives -1.
    const int q = v / 100;
    return v - 100 * q >= 50 ? q + 1 : q;
}

int __win_set_text_zoom(double x)
{
    if (x >= 0)
        con_line_height = std::clamp(static_cast<int>(x * 100 + 0.0001), 50, 2400);
    else
        con_line_height = static_cast<int>(x);
    return 1;
}

int __win_swap_colour_pair(int restore, int value1, int value2)
{
    if (restore == 0) {
        saved_standard_color = ini_settings.gr_standard_color;
        saved_wolm_standard = ini_settings.gr_wolm_standard;
        ini_settings.gr_standard_color = value1;
        ini_settings.gr_wolm_standard = value2;
    } else {
        ini_settings.gr_standard_color = saved_standard_color;
        ini_settings.gr_wolm_standard = saved_wolm_standard;
    }
    return 1;
}

int __win_focus_rect(double r1, double c1, double r2, double c2)
{
    const plat::Window w = current_window();
    // Erasing means inverting the same pixels again. It must happen while the level that carries
    // the outline is still current and before those pixels are repainted, or a stray frame
    // appears.
    if (focus_rect.top != -9999) {
        invert_outline(w, focus_rect);
        focus_rect.top = -9999;
    }
    if (r1 == -9999)
        return 1;
    // The corners may come in either order; the outline loops need top and left to be the smaller
    // ones.
    if (r1 > r2) std::swap(r1, r2);
    if (c1 > c2) std::swap(c1, c2);
    plat::rect r;
    r.top = static_cast<int>((r1 - 1) * (cell_height + 1));
    r.left = static_cast<int>((c1 - 1) * cell_width);
    r.bottom = static_cast<int>((r2 - 1) * (cell_height + 1));
    r.right = static_cast<int>((c2 - 1) * cell_width);
    if (current_level == 0) {
        r.top += keybar_height;
        r.bottom += keybar_height;
        r.left += grid_left_margin;
        r.right += grid_left_margin;
    }
    // With equal edges the second line would fall before the first; two more pixels put it
    // directly after.
    if (r.top == r.bottom) r.bottom += 2;
    if (r.left == r.right) r.right += 2;
    invert_outline(w, r);
    // Kept in window pixels, offsets included, so that a later change of cell size does not spoil
    // the erasing.
    focus_rect = r;
    return 1;
}

int __win_focus_rect_cells(int r1, int c1, int r2, int c2)
{
    if (r1 == -9999)
        return __win_focus_rect(-9999, 0, 0, 0);
    // The frame stands off the cells: one pixel before the first, and an exclusive edge three
    // pixels past the last. With cells 8 pixels wide, column 5 covers 32 to 39 and the frame runs
    // from 31 to 43.
    return __win_focus_rect(r1, c1 - 1.0 / cell_width, r2 + 1 + 3.0 / (cell_height + 1), c2 + 1 + 3.0 / cell_width);
}

int __win_set_main_title(const str_obj* text)
{
    std::string t = text && text->data ? std::string(text->data, static_cast<size_t>(text->len)) : std::string();
    if (t.size() > 255)
        t.resize(255);
    plat::set_window_title(levels[0].window, t);
    return 1;
}

namespace {

// The level whose window carries the current level's caption: the list
// frame's when the current level is a list body; -1 when none.
int titled_level()
{
    int level = current_level;
    // A list body sits one level above its frame, so the caption is looked for one level down.
    if (level > 1 && level < win_level_slots && levels[level - 1].list_role == 2 && levels[level].list_role == 1)
        level -= 1;
    return level >= 0 && level < win_level_slots ? level : -1;
}

} // namespace

int __win_set_title(const str_obj* text)
{
    const std::string t = text && text->data ? std::string(text->data, static_cast<size_t>(text->len)) : std::string();
    const int level = titled_level();
    if (level >= 0)
        plat::set_window_title(levels[level].window, t);
    return 1;
}

std::string win_title()
{
    const int level = titled_level();
    return level >= 0 ? plat::window_title(levels[level].window) : std::string();
}

int __win_caret_save(int* show, double* row, double* column, int* text_given, int* amount_position, int* date_flag,
                     char* text)
{
    // Without a valid level the outputs keep what the caller had in them.
    if (current_level < 0 || current_level >= win_level_slots)
        return 1;
    const level_caret_state& s = levels[current_level].caret;
    if (show) *show = s.show;
    if (row) *row = s.row;
    if (column) *column = s.column;
    if (text_given) *text_given = s.text_given;
    if (amount_position) *amount_position = s.amount_position;
    if (date_flag) *date_flag = s.date_flag;
    if (text)
        std::memcpy(text, levels[current_level].edit_text, 256);
    return 1;
}

int __win_sleep(int n, int pump)
{
    // Whole steps only: 95 waits nine times 10 ms. Time spent pumping is not deducted, so the call
    // can last longer.
    for (int i = 0; i < n / 10; ++i) {
        plat::sleep_ms(10);
        if (pump == 1)
            plat::pump(false);
    }
    return 1;
}

int __win_wait_pump(int n) { return __win_sleep(n, 1); }

int __str_strip_ampersands(str_obj* text)
{
    if (!text || !text->data)
        return 1;
    // out never overtakes i, so no character is overwritten before it is read: "A&B" becomes "AB"
    // with length 2.
    int32_t out = 0;
    for (int32_t i = 0; i < text->len; ++i)
        if (text->data[i] != '&')
            text->data[out++] = text->data[i];
    text->len = out;
    // When nothing was removed this writes just past the text, so the buffer needs one byte beyond
    // len.
    text->data[out] = 0;
    return 1;
}

} // namespace wolm
