// One text item of the grid. Runs: a text is drawn as runs of characters,
// each starting at the x of its own first cell, so that words after double
// blanks and the dots of "Name....:" stay on the grid in a proportional font.
#include "win/grid_paint_text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plat/caret.h"
#include "plat/dc_sys_colour.h"
#include "runtime/con_colour.h"
#include "runtime/config_settings.h"
#include "win/box_list.h"
#include "win/draw_convert.h"
#include "win/font_classes.h"
#include "win/font_zoom.h"
#include "win/grid_box_char.h"
#include "win/grid_paint_chars.h"
#include "win/grid_paint_frames.h"
#include "win/look_colours.h"
#include "win/look_palette.h"
#include "win/paint_text_state.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace wolm {

double framed_one_char_width = 1.5;
double framed_two_char_width = 2.0;
text_piece_fn text_piece_seen = nullptr;

namespace {

void report_piece(const plat::rect& r, bool fill = false)
{
    if (text_piece_seen && r.right > r.left)
        text_piece_seen(r, fill);
}

plat::rect clipped(plat::rect r, const plat::rect& clip)
{
    r.left = std::max(r.left, clip.left);
    r.right = std::min(r.right, clip.right);
    r.top = std::max(r.top, clip.top);
    r.bottom = std::min(r.bottom, clip.bottom);
    if (r.right < r.left)
        r.right = r.left;
    return r;
}

constexpr plat::colour white = plat::make_rgb(255, 255, 255);
constexpr plat::colour black = plat::make_rgb(0, 0, 0);

bool rgb_set(const int* c) { return c[0] >= 0 && c[1] >= 0 && c[2] >= 0; }
plat::colour rgb_of(const int* c) { return plat::make_rgb(c[0], c[1], c[2]); }

// White on dark, black on light backgrounds.
plat::colour contrast(plat::colour bg)
{
    return plat::red_of(bg) + plat::green_of(bg) + plat::blue_of(bg) < 383 ? white : black;
}

// The text as an amount is measured: blanks and a leading "-" count as "9";
// a date field has the date separator in its third and sixth characters.
std::string amount_measure_copy(std::string_view text, bool date_rule)
{
    std::string s(text);
    for (size_t i = 0; i < s.size(); ++i) {
        if (date_rule && (i == 2 || i == 5))
            s[i] = '.';
        else if (s[i] == ' ' || (i == 0 && s[i] == '-' && !date_rule))
            s[i] = '9';
    }
    return s;
}

int col_x(double column, int level) { return __win_col_to_x(column, level); }

// A scratch context for measuring without a window.
plat::Dc measuring_dc()
{
    static plat::pixel_image scratch;
    if (scratch.width == 0)
        scratch.resize(1, 1);
    return plat::Dc::for_image(scratch);
}

bool proportional_font(const plat::Dc& dc) { return dc.metrics().variable_pitch; }

} // namespace

double __win_text_width_cells(std::string_view text, int k, double z)
{
    if (k < 0 || k > 11)
        return 0;
    if (k == 1 && z == 1.0)
        return static_cast<double>(text.size());
    const int s = z >= 0 ? static_cast<int>(z * 100 + 0.0001) : static_cast<int>(z);
    plat::Dc dc = measuring_dc();
    const plat::Font before = dc.font();
    __win_font_get(dc, k, s, 0);
    const int extent = dc.text_width(text);
    dc.select_font(before);
    return cell_width > 0 ? static_cast<double>(extent) / cell_width : 0;
}

std::vector<int> __win_amount_x(const plat::Dc& dc, std::string_view text, bool date, int first, int end)
{
    const std::string measured = amount_measure_copy(text, date);
    std::vector<int> natural(measured.size());
    int total = 0;
    for (size_t k = 0; k < measured.size(); ++k) {
        natural[k] = dc.text_width(std::string_view(&measured[k], 1));
        total += natural[k];
    }
    // The leading blanks take room but show nothing.
    size_t lead = 0;
    int lead_w = 0;
    while (lead < text.size() && text[lead] == ' ')
        lead_w += natural[lead++];
    const int cells_w = end > first ? end - first : static_cast<int>(text.size()) * cell_width;
    double x0 = first;
    if (text_paint.amount_alignment == 1 || (text_paint.amount_alignment == 0 && total < cells_w))
        x0 = first + cells_w - total;
    double scale = 1.0;
    if (end > 0 && x0 + total > end) {
        // Moved left, its blanks may reach past the first cell, the rest not;
        // what is still too wide is narrowed.
        x0 = std::max(static_cast<double>(std::min(first, end) - lead_w), static_cast<double>(end - total));
        if (x0 + total > end && total > lead_w)
            scale = static_cast<double>(end - (x0 + lead_w)) / (total - lead_w);
    }
    std::vector<int> at(measured.size() + 1);
    double x = x0;
    for (size_t k = 0; k < measured.size(); ++k) {
        at[k] = static_cast<int>(x);
        x += natural[k] * (k < lead ? 1.0 : scale);
    }
    at.back() = static_cast<int>(x);
    return at;
}

int __win_text_out_cells(double row, double column, int level, std::string_view t, plat::Dc& dc, plat::rect& r)
{
    const int size = text_paint.out_font_size;
    r.left = col_x(column, level);
    r.top = __win_row_to_y(row, level);
    const int len = static_cast<int>(t.size());
    if (((text_paint.out_font_attr & 1) && text_paint.out_font_attr != 1) || size != 100)
        r.right =
            r.left + static_cast<int>(__win_text_width_cells(t, text_paint.out_font_attr, size / 100.0) * cell_width);
    else
        r.right = r.left + len * cell_width * size / 100;
    if (size < 0) {
        const plat::Font before = dc.font();
        __win_font_get(dc, text_paint.out_font_attr, size, text_paint.out_rotation);
        const plat::font_metrics m = dc.metrics();
        dc.select_font(before);
        r.bottom = r.top + m.height + m.external_leading;
    } else {
        r.bottom = r.top + (cell_height + 1) * size / 100;
    }
    if (text_paint.out_amount_align) {
        // The amount covers its measured text (it is drawn from the first
        // cell with its blanks as wide as a "9", __win_amount_x), but never
        // more than its cells (out_clip_width when given: a date takes the
        // cells of its digits): a text wider than them is drawn narrowed.
        if (text_paint.out_clip_width > 0 && text_paint.out_font_size == 100)
            r.right = r.left + text_paint.out_clip_width * cell_width;
        const plat::Font before = dc.font();
        __win_font_get(dc, text_paint.out_font_attr, size, text_paint.out_rotation);
        // (drawn one pixel in from its first cell)
        const int measured =
            std::min(dc.text_width(amount_measure_copy(t, text_paint.out_date_field)) + 1, r.right - r.left);
        dc.select_font(before);
        if (text_paint.amount_alignment == 1)
            r.left = r.right - measured;
        else if (text_paint.amount_alignment == 2)
            r.right = r.left + measured;
    }
    if (text_paint.out_clip_field) {
        // A field of one or two characters is wider than its cells.
        r.right = r.left + cell_width * text_paint.out_clip_width;
        if (text_paint.out_frame_style > 0 && text_paint.out_clip_width == 1)
            r.right = r.left + static_cast<int>(cell_width * std::max(1.0, framed_one_char_width));
        else if (text_paint.out_frame_style > 0 && text_paint.out_clip_width == 2)
            r.right = r.left + static_cast<int>(cell_width * std::max(2.0, framed_two_char_width));
    }
    if (text_paint.out_half_cell) {
        r.left -= cell_width - cell_width / 2;
        r.right = r.left + static_cast<int>(text_paint.out_half_cell_width * cell_width * size / 100);
    }
    return 1;
}

namespace {

// The title of a box title item (frame style 14): the text without its
// leading and trailing blanks, control characters translated.
std::string box_title(std::string_view t)
{
    std::string title;
    size_t b = 0;
    while (b < t.size() && t[b] == ' ')
        ++b;
    for (size_t i = b; i < t.size(); ++i)
        title.push_back(static_cast<char>(win_translate_control(static_cast<unsigned char>(t[i]))));
    while (!title.empty() && title.back() == ' ')
        title.pop_back();
    return title;
}

// One run of a text item: the characters drawn from one cell on.
struct text_run {
    int start = 0;            // its first character's index in the item
    std::string text;
    bool symbol = false;      // one character of class 3 or 4, drawn in the Symbol or the PC font
    bool mapped = false;      // a symbol the Symbol font has (text holds its Symbol code)
    bool line = false;        // a box-drawing character without a Symbol mapping: drawn as lines
};

// The run that starts at the next non-blank character from i (i moves past
// it); false when only blanks are left. A symbol stands alone; other runs
// end before a symbol and, with run splitting, before a double blank (not
// for amounts) or between two characters of class 1.
bool next_run(std::string_view t, int& i, text_run& run)
{
    const int n = static_cast<int>(t.size());
    auto at = [&](int k) { return win_translate_control(static_cast<unsigned char>(t[k])); };
    run = text_run{};
    while (i < n && at(i) == ' ')
        ++i;
    if (i >= n)
        return false;
    run.start = i;
    const int first_class = __win_char_class(at(i));
    run.symbol = first_class == 3 || first_class == 4;
    if (run.symbol) {
        run.text.push_back(static_cast<char>(at(i)));
        ++i;
        unsigned char code = static_cast<unsigned char>(run.text[0]);
        run.mapped = __win_symbol_char(&code) == 1;
        if (run.mapped)
            run.text[0] = static_cast<char>(code);
        run.line = first_class == 4 && !run.mapped;
        return true;
    }
    while (i < n) {
        const unsigned char c = at(i);
        const int cls = __win_char_class(c);
        if (cls == 3 || cls == 4)
            break;
        const bool has_next = i + 1 < n;
        const unsigned char next = has_next ? at(i + 1) : 0;
        if (text_paint.run_split == 1 && !text_paint.out_amount_align && c == ' ' && has_next && next == ' ')
            break;
        if (text_paint.run_split == 1 && cls == 1 && has_next && __win_char_class(next) == 1 && i > run.start)
            break;
        run.text.push_back(static_cast<char>(c));
        ++i;
    }
    while (!run.text.empty() && run.text.back() == ' ')
        run.text.pop_back();
    return true;
}

// An amount drawn digit by digit at the places __win_amount_x gives,
// nothing before the first digit but a leading minus. Returns the width it
// took from the first place.
int draw_amount(plat::Dc& dc, std::string_view text, int y, int first, int end)
{
    const std::vector<int> at = __win_amount_x(dc, text, text_paint.out_date_field != 0, first, end);
    bool seen_digit = false;
    for (size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        const bool lead_minus = k == 0 && c == '-';
        if (c >= '0' && c <= '9')
            seen_digit = true;
        if (text_paint.out_frame_style != -2 && c != ' ' && (seen_digit || lead_minus)) {
            const int room = std::max(at[k + 1] - at[k], 1);
            const int width = dc.text_out_within(at[k], y, room, std::string_view(&text[k], 1));
            report_piece(plat::rect{at[k], y, at[k] + width, y + dc.metrics().height});
        }
    }
    return at.back() - at.front();
}

// The runs of one text item, drawn or measured one after the other.
class line_runs {
public:
    line_runs(int measure, plat::Dc& dc, double row, double column, std::string_view t, plat::rect& r, int level)
        : measure_(measure), dc_(dc), row_(row), column_(column), t_(t), r_(r), level_(level),
          ox_(level == 0 && !no_scroll_offset ? scroll_offset_x : 0),
          oy_(level == 0 && !no_scroll_offset ? scroll_offset_y : 0)
    {
    }

    void run_all()
    {
        __win_font_get(dc_, text_paint.out_font_attr, text_paint.out_font_size, text_paint.out_rotation);
        item_font_ = dc_.font();
        // Whether runs may follow each other where the last one ended is a
        // question of the item's font, not of the Symbol or PC font of a run.
        const bool amount_or_clip = text_paint.out_amount_align || text_paint.out_clip_field;
        proportional_ = proportional_font(dc_) || (!fixed_pitch_grid && amount_or_clip);
        inset_ = amount_or_clip && !text_paint.out_half_cell ? 1 : 0;
        if (rgb_set(text_paint.out_text_rgb) && measure_ == 0)
            dc_.set_text_colour(rgb_of(text_paint.out_text_rgb));
        if (text_paint.out_frame_style == 14)
            title_ = box_title(t_);
        std::vector<text_run> runs;
        int i = 0;
        for (text_run run; next_run(t_, i, run);)
            runs.push_back(std::move(run));
        for (size_t k = 0; k < runs.size(); ++k) {
            // A run may take the cells up to where the next one starts.
            next_start_ = k + 1 < runs.size() ? runs[k + 1].start : static_cast<int>(t_.size());
            if (runs[k].line)
                line_run(runs[k]);
            else if (text_run_done(runs[k]))
                break;
        }
    }

private:
    // A box-drawing character: lines filling its cell, in the text colour.
    void line_run(const text_run& run)
    {
        const int cell_x = col_x(column_ + run.start, level_);
        if (measure_ == 0) {
            dc_.set_pen(dc_.text_colour(), 1);
            __gr_draw_box_char(level_, dc_, static_cast<unsigned char>(run.text[0]), cell_x,
                               __win_row_to_y(row_, level_), cell_width, cell_height + 1);
        }
        x_end_ = cell_x + cell_width - ox_;
        have_end_ = true;
        previous_symbol_ = true;
        if (measure_ && proportional_)
            r_.right = x_end_ + ox_;
    }

    // A run of text in its font; true when it was the item's last.
    bool text_run_done(text_run& run)
    {
        dc_.select_font(run.symbol ? win_class_font(run.mapped ? 13 : 12) : item_font_);
        int x = col_x(column_ + run.start, level_) - ox_ + inset_;
        int y = __win_row_to_y(row_, level_) + 1 - oy_;
        bool last = false;
        if (text_paint.out_frame_style == 14) {
            // A box title is drawn whole, centred over its box.
            run.text = title_;
            box_object* box = nullptr;
            plat::rect br;
            if (__win_box_rect(br, row_, column_) && __win_box_at(row_, column_, &box)) {
                const int diff = (br.right - br.left) - dc_.text_width(run.text);
                x = col_x(column_, level_) - ox_ + (diff > 0 ? diff / 2 : 0);
            }
            last = true;
        }
        if (proportional_ && (run.symbol || previous_symbol_) && have_end_)
            x = x_end_;
        if (run.symbol)
            y += run.mapped ? -2 : 1;
        const int room = room_of(run, x);
        int width = room > 0 ? dc_.text_width_within(run.text, room) : dc_.text_width(run.text);
        if (measure_ == 0 && (!run.text.empty() || text_paint.out_frame_style == -2))
            width = draw(run, x, y, width, room, last);
        if (!run.text.empty()) {
            x_end_ = x + width;
            have_end_ = true;
            if (measure_ && proportional_)
                r_.right = x_end_ + ox_;
        }
        previous_symbol_ = run.symbol;
        return last;
    }

    // The pixels a run of a proportional font may take from x, so that it
    // keeps to the cells it stands in (0: no limit): up to the cell where the
    // next run starts, or the item's text ends; the last run of a field's
    // text to the field's end (a field's text that goes on beyond its cells
    // is cut there instead); a box title to its box. Texts of another size than
    // the grid's, turned, right-aligned, amounts and symbols have none.
    int room_of(const text_run& run, int x) const
    {
        if (!proportional_ || run.symbol || run.text.empty() || text_paint.out_rotation != 0 ||
            text_paint.out_right_align || text_paint.out_amount_align || text_paint.out_font_size != 100)
            return 0;
        if (text_paint.out_frame_style == 14 || text_paint.out_frame_style == 15) {
            plat::rect br;
            if (!__win_box_rect(br, row_, column_))
                return 0;
            if (level_ == 0)
                __win_scroll_offset_rect(-1, br);
            return std::max(br.right - x, 1);
        }
        const int chars_end = run.start + static_cast<int>(run.text.size());
        const bool last = next_start_ >= static_cast<int>(t_.size());
        if (text_paint.out_clip_field) {
            if (chars_end > text_paint.out_clip_width)
                return 0;
            if (last)
                return std::max(clip_rect().right - x, 1);
        }
        return std::max(col_x(column_ + next_start_, level_) - ox_ - x, 1);
    }

    bool clipped_field() const
    {
        return text_paint.out_clip_field || (text_paint.out_frame_style == -1 && !text_paint.out_right_align);
    }

    plat::rect clip_rect() const
    {
        plat::rect clip = r_;
        if (text_paint.out_inset) {
            clip.left -= 2;
            clip.right -= 2;
        }
        if (level_ == 0)
            __win_scroll_offset_rect(-1, clip);
        return clip;
    }

    void reported(int x, int y, int width, const plat::rect* clip = nullptr) const
    {
        const plat::rect piece{x, y, x + width, y + dc_.metrics().height};
        report_piece(clip ? clipped(piece, *clip) : piece);
    }

    // Draws a run at (x, y) as the item's output settings say (frame style
    // -2 only invalidates where it would draw), no wider than room when
    // that is given. Returns the width it takes; a right-aligned item is
    // drawn from this run to its end at once (x moves, last is set).
    int draw(const text_run& run, int& x, int y, int width, int room, bool& last)
    {
        if (text_paint.out_amount_align) {
            // The whole amount at once, laid out from the item's first cell.
            x = col_x(column_, level_) - ox_ + inset_;
            const double cells =
                text_paint.out_clip_width > 0 ? text_paint.out_clip_width : static_cast<double>(t_.size());
            const int end = text_paint.out_rotation == 0 ? col_x(column_ + cells, level_) - ox_ : 0;
            last = true;
            return draw_amount(dc_, t_, y, x, end);
        }
        if (clipped_field() && text_paint.out_rotation == 0 && !run.symbol) {
            const plat::rect clip = clip_rect();
            if (text_paint.out_frame_style != -2) {
                width = dc_.text_out_within_clipped(x, y, room, clip, run.text);
                reported(x, y, width, &clip);
            }
        } else if (text_paint.out_frame_style == 14 || text_paint.out_frame_style == 15) {
            plat::rect br;
            __win_box_rect(br, row_, column_);
            if (level_ == 0)
                __win_scroll_offset_rect(-1, br);
            width = dc_.text_out_within_clipped(x, y, room, br, run.text);
            reported(x, y, width, &br);
        } else if (text_paint.out_right_align) {
            const std::string rest(t_.substr(static_cast<size_t>(run.start)));
            const int rest_w = dc_.text_width(rest);
            x = col_x(column_, level_) - ox_ - rest_w;
            if (text_paint.out_frame_style == -2) {
                invalidate(x, y, rest_w);
            } else {
                dc_.text_out(x, y, rest);
                reported(x, y, rest_w);
            }
            last = true;
            return rest_w;
        } else if (text_paint.out_frame_style == -2) {
            invalidate(x, y, width);
        } else {
            width = dc_.text_out_within(x, y, room, run.text);
            reported(x, y, width);
        }
        return width;
    }

    void invalidate(int x, int y, int width)
    {
        if (dc_.window() != plat::no_window)
            plat::invalidate_rect(dc_.window(), plat::rect{x, y, x + width, y + cell_height + 1});
    }

    const int measure_;
    plat::Dc& dc_;
    const double row_, column_;
    const std::string_view t_;
    plat::rect& r_;
    const int level_;
    const int ox_, oy_;  // the main level's scroll offset
    plat::Font item_font_ = plat::no_font;
    bool proportional_ = false;
    int inset_ = 0;
    std::string title_;
    int next_start_ = 0;  // where the run after the current one starts in the text
    int x_end_ = 0;
    bool have_end_ = false, previous_symbol_ = false;
};

} // namespace

void __win_paint_text_line(int measure, plat::Window w, plat::Dc& dc, double row, double column,
                           std::string_view t, plat::rect& r, int level)
{
    if (text_paint.out_frame_style == -1 && level > 0 && text_paint.out_rotation == 0 && w != plat::no_window &&
        r.right >= plat::client_width(w) - 1)
        r.right = plat::client_width(w) - 2;
    const plat::Font font_before = dc.font();
    line_runs(measure, dc, row, column, t, r, level).run_all();
    dc.select_font(font_before);
}

void __win_paint_text_item(plat::Dc& dc, plat::Window w, double row, double column, std::string_view t, int level,
                           int draw)
{
    if (t.empty()) {
        text_paint.out_field_box = 0;
        return;
    }
    const plat::caret_state caret = plat::caret_current();
    const bool hide_caret = caret.shown && caret.owner == w;
    if (hide_caret)
        plat::caret_hide();
    dc.set_bk_mode(plat::bk_mode::transparent);

    const bool standard = ini_settings.gr_standard_color == 1;
    if (standard) {
        if (text_paint.out_highlight) {
            dc.set_text_colour(win_gui_colour_set(gui_hilite_background) ? contrast(look.hilite) : look.highlight_text);
            dc.set_bk_colour(look.hilite);
        } else {
            dc.set_text_colour(text_paint.out_mark ? contrast(look.mark)
                                                   : plat::system_colour(plat::sys_colour::window_text));
            dc.set_bk_colour(level == 0 || text_paint.out_on_main ? look.main_background : look.window_background);
        }
    } else if (!rgb_set(text_paint.out_text_rgb)) {
        __win_attr_colours(dc, text_attribute & 15, (text_attribute >> 4) & 15);
    }

    plat::rect r;
    __win_text_out_cells(row, column, level, t, dc, r);
    // A field whose cells reach past its mask window (a mask wider than the
    // screen's columns) ends at the window's edge.
    if (text_paint.out_field_box && level > 0 && w != plat::no_window)
        r.right = std::min(r.right, plat::client_width(w) - 1);
    if (level == 0 && text_paint.out_frame_style == 0 && grid_left_margin > 0) {
        if (column == 1.0)
            r.left -= 2;
        if (column + static_cast<double>(t.size()) - 1 >= grid_cols)
            r.right += 3;
    }
    if (!text_paint.out_amount_align && !text_paint.out_clip_field && !text_paint.out_no_text) {
        const plat::Font before = dc.font();
        __win_font_get(dc, text_paint.out_font_attr, text_paint.out_font_size, text_paint.out_rotation);
        const bool proportional = proportional_font(dc);
        dc.select_font(before);
        if (proportional || !fixed_pitch_grid)
            __win_paint_text_line(1, w, dc, row, column, t, r, level);
    }
    if (text_paint.out_rotation == 0) {
        const unsigned char k = win_translate_control(static_cast<unsigned char>(t[0]));
        const bool ordinary = !win_is_line_char(k) || text_paint.line_graphics_off == 1;
        if (ordinary && text_paint.out_frame_style >= 0 &&
            (text_paint.out_frame_style > 0 || (text_paint.out_highlight && standard))) {
            if (!text_paint.out_field_box) {
                const int grow = text_paint.out_frame_style == 0 ? 3 : 2;
                r.left -= grow;
                r.right += grow;
                r.top -= grow;
                r.bottom += grow;
            }
            if (level == 0) {
                r.left = std::max(r.left, grid_left_margin);
                r.right = std::min(r.right, grid_left_margin + grid_cols * cell_width);
            }
            r.left = std::max(r.left, 0);
            if (text_paint.out_frame_style != 14 && text_paint.out_frame_style != 15) {
                report_piece(r, true);
                __win_draw_frames(dc, w, r, 0, 0, text_paint.out_frame_style, level, 0);
            }
        } else if (text_paint.out_frame_style >= 0) {
            plat::rect f = r;
            if (text_paint.out_field_box) {
                f.top += 3;
                f.bottom -= 2;
            }
            if (level == 0)
                __win_scroll_offset_rect(-1, f);
            const bool styled = ordinary && text_paint.out_frame_style != 14 && text_paint.out_frame_style != 15;
            if (styled || rgb_set(text_paint.out_back_rgb))
                report_piece(f, true);
            if (rgb_set(text_paint.out_back_rgb)) {
                dc.fill_rect(f, rgb_of(text_paint.out_back_rgb));
            } else if (standard && styled) {
                const bool anchored = level >= 0 && level < win_level_slots && levels[level].anchor_mode != 0;
                const plat::colour c = text_paint.out_mark ? look.mark
                                       : text_paint.out_highlight ? look.hilite
                                       : anchored ? look.msgbox_brush
                                       : level == 0 || text_paint.out_on_main ? look.main_background
                                                                              : look.window_background;
                dc.fill_rect(f, c);
            } else if (!standard && styled) {
                dc.fill_rect(f, palette[(text_attribute >> 4) & 15].brush);
            }
        }
    }
    if (draw && !text_paint.out_no_text)
        __win_paint_text_line(0, w, dc, row, column, t, r, level);
    text_paint.out_field_box = 0;
    if (hide_caret)
        plat::caret_show();
}

void __win_print_text_cells(double row, double column, std::string_view t)
{
    int level = current_level;
    if (text_paint.out_on_main == 1)
        level = 0;
    else if (level < 0 || level >= win_level_slots || levels[level].kind != level_kind::ordinary)
        return;
    const plat::Window w = levels[level].window;
    plat::Dc dc = plat::Dc::for_window(w);
    if (!dc.valid())
        return;
    bool has_box = false;
    for (char c : t)
        has_box = has_box || __win_is_box_char(static_cast<unsigned char>(c));
    if (!has_box) {
        __win_paint_text_item(dc, w, row, column, t, level, 1);
        return;
    }
    // The characters first with the line-drawing ones blanked, then each
    // line-drawing character on its own cell. Those drawn as Symbol
    // characters (arrows) are blanked as well: they are drawn in the second
    // pass at their cell, exactly once, as the repaint draws them.
    const int field_box = text_paint.out_field_box;
    std::string plain(t);
    for (char& c : plain)
        if (__win_is_box_char(static_cast<unsigned char>(c)))
            c = ' ';
    __win_paint_text_item(dc, w, row, column, plain, level, 1);
    for (size_t i = 0; i < t.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        if (!__win_is_box_char(c))
            continue;
        unsigned char copy = c;
        const bool mapped = __win_symbol_char(&copy) == 1;
        const int style = text_paint.out_frame_style;
        if (style != 14 && style != 15 && style >= 0)
            text_paint.out_frame_style = 0;
        if (style >= 0 && !mapped) {
            text_paint.out_field_box = field_box;
            __win_paint_text_item(dc, w, row, column + static_cast<double>(i), " ", level, 1);
        }
        text_paint.out_field_box = field_box;
        __win_paint_text_item(dc, w, row, column + static_cast<double>(i), std::string_view(&t[i], 1), level, 1);
        text_paint.out_frame_style = style;
    }
    text_paint.out_field_box = 0;
}

} // namespace wolm
