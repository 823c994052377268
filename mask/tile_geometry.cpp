// Rectangles, usable width, automatic columns and layout fitting of tile
// controls.
#include "mask/tile_geometry.h"

#include "win/util_grid.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace wolm {

namespace {

// Turns a control's cell positions into pixel rectangles and squeezes the control until it fits
// its level. The strip is built upward from the top of the page, and the control rectangle joins
// strip, page and bottom band. __tile_layout changes fields of the tile_menu and computes the
// rectangle again after each change, so the fields themselves carry the result.
// __tile_auto_columns sets the columns that the strip and layout calculations read.
int x_of(const tile_menu& t, double column) { return __win_cell_to_pixel(1, column, t.strip_level == 0 ? 0 : 1); }
int y_of(const tile_menu& t, double row) { return __win_cell_to_pixel(2, row, t.strip_level == 0 ? 0 : 1); }

int line_height() { return cell_height + 1; }

bool inside(const tile_rect& r, const tile_rect& k, int less_height = 0)
{
    // Touching edges count as inside; less_height is the number of pixels the bottom may stick
    // out.
    return r.x >= k.x && r.y >= k.y && r.x + r.width <= k.x + k.width && r.y + r.height - less_height <= k.y + k.height;
}

} // namespace

int tile_margin(const tile_menu& t) { return t.style == 2 ? 4 : 2; }

int tile_margin_right(const tile_menu& t)
{
    if (t.style == 1)
        return 3;
    return t.style == 2 ? 4 : 2;
}

tile_rect __tile_strip_rect(const tile_menu& t)
{
    tile_rect r;
    const int cw = cell_width, ch = cell_height;
    if (t.style == 3) {
        // Every card after the first adds row_step pixels: ch 16, tile_height 1.5, 4 cards and
        // row_step 3 give 24 + 9 = 33.
        r.height = static_cast<int>(ch * t.tile_height + (t.count - 1) * t.row_step);
        r.width = static_cast<int>(t.page_width * cw);
        r.x = x_of(t, t.page_col);
        r.y = y_of(t, t.page_row) - r.height - 2;
        if (t.left_margin) {
            r.x -= 2;
            r.width += 2;
        }
        if (t.right_margin)
            r.width = static_cast<int>(r.width + 2 + (t.count + 2) * t.col_step + 1);
    } else {
        const int m = tile_margin(t);
        const int rs = static_cast<int>(ch * t.row_step);
        // Whole division, raised to 1: 7 tiles in 3 columns give 2, and columns of count + 1 give
        // 0, hence 1.
        int q = t.columns > 0 ? t.count / t.columns : 1;
        if (q < 1)
            q = 1;
        // The row step is cut to whole pixels before it is multiplied. Style 1 with ch 16,
        // tile_height 1.5, row_step 1.5 and 2 rows gives 24 + 24 + 2 = 50.
        r.height = static_cast<int>(ch * t.tile_height + (t.rows - 1) * rs) + (t.style == 1 ? 2 : 0);
        r.width = static_cast<int>(t.page_width * cw);
        if (t.style == 2)
            r.width += (q - 1) * static_cast<int>(cw * t.col_step);
        r.x = x_of(t, t.page_col);
        r.y = y_of(t, t.page_row) - r.height - m;
        if (t.left_margin) {
            r.x -= m;
            r.width += m;
        }
        if (t.right_margin)
            r.width += tile_margin_right(t);
    }
    // Only the position is clamped; width and height stay as computed.
    if (r.x < 0)
        r.x = 0;
    if (r.y < 0)
        r.y = 0;
    return r;
}

tile_rect __tile_page_rect(const tile_menu& t)
{
    return tile_rect{x_of(t, t.page_col), y_of(t, t.page_row), static_cast<int>(t.page_width * cell_width),
                     static_cast<int>(t.page_height * line_height())};
}

tile_rect __tile_control_rect(const tile_menu& t)
{
    const tile_rect s = __tile_strip_rect(t);
    const tile_rect p = __tile_page_rect(t);
    tile_rect r{s.x, s.y, s.width, s.height + p.height + tile_margin(t)};
    if (t.bottom_frame) {
        r.height += tile_margin_right(t);
        // Rings add height only inside the bottom frame, so dropping the frame removes their 7
        // pixels as well.
        if (t.rings)
            r.height += 7;
    }
    return r;
}

int __tile_usable_width(const tile_menu& t, bool with_margins)
{
    int u = static_cast<int>(t.page_width * cell_width);
    if (t.style == 1)
        u -= 4;
    else if (t.style == 3)
        u = static_cast<int>(u - 20 + t.count * t.col_step);
    if (with_margins) {
        if (t.left_margin)
            u += tile_margin(t);
        if (t.right_margin)
            u += tile_margin_right(t);
    }
    return u;
}

void __tile_auto_columns(tile_menu& t)
{
    int widest = 0, total = 0;
    __tile_measure(t, &widest, &total);
    const int u = __tile_usable_width(t, false);
    // With 300 usable pixels and a widest tile of 90, a total of 420 gives 3 columns, while a
    // total of exactly 300 still counts as one row. The test on widest avoids dividing by zero.
    t.columns = u < total ? (widest > 0 ? u / widest : 1) : t.count + 1;
    if (t.columns < 1)
        t.columns = 1;
}

int __tile_layout(tile_menu& t)
{
    // May be 0 here, unlike in __tile_strip_rect; the tests below only ask whether it is above 1
    // or below 2.
    const int q = t.style == 3 ? 1 : (t.columns > 0 ? t.count / t.columns : 1);
    const int level = t.strip_level;
    const int rows = level == 0 ? screen_rows : levels[level].rows;
    const int cols = level == 0 ? screen_cols : levels[level].cols;
    // Cells count from 1, so on 80 columns a page at column 1 with width 80 ends at 81 and is
    // accepted.
    if (t.page_row < 1 || t.page_col < 1 || t.page_row + t.page_height > rows + 1 ||
        t.page_col + t.page_width > cols + 1)
        return tile_layout_outside;

    plat::rect client;
    __win_level_client_size(level, &client);
    const tile_rect k{client.left, client.top, client.width(), client.height()};
    const tile_rect p = __tile_page_rect(t);
    tile_rect r = __tile_control_rect(t);
    const int cw = cell_width, ch = cell_height;
    auto right_past = [&] { return r.x + r.width > k.x + k.width; };
    auto bottom_past = [&] { return r.y + r.height > k.y + k.height; };

    // The squeezing steps in order; each returns true when R fits after it.
    bool fits = inside(r, k);
    // Both r and fits are captured by reference, so right_past and bottom_past see the new
    // rectangle too. Changes made to t stay even when the result is no fit.
    auto refit = [&] {
        r = __tile_control_rect(t);
        fits = inside(r, k);
        return fits;
    };
    if (!fits && t.style != 3 && t.rows > 1 && r.y < k.y) {
        // d is the height the extra rows take now, a the height free for them above the page. With
        // 3 rows, ch 16, row_step 1.5 and tile_height 1.5, d is 50; a page 67 pixels below the
        // client top gives a = 40, so row_step becomes 40 * 1.5 / 50 = 1.2.
        const double d = (t.rows - 1) * static_cast<int>(ch * t.row_step) + 2;
        const double a = (p.y - k.y) - ch * t.tile_height - 3;
        if (a < 0.1 || d < 0.1)
            return tile_layout_no_fit;
        t.row_step = a * t.row_step / d;
        if (t.row_step < 0.4)
            return tile_layout_no_fit;
        refit();
    }
    if (!fits && t.style != 3 && q > 1 && right_past()) {
        // The same scaling sideways: q 3, cw 8 and col_step 2 give d = 32; 28 pixels right of the
        // page leave a = 24, so col_step becomes 1.5.
        const double d = (q - 1) * static_cast<int>(cw * t.col_step);
        const double a = k.x + k.width - p.x - p.width - 4;
        if (a < 0.1 || d < 0.1)
            return tile_layout_no_fit;
        t.col_step = a * t.col_step / d;
        if (t.col_step < 0.4)
            return tile_layout_no_fit;
        refit();
    }
    if (!fits && t.style == 3 && r.y < k.y) {
        t.row_step = 2.0;
        refit();
    }
    if (!fits && t.style == 3 && right_past()) {
        t.col_step = 2.0;
        // The offset goes to 0 only if 2 pixels still reach past the right edge.
        if (!refit() && right_past()) {
            t.col_step = 0.0;
            refit();
        }
    }
    if (!fits && r.x < k.x) {
        t.left_margin = 0;
        refit();
    }
    if (!fits && q < 2 && right_past()) {
        t.right_margin = 0;
        refit();
    }
    if (!fits && t.style == 3 && bottom_past()) {
        t.rings = 0;
        refit();
    }
    // Last resort, without refit because one pixel of overhang at the bottom is accepted here.
    if (!fits && bottom_past()) {
        t.bottom_frame = 0;
        r = __tile_control_rect(t);
        fits = inside(r, k, 1);
    }
    if (!fits)
        return tile_layout_no_fit;

    // The card look keeps its two offsets alike.
    if (t.style == 3) {
        // Lowering the other offset to 2 only shrinks the strip, so the fit found above still
        // holds. A col_step of 0 matches neither test and stays.
        if (t.col_step == 2.0 && t.row_step == 3.0)
            t.row_step = 2.0;
        if (t.row_step == 2.0 && t.col_step == 3.0)
            t.col_step = 2.0;
    }
    return tile_layout_fits;
}

} // namespace wolm
