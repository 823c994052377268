/*
 * Keeps one cursor, colour pair and set of mode switches for the character screen and leaves the
 * drawing to installed hooks. PRINT asks for the level's size, measures the text, places it piece
 * by piece, scrolls when the rows run out and ends in __con_locate, which stores the cursor and
 * moves the caret. CLS and SCREEN are built from the same cursor and colour routines. A missing
 * hook is skipped or replaced by a default, so the cursor still advances.
 */
#include "runtime/con_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/con_colour.h"
#include "runtime/date_text.h"
#include "runtime/print_target.h"

namespace wolm {

int con_row = 1, con_col = 1;
double con_row_offset = 0, con_col_offset = 0;
int con_cursor_type = 0;
int con_repaint_flag = 0;
int con_menu_list_flag = 0;
int con_field_edit_flags = 0;
int con_line_height = 100;
int con_prop_wrap = 1;
int con_screen_mode = -1;
int con_title_shown = 0;

namespace {

con_hooks hooks;

con_level_info info()
{
    return hooks.level_info ? hooks.level_info() : con_level_info{};
}

double width_cells(const char* text, int32_t n)
{
    // A lone LF must measure exactly 1 whatever the font, because __con_print recognises a line
    // end by that width.
    if (n == 1 && text[0] == '\n')
        return 1;
    return hooks.text_width_cells ? hooks.text_width_cells(text, n) : static_cast<double>(n);
}

void put(double row, double column, const char* text, int32_t n)
{
    if (n > 0 && hooks.print_at)
        hooks.print_at(row, column, text, n);
}

// Next row; past the last row the text area scrolls up by one.
void next_row(int& row, int last_row, int cols)
{
    ++row;
    if (row > last_row) {
        // The cursor is 1-based but the scroll rectangle 0-based: 24 rows by 80 columns become
        // 0..23 and 0..79.
        __con_scroll_up(1, 0, last_row - 1, 0, cols - 1);
        row = last_row;
    }
}

} // namespace

void con_set_hooks(const con_hooks* h) { hooks = h ? *h : con_hooks{}; }
const con_hooks& con_installed_hooks() { return hooks; }

int __con_locate(int r, int c, int t)
{
    const con_level_info li = info();
    if (li.level > 0) {
        r = std::min(r, li.level_rows);
        c = std::min(c, li.level_cols);
    }
    // The lower bound follows the level's limits, so a level reporting 0 rows does not pull the
    // cursor to row 0.
    r = std::max(r, 1);
    c = std::max(c, 1);
    if (!li.embedded)
        r = std::min(r, li.screen_rows);
    c = std::min(c, li.screen_cols);
    con_row = r;
    con_col = c;
    con_cursor_type = t;
    // Drops fractions left by __con_locate_real; since PRINT ends here too, they shift only its
    // first piece.
    con_row_offset = con_col_offset = 0;
    if (hooks.place_caret)
        hooks.place_caret(r, c, t);
    return 1;
}

int __con_locate_real(double x, double y, int t)
{
    const con_level_info li = info();
    if (x > li.level_rows)
        x = li.level_rows;
    // In an 80-column level, row 3 column 81.5 becomes row 4 column 1; menu lists keep the column.
    if (y > li.level_cols + 1 && !con_menu_list_flag) {
        x += 1;
        y = 1;
    }
    con_row = static_cast<int>(x);
    con_col = static_cast<int>(y);
    // Row 2.25 is stored as row 2 plus 0.25, which PRINT adds back when it places the text.
    con_row_offset = x - con_row;
    con_col_offset = y - con_col;
    con_cursor_type = t;
    if (hooks.place_caret)
        hooks.place_caret(x, y, t);
    return 1;
}

void __con_print(const char* text, int32_t n)
{
    if (!text || n <= 0)
        return;
    const con_level_info li = info();
    const int W = li.cols, H = li.rows;
    int r = con_row;
    const int c = con_col;
    const double w = width_cells(text, n);
    if (w == 1 && text[0] == '\n') {
        next_row(r, H, W);
        __con_locate(r, 1, 2);
        return;
    }
    if (li.level == 0 || con_repaint_flag || con_menu_list_flag) {
        // Ten cells at column 71 still fit 80 columns, as 71 + 10 = 81. Repainting and field
        // editing accept any width, so their text stays one item.
        const bool fits = c + w <= W + 1 || con_field_edit_flags || con_repaint_flag ||
                          (con_menu_list_flag && c + w - 1 <= li.level_cols);
        if (fits) {
            put(r + con_row_offset, c + con_col_offset, text, n);
            __con_locate(r, static_cast<int>(c + w), 2);
            return;
        }
    }
    // Wrapping: the first piece fills the rest of the row, the others whole rows.
    const int room = W - c + 1;
    // Starts from one character per cell; the measuring below lets narrow text take more
    // characters and wide text fewer. If nothing fits, first is 0 and the text starts on the next
    // row.
    int first = std::min<int>(n, std::max(0, room));
    if (li.level > 0)
        first = std::min(first, std::max(0, li.screen_cols - c + 1));
    if (!con_prop_wrap || con_field_edit_flags) {
        // Taking the whole text as one piece keeps the loop below from running, so the row does
        // not change.
        first = n;
    } else {
        while (first < n && width_cells(text, first + 1) < room)
            ++first;
        while (first > 0 && width_cells(text, first) > room)
            --first;
    }
    put(r + con_row_offset, c + con_col_offset, text, first);
    int pos = first;
    int last_len = first;
    while (pos < n) {
        next_row(r, H, W);
        // A line height of 250 percent leaves 150 and skips one extra row; 300 skips two.
        for (int extra = con_line_height - 100; extra >= 100; extra -= 100)
            next_row(r, H, W);
        int len = 1;  // at least one character, so a too-wide character cannot stop the output
        while (pos + len < n && width_cells(text + pos, len + 1) <= W)
            ++len;
        put(r, 1, text + pos, len);
        pos += len;
        last_len = len;
    }
    __con_locate(r, first == n ? c + n : 1 + last_len, 2);
}

void __con_print_at(double row, double column, const char* text, int32_t n)
{
    put(row, column, text, n);
}

void __con_cls_window()
{
    if (hooks.clear_window)
        hooks.clear_window();
    __con_locate(1, 1, 3);
}

void con_set_screen_mode(int m)
{
    if (m != con_screen_mode) {
        con_screen_mode = m;
        // Switching to mode 99 returns before the clear and the cursor move; a repeated mode skips
        // the size change and goes straight to them.
        if (m == 99) {
            if (hooks.set_screen_size)
                hooks.set_screen_size(24, 80);
            __con_color_class(5);
            return;
        }
        if (hooks.set_screen_size)
            hooks.set_screen_size(0, 0);
    }
    __con_color_class(5);
    __con_cls_window();
    // Repeats the home position because __con_cls_window leaves cursor type 3 and SCREEN ends with
    // type 0.
    __con_locate(1, 1, 0);
}

void __con_cls(const str_obj* title, int mode, int date_flag)
{
    con_set_screen_mode(mode);
    const int cols = info().cols;
    std::string t = title && title->data ? std::string(title->data, static_cast<size_t>(title->len)) : std::string();
    if (!t.empty()) {
        const int len = static_cast<int>(t.size());
        // A title that would start left of column 12 is cut to cols - 24: 50 characters on 60
        // columns would start at 5, so 36 remain.
        if ((cols - len - 2) / 2 + 1 < 12 && cols > 24)
            t.resize(std::min<size_t>(t.size(), static_cast<size_t>(cols - 24)));
        if (t.size() > 56)
            t.resize(56);
        const std::string line = " " + t + " ";
        const double w = width_cells(line.data(), static_cast<int32_t>(line.size()));
        const int column = std::max(12, static_cast<int>((cols - w) / 2));
        __con_color_class(7);
        if (hooks.print_title)
            hooks.print_title(2, column, line.data(), static_cast<int32_t>(line.size()));
        con_title_shown = 1;
    } else {
        con_title_shown = 0;
    }
    // Returns from the title's class 7 to class 5, the colours for the date and later output.
    __con_color_class(5);
    if (date_flag == 1) {
        char today[11] = {};
        __dat_today_text(today, 2);
        // On 80 columns the date covers columns 69 to 78; put leaves the cursor alone.
        put(2, cols - 11, today, 10);
    }
}

int __con_color(int fg, int bg)
{
    // Pair, attribute and hook change together, so colour queries and drawing agree.
    con_foreground = fg;
    con_background = bg;
    text_attribute = con_attribute(fg, bg);
    if (hooks.set_text_colours)
        hooks.set_text_colours(fg, bg);
    return 1;
}

int __con_color_class(int k)
{
    if (k < 1 || k > 9)
        k = 1;
    return __con_color(colour_class[k][0], colour_class[k][1]);
}

int __con_query_color(int type)
{
    if (type == 1)
        return con_foreground > 15 ? con_foreground - 16 : con_foreground;
    if (type == 2)
        return con_background;
    // Classes may share a pair, so the search order decides: with the start values (0, 7) gives 4,
    // not 3, and (7, 0) gives 1, not 5.
    for (int k : {1, 4, 5, 6, 7, 2, 3, 8, 9})
        if (colour_class[k][0] == con_foreground && colour_class[k][1] == con_background)
            return k;
    return 1;
}

int __con_normalize_colors(int* out_fg, int* out_bg, int fg, int bg)
{
    // The background is settled first because the foreground's default depends on it: (40, 9)
    // becomes background 0, then foreground 7.
    if (bg < 0 || bg > 7)
        bg = fg != 0 ? 0 : 7;
    if (fg < 0 || fg > 31)
        fg = bg == 7 ? 0 : 7;
    if (out_fg)
        *out_fg = fg;
    if (out_bg)
        *out_bg = bg;
    return 1;
}

void __con_scroll_up(int n, int a, int b, int d, int e)
{
    if (n > 0 && hooks.scroll)
        hooks.scroll(n, a, b, d, e, 0);
}

void __con_scroll_down(int n, int a, int b, int d, int e)
{
    if (n > 0 && hooks.scroll)
        hooks.scroll(n, a, b, d, e, 1);
}

namespace {
void screen_print(const char* bytes, int32_t n) { __con_print(bytes, n); }
int32_t screen_column() { return con_col; }
void screen_line_end() { __con_print("\n", 1); }
void take_attributes()
{
    // The hook is looked up at each call, so hooks installed after the target table was filled
    // still take effect.
    if (hooks.take_attributes)
        hooks.take_attributes();
}
void reset_attributes()
{
    if (hooks.reset_attributes)
        hooks.reset_attributes();
}
} // namespace

void con_fill_print_target(print_target_ops& ops)
{
    ops.screen_print = screen_print;
    ops.screen_column = screen_column;
    ops.screen_line_end = screen_line_end;
    ops.take_attributes = take_attributes;
    ops.reset_attributes = reset_attributes;
}

// Leaves the installed hooks and the colours as they are; con_colours_reset restores the latter.
void con_screen_reset()
{
    con_row = con_col = 1;
    con_row_offset = con_col_offset = 0;
    con_cursor_type = 0;
    con_repaint_flag = con_menu_list_flag = con_field_edit_flags = 0;
    con_line_height = 100;
    con_prop_wrap = 1;
    con_screen_mode = -1;
    con_title_shown = 0;
}

} // namespace wolm
