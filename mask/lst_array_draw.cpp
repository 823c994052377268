// Drawing the rows, columns and header of array lists.
#include "mask/lst_array_draw.h"

#include <algorithm>

#include "mask/lst_grid_spec.h"
#include "mask/lst_paint.h"
#include "mask/lst_table_edit.h"
#include "plat/screen.h"
#include "plat/scrollbar.h"
#include "plat/window.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "runtime/kept_values.h"
#include "runtime/key_events.h"
#include "win/gr_paint_list.h"
#include "win/grid_paint_text.h"
#include "win/look_palette.h"
#include "win/paint_text_state.h"
#include "win/win_grid.h"
#include "win/win_scrollbar.h"

namespace wolm {

namespace {

// A colour marker of class n over the row's colours: text and background of
// class n, or only its background; on the bar the marker's text colour
// becomes the bar's background and the bar's text colour stays.
void apply_mark(int n, bool background_only, bool as_bar)
{
    // Classes outside 1 to 9 leave the row's colours as they are. Callers rely on this when they
    // pass a character minus '0': a blank gives 32 - 48 = -16 and changes nothing.
    if (n < 1 || n > 9)
        return;
    if (as_bar) {
        if (!background_only)
            lst_set_rgb(text_paint.out_back_rgb, colour_class[n][0]);
        return;
    }
    if (background_only) {
        __con_color(con_foreground, colour_class[n][1]);
    } else {
        __con_color(colour_class[n][0], colour_class[n][1]);
        lst_set_rgb(text_paint.out_text_rgb, colour_class[n][0]);
    }
    lst_set_rgb(text_paint.out_back_rgb, colour_class[n][1]);
    text_paint.out_mark = text_paint.out_highlight = 0;
}

double pixel_cells(int pixels) { return cell_width > 0 ? static_cast<double>(pixels) / cell_width : 0.0; }

// The class of the row or bar goes first and the row's own colour mark over it; the other way
// round the class would wipe out the mark.
void row_colours(const array_list_state& s, std::string_view row, bool as_bar)
{
    lst_apply_class(as_bar ? s.bar_class : s.row_class);
    const colour_mark m = lst_colour_mark(row, s.markers.colour);
    if (m.length > 0)
        apply_mark(m.colour_class, m.background_only, as_bar);
}

// Runs the cell event 481 for a drawn cell.
void cell_drawn(const array_list_state& s, int window_row, double x, int column, int absolute)
{
    if (!event_is_set(event_list_cell_drawn))
        return;
    // event_call takes nothing but the event number, so the cell is described in these globals
    // before the call. list_cell_row is the line being drawn, while list_window_row is the line of
    // the bar.
    list_cell_row = window_row;
    list_cell_x = x;
    list_column = column;
    list_row = absolute;
    list_window_row = s.bar;
    event_call(event_list_cell_drawn);
}

} // namespace

int lst_array_window_width(const array_list_state& s)
{
    const int level = s.rows_level;
    return level > 0 && level < win_level_slots ? std::max(levels[level].cols, 1) : std::max(s.total_width, 1);
}

// Draws one line column by column, from left to right; mode tells a header, a bar and an ordinary
// row apart. Positions are fractions of cells counted from 1, and the right edge of an area is
// exclusive. The first list_fixed_columns columns stay in place, and the others slide under them
// by h_offset.
void __lst_format_columns(array_list_state& s, int window_row, std::string_view text, int h_offset, int mode)
{
    const array_list_layout& l = s.layout;
    const int W = lst_array_window_width(s);
    const int fixed = std::clamp(list_fixed_columns, 0, l.columns);
    const double boundary = 1 + l.start(fixed + 1);
    const bool header = mode == columns_header;
    // top is the number of rows above the page, so with top 20 the window row 3 shows row 23. The
    // header reports 0.
    const int absolute = header ? 0 : s.top + window_row;
    for (int c = 1; c <= l.columns; ++c) {
        const int width = l.width[static_cast<size_t>(c)];
        double start = 1 + l.start(c);
        if (c > fixed)
            start -= h_offset;
        const double end = start + width;
        const double visible_left = c > fixed ? boundary : 1.0;
        // With the boundary at 11, a column that ends at 11 after scrolling is fully covered and
        // skipped; ending at 12, it still shows one cell.
        if (end <= visible_left || start > W)
            continue;

        std::string_view cell_text;
        char align = l.align[static_cast<size_t>(c)];
        if (header) {
            lst_apply_class(s.header_class);
            cell_text = lst_header_cell(lst_cell(text, c, s.markers.separator), s.markers).text;
        } else {
            // The row's colours are set afresh for every cell, so the colour of one column does
            // not carry over to the next.
            row_colours(s, text, mode == columns_bar);
            const char col_colour = l.colour[static_cast<size_t>(c)];
            if (col_colour == '-')
                apply_mark(l.background[static_cast<size_t>(c)] - '0', true, mode == columns_bar);
            else if (col_colour >= '1' && col_colour <= '9')
                apply_mark(col_colour - '0', false, mode == columns_bar);
            const cell_view v = lst_cell_view(lst_cell(text, c, s.markers.separator), s.markers, c == 1);
            cell_text = v.text;
            if (v.align)
                align = v.align;
        }

        // The cell's area on blanks (framed when cells have frames).
        const double area_left = std::max(start, visible_left);
        const double area_right = std::min(end, static_cast<double>(W + 1));
        // A header without cell frames skips this, because __lst_array_draw_header has already
        // blanked its line in the header class.
        if (!header || mask_options.list_cell_frames) {
            const kept_values kept(text_paint.out_frame_style);
            if (mask_options.list_cell_frames)
                text_paint.out_frame_style = ini_settings.gr_selectstyle;
            lst_blanks(window_row, area_left, static_cast<int>(area_right - area_left + 0.5));
        }

        if (lst_measure(cell_text) > 200)
            cell_text = cell_text.substr(0, cell_text.size() / 2);
        double tw = lst_drawn_width(cell_text);
        double x = start + 0.5;
        // For a column from 11 to 21 and a text 6 cells wide, right alignment starts at 14.5 and
        // centring at 13. A right-aligned column that ends more than one cell past the window's
        // edge falls back to the left start, so the beginning of its text shows.
        if (align == 'r' && end <= W + 2)
            x = end - 0.5 - tw;
        else if (align == 'c')
            x = start + (width - tw) / 2;
        // Characters hidden at the left boundary are dropped.
        while (!cell_text.empty() && x < area_left - 0.01) {
            const double first = lst_measure(cell_text.substr(0, 1));
            cell_text.remove_prefix(1);
            x += first;
        }
        x = std::max(x, area_left);
        // The text is cut at the window's edge, not at the end of its column. In a list row the
        // blanks of the next column cover what runs over, which is why the columns are drawn in
        // ascending order.
        cell_text = lst_cut_end(cell_text, W + 1 + 0.8 - x);
        lst_print(window_row, x, cell_text);
        cell_drawn(s, header ? 1 : window_row, start, c, absolute);
    }
}

void __lst_array_draw_row(array_list_state& s, int r, std::string_view text, bool as_bar)
{
    if (s.rows_level < 1)
        return;
    lst_on_level level(s.rows_level);
    const int W = lst_array_window_width(s);
    gr_paint_remove_rows(r, r);
    row_colours(s, text, as_bar);
    // The whole width is filled in the row's colours first, so the bar also reaches across the
    // space behind the last column.
    lst_blanks(r, 1, W);
    if (s.columns) {
        // Column rows take h_offset here. Plain rows below do not, since lst_array_fill_lines has
        // already cut them to the offset.
        __lst_format_columns(s, r, text, s.h_offset, as_bar ? columns_bar : columns_row);
        return;
    }
    lst_print(r, 1 + pixel_cells(2), lst_cut_end(lst_plain_text(text, s.markers.colour), W));
}

void __lst_array_draw_header(array_list_state& s)
{
    if (s.header_level < 1 || s.header.empty())
        return;
    lst_on_level level(s.header_level);
    const int W = std::max(levels[s.header_level].cols, 1);
    gr_paint_remove_rows(1, 1);
    lst_apply_class(s.header_class);
    lst_blanks(1, 1, std::max(s.total_width, W));
    if (s.columns) {
        __lst_format_columns(s, 1, s.header, s.h_offset, columns_header);
        return;
    }
    std::string_view t = s.header;
    // The cut is limited to the length of the header, because remove_prefix must not go past the
    // end; a header scrolled out completely becomes empty.
    t.remove_prefix(std::min(t.size(), static_cast<size_t>(std::max(s.h_offset, 0))));
    lst_print(1, 1, lst_cut_end(t, W));
}

void lst_array_fill_lines(array_list_state& s)
{
    s.filled = 0;
    for (int i = 1; i <= s.page_rows && i <= array_list_lines; ++i) {
        std::string& line = s.lines[static_cast<size_t>(i)];
        const int row = s.top + i;
        line.clear();
        if (row < 1 || row > s.count)
            continue;
        s.filled = i;
        const str_obj* e = s.rows[row];
        const std::string_view t = e && e->data ? std::string_view(e->data, static_cast<size_t>(e->len)) : "";
        // Column rows keep their full text, because the offset moves whole columns and the fixed
        // ones must stay readable.
        if (s.columns) {
            line.assign(t);
            continue;
        }
        // A plain row from the horizontal offset on, its colour mark kept.
        const size_t mark = static_cast<size_t>(lst_colour_mark(t, s.markers.colour).length);
        const std::string_view rest = t.substr(mark);
        // A row scrolled out completely loses its colour mark too and is drawn like an empty line.
        if (static_cast<int>(rest.size()) <= s.h_offset)
            continue;
        line.assign(t.substr(0, mark));
        line.append(rest.substr(static_cast<size_t>(std::max(s.h_offset, 0))));
    }
}

void lst_array_draw_line(array_list_state& s, int r)
{
    if (r < 1 || r > s.page_rows || r > array_list_lines)
        return;
    const bool bar = s.draw_bar && r == s.bar && r <= s.filled;
    const std::string& line = s.lines[static_cast<size_t>(r)];
    // The cell under a running cell input stays blank: the input draws what
    // is typed there, in its own box, and the list's wider text of the cell
    // would show beside it.
    if (s.grid.input_running && r == s.bar && s.top == s.grid.top_at_input && s.grid.column >= 1) {
        __lst_array_draw_row(s, r, lst_grid_write_cell(line, s.grid.column, "", s.markers), bar);
        return;
    }
    __lst_array_draw_row(s, r, line, bar);
}

void lst_array_draw_page(array_list_state& s)
{
    for (int r = 1; r <= s.page_rows && r <= array_list_lines; ++r)
        lst_array_draw_line(s, r);
}

void lst_array_redraw_list(array_list_state& s)
{
    __lst_array_draw_header(s);
    lst_array_fill_lines(s);
    s.bar = std::clamp(s.bar, 1, std::max(s.filled, 1));
    list_row = s.top + s.bar;
    lst_array_draw_page(s);
    lst_array_set_bars(s);
}

void lst_array_set_width(array_list_state& s, int columns)
{
    columns = std::max(columns, 1);
    lst_array_publish_scroll(s);
    for (int level : {s.own_level, s.header_level, s.rows_level}) {
        if (level < 1 || level >= win_level_slots)
            continue;
        levels[level].cols = levels[level].visible_cols = columns;
        if (win_geometry* g = levels[level].geometry)
            g->columns = columns;
        // current_cols repeats the width of the current level and has to follow when that level is
        // one of the three.
        if (level == current_level)
            current_cols = columns;
    }
    if (s.own_level > 0) {
        const plat::Window w = levels[s.own_level].window;
        const win_geometry* g = levels[s.own_level].geometry;
        const plat::rect r = plat::window_rect(w);
        const int width = columns * cell_width + (g ? g->extra_width : 0);
        int x = r.left;
        // A window that would pass the main window's right edge is centred in it.
        const plat::rect main = plat::window_rect(levels[0].window);
        // In a main window from 0 to 800 a list of 600 pixels starts at 100. One of 900 pixels
        // would start at -50 and is held at the left edge instead.
        if (x + width > main.right || levels[s.own_level].left <= 1)
            x = std::max(main.left, main.left + (main.width() - width) / 2);
        plat::move_window(w, x, r.top, width, r.height());
    }
    if (s.rows_level_opened && s.rows_level > 0) {
        const plat::Window body = levels[s.rows_level].window;
        const plat::rect r = plat::window_rect(body);
        plat::move_window(body, r.left, r.top, columns * cell_width, r.height());
    }
}

void lst_array_set_bars(const array_list_state& s)
{
    // The window layer sizes list windows from the published list width.
    lst_array_publish_scroll(s);
    if (s.own_level < 1 || s.own_level >= win_level_slots)
        return;
    const plat::Window w = levels[s.own_level].window;
    if (w == plat::no_window)
        return;
    // The range ends at the last full page: 50 rows with 10 on the page give 0 to 40, and top 40
    // shows rows 41 to 50.
    __win_set_scrollbar(w, 1, s.page_rows, 0, std::max(s.count - s.page_rows, 0), s.top);
    const int W = lst_array_window_width(s);
    // A list that became wider than its window (the table edit widened a
    // column) gets the horizontal bar below its rows, not over the last one.
    const bool was_shown = plat::scrollbar_shown(w, plat::sb_horizontal);
    __win_set_scrollbar(w, 0, W, 0, std::max(s.total_width - W, 0), s.h_offset);
    const bool shown = plat::scrollbar_shown(w, plat::sb_horizontal);
    win_geometry* g = levels[s.own_level].geometry;
    if (shown != was_shown && g) {
        // The window grows or shrinks just when the bar appears or goes, so repeated calls do not
        // add up. A bar 17 pixels high changes the height by 16.
        const int change = (plat::screen().hscroll_height - 1) * (shown ? 1 : -1);
        g->extra_height += change;
        const plat::rect r = plat::window_rect(w);
        plat::move_window(w, r.left, r.top, r.width(), r.height() + change);
    }
}

namespace {

// Carries the argument of __lst_array_redraw to redraw_level_list, since the callback receives
// nothing but the list's state.
int redraw_mode = 0;

void redraw_level_list(array_list_state& s)
{
    // This must come before lst_array_fill_lines, which reads the rows again.
    if (s.grid.input_running && redraw_mode == 1)
        lst_grid_store_pending(s);
    s.bar = std::clamp(s.bar, 1, std::max(s.page_rows, 1));
    __lst_array_draw_header(s);
    lst_array_fill_lines(s);
    if (s.filled > 0)
        s.bar = std::min(s.bar, s.filled);
    if (!s.grid.input_running)
        list_row = s.top + s.bar;  // a cell input keeps its row
    lst_array_draw_page(s);
    // Mode 0 draws the contents without touching the scroll bars.
    if (redraw_mode != 0)
        lst_array_set_bars(s);
    lst_array_publish_scroll(s);
    lst_array_store(s);
}

int resize_rows = 0, resize_cols = 0;

void resize_level_list(array_list_state& s)
{
    // A request for 100 columns on a screen of 80 with a list 120 wide gives 80. The inner maximum
    // of 1 keeps the upper limit from falling below the lower one, which std::clamp does not
    // allow.
    const int cols = std::clamp(resize_cols, 1, std::max(std::min(screen_cols, s.total_width), 1));
    const int rows = std::clamp(resize_rows, 1, array_list_lines);
    // Compared before the levels are changed, because lst_array_window_width reads the very cols
    // that are set next.
    const bool changed = rows != s.page_rows || cols != lst_array_window_width(s);
    levels[s.rows_level].rows = rows;
    levels[s.rows_level].cols = levels[s.rows_level].visible_cols = cols;
    if (s.header_level > 0 && s.header_level != s.rows_level) {
        levels[s.header_level].cols = levels[s.header_level].visible_cols = cols;
        levels[s.header_level].rows = rows + 1;
    }
    if (s.rows_level == current_level) {
        current_rows = rows;
        current_cols = cols;
    }
    if (s.rows_level_opened) {
        if (win_geometry* g = levels[s.rows_level].geometry) {
            g->columns = cols;
            g->rows = rows;
        }
        const plat::Window body = levels[s.rows_level].window;
        const plat::rect r = plat::window_rect(body);
        plat::move_window(body, r.left, r.top, cols * cell_width, rows * (cell_height + 1));
    }
    s.page_rows = rows;
    if (s.top > s.count - 1)
        s.top = std::max(s.count - 1, 0);
    s.h_offset = std::clamp(s.h_offset, 0, std::max(s.total_width - cols, 0));
    lst_array_fill_lines(s);
    s.bar = std::clamp(s.bar, 1, std::max(s.filled, 1));
    // An unchanged size skips the redraw, but the scroll bars are still set below.
    if (changed) {
        redraw_mode = 1;
        redraw_level_list(s);
    }
    lst_array_set_bars(s);
}

int list_level_of_current()
{
    return current_level;
}

} // namespace

int __lst_array_redraw(int mode)
{
    redraw_mode = mode;
    lst_array_with_level(list_level_of_current(), redraw_level_list);
    return 3;
}

int __lst_array_resize(int rows, int columns)
{
    resize_rows = rows;
    resize_cols = columns;
    lst_array_with_level(list_level_of_current(), resize_level_list);
    return 1;
}

} // namespace wolm
