// Drawing browse lists.
#include "mask/lst_db_draw.h"

#include <algorithm>
#include <string>

#include "mask/lst_db_layout.h"
#include "mask/lst_paint.h"
#include "mask/lst_row_text.h"
#include "mask/mask_options.h"
#include "plat/window.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "runtime/kept_values.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "win/gr_paint_list.h"
#include "win/grid_paint_text.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_mouse.h"
#include "win/win_scroll.h"
#include "win/win_scrollbar.h"

namespace wolm {

namespace {

// Paints a browse list's rows and header on their window levels. The rows come from the texts
// stored in the state, not from the file: a cell's characters are found by the column's text
// position, while its place on the screen comes from the screen column less the horizontal offset.
// A line is blanked first and its cells are then drawn over it. The redraw and resize hooks reach
// the running list through its level and share one path: measure the columns again, correct the
// offset, then draw header, rows and scroll bar.
bool fixed_pitch() { return (ini_settings.gr_selectfont & 1) != 0; }

double measure_zoom_one(std::string_view t) { return __win_text_width_cells(t, ini_settings.gr_selectfont, 1.0); }

// Where column c (0-based) starts in the window (1-based cells) and where
// the scrolling columns begin to show.
double column_x(const browse_state& s, size_t c)
{
    // The +1 turns the layout's count from 0 into window cells from 1. With screen column 20 and
    // offset 10 a scrolling column starts at 11, a fixed one stays at 21.
    double x = s.columns[c].screen_col + 1;
    if (static_cast<int>(c) >= s.fixed_columns)
        x -= s.h_offset;
    return x;
}
double scrolling_boundary(const browse_state& s)
{
    const size_t fixed = static_cast<size_t>(std::clamp(s.fixed_columns, 0, static_cast<int>(s.columns.size())));
    return fixed < s.columns.size() ? s.columns[fixed].screen_col + 1 : 1;
}

// A framed blank box under a cell while cells have frames.
void cell_box(double row, double x, int cells)
{
    if (!mask_options.list_cell_frames)
        return;
    const kept_values kept(text_paint.out_font_attr, text_paint.out_frame_style);
    text_paint.out_font_attr = 1;
    text_paint.out_frame_style = ini_settings.gr_selectstyle;
    // One cell more than the column: the layout leaves one cell after a column while frames are
    // on, and the box covers it.
    lst_blanks(row, x, cells + 1);
}

// Where column c shows in a window of W cells: x its first cell (from 1)
// and room its visible cells; a scrolling column partly under the fixed
// ones starts where they end (hidden true). false when nothing shows.
bool visible_column(const browse_state& s, size_t c, int W, double& x, double& room, bool& hidden)
{
    const browse_column& col = s.columns[c];
    x = column_x(s, c);
    room = col.width + col.extra;
    hidden = false;
    const double boundary = scrolling_boundary(s);
    // A column starting at 6 with 10 cells and a boundary at 11 keeps 6 + 10 - 11 = 5 cells, drawn
    // from 11. One that ends at or before the boundary has no room left and is skipped.
    if (static_cast<int>(c) >= s.fixed_columns && x < boundary) {
        room = x + room - boundary;
        x = boundary;
        hidden = true;
        return room > 0;
    }
    return x <= W;
}

// A cell's text on its (framed) box: numbers right-aligned at the cell's
// end (their padding blanks not drawn: the painter would start the digits
// at a cell of their own), other texts half a cell in.
void draw_cell(double row, double x, double room, std::string_view text, bool number)
{
    if (number) {
        const size_t digit = text.find_first_not_of(' ');
        text.remove_prefix(digit == std::string_view::npos ? text.size() : digit);
    }
    cell_box(row, x, static_cast<int>(room));
    lst_print(row, number ? x + room - lst_drawn_width(text) : x + 0.5, text);
}

// A title a little wider than its column (cells wider than the glyphs of
// a number's digits leave the number's column narrower than its title) is
// set a little smaller and shown whole, rather than cut ("eleg-Nr"); one
// far wider is cut. The smallest size, in percent of the cell's.
constexpr int least_title_size = 85;

void draw_title_smaller(double x, double room, std::string_view title, bool number, double drawn)
{
    const int size = static_cast<int>(100 * room / drawn);
    cell_box(1, x, static_cast<int>(room));
    text_paint.out_font_size = size;
    lst_print(1, number ? x + room - drawn * size / 100 : x + (room - drawn * size / 100) / 2, title);
    text_paint.out_font_size = 100;
}

void redraw_list(browse_state& s);

} // namespace

int lst_db_window_width(const browse_state& s)
{
    const int level = s.rows_level;
    return level > 0 && level < win_level_slots ? std::max(levels[level].cols, 1) : std::max(s.total_width, 1);
}

// r is where the row is painted, index which stored row supplies the text. The steps build on each
// other: old paint of the screen row is dropped, the colours are set, the full width is blanked
// with the frame style, and the cells follow without it.
int __lst_db_draw_row(browse_state& s, int mode, int colour, int r, int index)
{
    if (s.rows_level < 1 || index < 1 || index > browse_rows_max)
        return 1;
    lst_on_level level(s.rows_level);
    const int W = lst_db_window_width(s);
    gr_paint_remove_rows(r, r);
    lst_apply_class(mode == browse_draw_bar ? s.selection_class : colour);
    if (ini_settings.gr_standard_color == 1)
        text_paint.out_mark = mode != browse_draw_bar && colour == s.marked_class;
    const int* select_back = ini_settings.gr_select_backgroundcolor;
    // A background setting counts when none of its three parts is negative. The bar and marked
    // rows keep their class's background, so that they stand out from normal rows.
    if (mode != browse_draw_bar && colour != s.marked_class && select_back[0] >= 0 && select_back[1] >= 0 &&
        select_back[2] >= 0)
        for (int i = 0; i < 3; ++i)
            text_paint.out_back_rgb[i] = select_back[i];
    text_paint.out_font_attr = 1;
    text_paint.out_frame_style = ini_settings.gr_selectstyle;
    lst_blanks(r, 1, W);
    text_paint.out_frame_style = 0;
    text_paint.out_font_attr = ini_settings.gr_selectfont;
    if (mode == browse_draw_blank)
        return 1;

    const std::string& text = s.row[index].text;
    const bool proportional = !fixed_pitch();
    for (size_t c = 0; c < s.columns.size(); ++c) {
        const browse_column& col = s.columns[c];
        const int cells = col.width + col.extra;
        std::string_view cell;
        if (static_cast<size_t>(col.text_pos) < text.size())
            cell = std::string_view(text).substr(static_cast<size_t>(col.text_pos), static_cast<size_t>(col.width));
        const bool number = col.kind == 'F' && col.format >= 0;
        const bool plain_text = col.kind == 'F' && col.format == -1;
        if (plain_text && proportional)
            cell = lst_cut_end(cell, cells);
        // A locked row's text is nothing but question marks, which may be wider than the digits
        // the column was measured for, so they are cut to its cells.
        if (number && !cell.empty() && cell[0] == '?')
            cell = lst_cut_end(cell, cells);
        double x = 0, room = 0;
        bool hidden = false;
        if (!visible_column(s, c, W, x, room, hidden))
            continue;
        // Under the fixed columns a text field keeps its beginning, while other cells lose their
        // first characters and keep their end.
        if (hidden)
            cell = plain_text ? lst_cut_end(cell, room) : lst_cut_start(cell, room);
        // draw_cell sets texts half a cell in, hence the 0.5: at x 71 in a window of 80 cells, 9.5
        // cells are left.
        if (plain_text)
            cell = lst_cut_end(cell, W + 1 - x - 0.5);
        draw_cell(r, x, room, cell, number);
        list_cell_row = r;
        list_cell_x = x;
        list_column = static_cast<int>(c) + 1;
    }
    return 1;
}

void lst_db_draw_line(browse_state& s, int i)
{
    // Numbers outside the page are ignored; page_move relies on this when a one-row list makes it
    // ask for row 0 or 2.
    if (i < 1 || i > s.rows)
        return;
    if (i > s.filled) {
        __lst_db_draw_row(s, browse_draw_blank, s.normal_class, i, i);
        return;
    }
    const bool bar = s.highlight && i == s.bar;
    __lst_db_draw_row(s, bar ? browse_draw_bar : browse_draw_normal, s.row[i].colour, i, i);
}

void lst_db_draw_page(browse_state& s)
{
    for (int i = 1; i <= s.rows; ++i)
        lst_db_draw_line(s, i);
}

void __lst_db_draw_header(browse_state& s)
{
    if (s.header_level < 1 || s.header.empty())
        return;
    lst_on_level level(s.header_level);
    const int W = std::max(levels[s.header_level].cols, 1);
    gr_paint_remove_rows(1, 1);
    lst_apply_class(s.header_class);
    if (s.header_class != 0) {
        ini_settings.gr_standard_color = 0;  // the header shows its class's own colours
        text_paint.out_mark = text_paint.out_highlight = 0;
    }
    text_paint.out_font_attr = ini_settings.gr_selectfont;
    lst_blanks(1, 1, W);
    if (s.header[0] != ';') {
        std::string_view t = s.header;
        t.remove_prefix(std::min(t.size(), static_cast<size_t>(std::max(s.h_offset, 0))));
        lst_print(1, 1, lst_cut_end(t, W));
        return;
    }
    for (size_t c = 0; c < s.columns.size(); ++c) {
        const browse_column& col = s.columns[c];
        std::string_view title = lst_cell(std::string_view(s.header).substr(1), static_cast<int>(c) + 1, ';');
        const std::string_view colour = lst_cell(s.header_colours, static_cast<int>(c) + 1, ';');
        // Nothing in the loop sets the header's class back, so a column without a digit keeps the
        // class before it: with "3;;5" columns 1 and 2 use class 3, column 3 class 5. It is
        // applied ahead of the visibility test, so columns scrolled out of view count too.
        if (!colour.empty() && colour[0] >= '1' && colour[0] <= '9')
            lst_apply_class(colour[0] - '0');
        const bool number = col.kind == 'F' && col.format >= 0;
        double x = 0, room = 0;
        bool hidden = false;
        if (!visible_column(s, c, W, x, room, hidden))
            continue;
        const double drawn = lst_drawn_width(title);
        if (!hidden && drawn > room && drawn * least_title_size <= room * 100) {
            draw_title_smaller(x, room, title, number, drawn);
            continue;
        }
        title = number || hidden ? lst_cut_start(title, room) : lst_cut_end(title, room);
        draw_cell(1, x, room, title, number);
    }
}

void lst_db_set_bar(const browse_state& s)
{
    // The window layer sizes list windows from the published list width.
    list_scroll[1].h_pos = s.h_offset;
    list_scroll[1].total_cols = s.total_width;
    if (s.own_level < 1 || s.own_level >= win_level_slots)
        return;
    const plat::Window w = levels[s.own_level].window;
    const int W = lst_db_window_width(s);
    __win_set_scrollbar(w, 0, W, 0, std::max(s.total_width - W, 0), s.h_offset);
}

void lst_db_scroll_one(browse_state& s, bool down)
{
    if (s.rows < 1)
        return;
    {
        lst_on_level level(s.rows_level);
        const int W = lst_db_window_width(s);
        if (s.rows > 1) {
            if (down)
                __con_scroll_up(1, 0, s.rows - 1, 0, W - 1);
            else
                __con_scroll_down(1, 0, s.rows - 1, 0, W - 1);
        }
    }
    // With 5 rows, down moves rows 2 to 5 into slots 1 to 4 and the old row 1 into slot 5. That
    // slot holds stale text until the caller builds the new row there, as page_move does.
    if (down)
        std::rotate(&s.row[1], &s.row[2], &s.row[s.rows + 1]);
    else
        std::rotate(&s.row[1], &s.row[s.rows], &s.row[s.rows + 1]);
}

namespace {

void redraw_list(browse_state& s)
{
    // Measuring comes first, as the drawing below uses the new screen columns and total width.
    // Text positions do not change, so the stored row texts are drawn again without reading the
    // file.
    lst_db_relayout(s, measure_zoom_one, fixed_pitch());
    const int W = lst_db_window_width(s);
    // An offset past the new right end is pulled back: total width 100 in 80 cells turns 30 into
    // 20.
    if (s.total_width > W && s.h_offset > s.total_width - W)
        s.h_offset = s.total_width - W;
    __lst_db_draw_header(s);
    lst_db_draw_page(s);
    lst_db_set_bar(s);
    lst_db_store(s);
    if (cell_edit_active == 1) {
        key_push_code(abort_key);
        cell_edit_active = 2;
    }
}

// Carries the requested width from the hook to resize_list, since lst_db_with_level passes it just
// the list's state. It must be set before that call.
int resize_columns = 0;

void resize_list(browse_state& s)
{
    const int cols = std::clamp(resize_columns, 1, std::max(std::min(screen_cols, s.total_width), 1));
    for (int level : {s.rows_level, s.header_level, s.own_level}) {
        if (level < 1 || level >= win_level_slots)
            continue;
        levels[level].cols = levels[level].visible_cols = cols;
        // current_cols mirrors the current level's width and has to follow it.
        if (level == current_level)
            current_cols = cols;
    }
    if (s.rows_level_opened) {
        const plat::Window body = levels[s.rows_level].window;
        const plat::rect r = plat::window_rect(body);
        plat::move_window(body, r.left, r.top, cols * cell_width, r.height());
    }
    s.h_offset = std::clamp(s.h_offset, 0, std::max(s.total_width - cols, 0));
    redraw_list(s);
}

} // namespace

int __lst_db_redraw()
{
    lst_db_with_level(current_level, redraw_list);
    return 1;
}

int __lst_db_resize(int columns)
{
    resize_columns = columns;
    lst_db_with_level(current_level, resize_list);
    return 1;
}

void __lst_db_column_click(browse_state& s)
{
    if (!event_is_set(event_list_header_click))
        return;
    list_column = 0;
    if (!s.header.empty() && s.header[0] == ';') {
        const double mouse = mouse_pos.col_exact;
        // A click that hits no column, in a gap or right of the last one, counts as the last
        // column. In overlaps the first match wins, so a fixed column goes before a scrolling one
        // under it.
        list_column = static_cast<int>(s.columns.size());
        for (size_t c = 0; c < s.columns.size(); ++c) {
            const double x = column_x(s, c);
            if (mouse >= x && mouse < x + s.columns[c].width + s.columns[c].extra) {
                list_column = static_cast<int>(c) + 1;
                break;
            }
        }
    }
    lst_db_store(s);
    event_call(event_list_header_click);
    lst_db_store(s);
}

} // namespace wolm
