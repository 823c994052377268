// One text item of the grid. Runs: a text is drawn as runs of characters,
// each starting at the x of its own first cell, so that words after double
// blanks and the dots of "Name....:" stay on the grid in a proportional font.
#include "win/grid_paint_text.h"

#include <algorithm>
#include <cmath>
#include <string>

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

namespace {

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

int __win_text_out_cells(double row, double column, int level, std::string_view t, plat::Dc& dc, plat::rect& r)
{
    const int size = out_font_size;
    r.left = col_x(column, level);
    r.top = __win_row_to_y(row, level);
    const int len = static_cast<int>(t.size());
    if (((out_font_attr & 1) && out_font_attr != 1) || size != 100)
        r.right = r.left + static_cast<int>(__win_text_width_cells(t, out_font_attr, size / 100.0) * cell_width);
    else
        r.right = r.left + len * cell_width * size / 100;
    if (size < 0) {
        const plat::Font before = dc.font();
        __win_font_get(dc, out_font_attr, size, out_rotation);
        const plat::font_metrics m = dc.metrics();
        dc.select_font(before);
        r.bottom = r.top + m.height + m.external_leading;
    } else {
        r.bottom = r.top + (cell_height + 1) * size / 100;
    }
    if (out_amount_align) {
        const plat::Font before = dc.font();
        __win_font_get(dc, out_font_attr, size, out_rotation);
        const int measured = dc.text_width(amount_measure_copy(t, out_date_field));
        dc.select_font(before);
        if (amount_alignment == 1)
            r.left = r.right - measured;
        else if (amount_alignment == 0)
            r.right = std::max(r.right, r.left + measured);
        else if (amount_alignment == 2)
            r.right = r.left + measured;
    }
    if (out_clip_field) {
        r.right = r.left + cell_width * out_clip_width;
        if (out_frame_style > 0 && len == 1)
            r.right = r.left + static_cast<int>(cell_width * std::max(1.0, framed_one_char_width));
        else if (out_frame_style > 0 && len == 2)
            r.right = r.left + static_cast<int>(cell_width * std::max(2.0, framed_two_char_width));
    }
    if (out_half_cell) {
        r.left -= cell_width - cell_width / 2;
        r.right = r.left + static_cast<int>(out_half_cell_width * cell_width * size / 100);
    }
    return 1;
}

void __win_paint_text_line(int measure, plat::Window w, plat::Dc& dc, double row, double column,
                           std::string_view t, plat::rect& r, int level)
{
    const int ox = level == 0 && !no_scroll_offset ? scroll_offset_x : 0;
    const int oy = level == 0 && !no_scroll_offset ? scroll_offset_y : 0;
    if (out_frame_style == -1 && level > 0 && out_rotation == 0 && w != plat::no_window &&
        r.right >= plat::client_width(w) - 1)
        r.right = plat::client_width(w) - 2;
    const plat::Font font_before = dc.font();
    __win_font_get(dc, out_font_attr, out_font_size, out_rotation);
    const plat::Font item_font = dc.font();
    // Whether runs may follow each other where the last one ended is a
    // question of the item's font, not of the Symbol or PC font of a run.
    const bool item_proportional = proportional_font(dc);
    if (rgb_set(out_text_rgb) && measure == 0)
        dc.set_text_colour(rgb_of(out_text_rgb));
    const bool amount_or_clip = out_amount_align || out_clip_field;

    std::string title;
    if (out_frame_style == 14) {
        size_t b = 0;
        while (b < t.size() && t[b] == ' ')
            ++b;
        for (size_t i = b; i < t.size(); ++i)
            title.push_back(static_cast<char>(win_translate_control(static_cast<unsigned char>(t[i]))));
        while (!title.empty() && title.back() == ' ')
            title.pop_back();
    }

    const int n = static_cast<int>(t.size());
    auto at = [&](int i) { return win_translate_control(static_cast<unsigned char>(t[i])); };
    int x_end = 0;
    bool have_end = false, previous_symbol = false;
    int i = 0;
    while (i < n) {
        while (i < n && at(i) == ' ')
            ++i;
        if (i >= n)
            break;
        const int start = i;
        const int first_class = __win_char_class(at(i));
        std::string run;
        if (first_class == 3 || first_class == 4) {
            run.push_back(static_cast<char>(at(i)));
            ++i;
        } else {
            while (i < n) {
                const unsigned char c = at(i);
                const int cls = __win_char_class(c);
                if (cls == 3 || cls == 4)
                    break;
                const bool has_next = i + 1 < n;
                const unsigned char next = has_next ? at(i + 1) : 0;
                if (run_split == 1 && !out_amount_align && c == ' ' && has_next && next == ' ')
                    break;
                if (run_split == 1 && cls == 1 && has_next && __win_char_class(next) == 1 && i > start)
                    break;
                run.push_back(static_cast<char>(c));
                ++i;
            }
            while (!run.empty() && run.back() == ' ')
                run.pop_back();
        }
        const bool symbol_run = first_class == 3 || first_class == 4;
        unsigned char symbol_code = static_cast<unsigned char>(run[0]);
        const bool mapped = symbol_run && __win_symbol_char(&symbol_code) == 1;
        const bool line_run = first_class == 4 && !mapped;

        const int cell_x = col_x(column + start, level);
        const int row_y = __win_row_to_y(row, level);
        if (line_run) {
            // Drawn as lines filling the cell, in the text colour.
            if (measure == 0) {
                dc.set_pen(dc.text_colour(), 1);
                __gr_draw_box_char(level, dc, static_cast<unsigned char>(run[0]), cell_x, row_y, cell_width,
                                   cell_height + 1);
            }
            x_end = cell_x + cell_width - ox;
            have_end = true;
            previous_symbol = true;
            if (measure && (item_proportional || (!fixed_pitch_grid && amount_or_clip)))
                r.right = x_end + ox;
            continue;
        }
        // The run's font: Symbol for mapped characters, the PC font for other symbols.
        if (symbol_run)
            dc.select_font(win_class_font(mapped ? 13 : 12));
        else
            dc.select_font(item_font);
        if (mapped)
            run[0] = static_cast<char>(symbol_code);

        int x = cell_x - ox;
        int y = row_y + 1 - oy;
        if (amount_or_clip && !out_half_cell)
            x += 1;
        bool last_run = false;
        if (out_frame_style == 14) {
            run = title;
            box_object* box = nullptr;
            plat::rect br;
            if (__win_box_rect(br, row, column) && __win_box_at(row, column, &box)) {
                const int diff = (br.right - br.left) - dc.text_width(run);
                x = col_x(column, level) - ox + (diff > 0 ? diff / 2 : 0);
            }
            last_run = true;
        }
        const bool proportional = item_proportional || (!fixed_pitch_grid && amount_or_clip);
        if (proportional && (symbol_run || previous_symbol) && have_end)
            x = x_end;
        if (symbol_run)
            y += mapped ? -2 : 1;

        int width = dc.text_width(run);
        if (measure == 0 && (!run.empty() || out_frame_style == -2)) {
            if (out_font_size > 0) {
                const plat::font_metrics m = dc.metrics();
                y += (base_cell_height * out_font_size / 100 - m.height - m.external_leading - 1) / 2;
            }
            if (out_amount_align) {
                const std::string measured = amount_measure_copy(run, false);
                const int mw = dc.text_width(measured);
                const int cells_w = static_cast<int>(run.size()) * cell_width;
                int ax = x;
                if (amount_alignment == 1 || (amount_alignment == 0 && mw < cells_w))
                    ax = x + cells_w - mw;
                const int nine = dc.text_width("9");
                bool seen_digit = false;
                for (size_t k = 0; k < run.size(); ++k) {
                    const char c = run[k];
                    const bool lead_minus = k == 0 && c == '-';
                    const int advance = c == ' ' || lead_minus ? nine : dc.text_width(std::string_view(&run[k], 1));
                    if (c >= '0' && c <= '9')
                        seen_digit = true;
                    const bool output = out_frame_style != -2 && c != ' ' && (seen_digit || lead_minus);
                    if (output)
                        dc.text_out(ax, y, std::string_view(&run[k], 1));
                    ax += advance;
                }
                width = ax - x;
            } else if ((out_clip_field || (out_frame_style == -1 && !out_right_align)) && out_rotation == 0 &&
                       !symbol_run) {
                plat::rect clip = r;
                if (out_inset) {
                    clip.left -= 2;
                    clip.right -= 2;
                }
                if (level == 0)
                    __win_scroll_offset_rect(-1, clip);
                if (out_frame_style != -2)
                    dc.text_out_clipped(x, y, clip, false, run);
            } else if (out_frame_style == 14 || out_frame_style == 15) {
                plat::rect br;
                __win_box_rect(br, row, column);
                if (level == 0)
                    __win_scroll_offset_rect(-1, br);
                dc.text_out_clipped(x, y, br, false, run);
            } else if (out_right_align) {
                std::string rest(t.substr(static_cast<size_t>(start)));
                const int rest_w = dc.text_width(rest);
                x = col_x(column, level) - ox - rest_w;
                if (out_frame_style == -2) {
                    if (dc.window() != plat::no_window)
                        plat::invalidate_rect(dc.window(), plat::rect{x, y, x + rest_w, y + cell_height + 1});
                } else {
                    dc.text_out(x, y, rest);
                }
                width = rest_w;
                last_run = true;
            } else if (out_frame_style == -2) {
                if (dc.window() != plat::no_window)
                    plat::invalidate_rect(dc.window(), plat::rect{x, y, x + width, y + cell_height + 1});
            } else {
                dc.text_out(x, y, run);
            }
        }
        if (!run.empty()) {
            x_end = x + width;
            have_end = true;
            if (measure && proportional)
                r.right = x_end + ox;
        }
        previous_symbol = symbol_run;
        if (last_run)
            break;
    }
    dc.select_font(font_before);
}

void __win_paint_text_item(plat::Dc& dc, plat::Window w, double row, double column, std::string_view t, int level,
                           int draw)
{
    if (t.empty()) {
        out_field_box = 0;
        return;
    }
    const plat::caret_state caret = plat::caret_current();
    const bool hide_caret = caret.shown && caret.owner == w;
    if (hide_caret)
        plat::caret_hide();
    dc.set_bk_mode(plat::bk_mode::transparent);

    const bool standard = ini_settings.gr_standard_color == 1;
    if (standard) {
        if (out_highlight) {
            dc.set_text_colour(win_gui_colour_set(gui_hilite_background) ? contrast(look.hilite) : look.highlight_text);
            dc.set_bk_colour(look.hilite);
        } else {
            dc.set_text_colour(out_mark ? contrast(look.mark) : plat::system_colour(plat::sys_colour::window_text));
            dc.set_bk_colour(level == 0 || out_on_main ? look.main_background : look.window_background);
        }
    } else if (!rgb_set(out_text_rgb)) {
        __win_attr_colours(dc, text_attribute & 15, (text_attribute >> 4) & 15);
    }

    plat::rect r;
    __win_text_out_cells(row, column, level, t, dc, r);
    if (level == 0 && out_frame_style == 0 && grid_left_margin > 0) {
        if (column == 1.0)
            r.left -= 2;
        if (column + static_cast<double>(t.size()) - 1 >= grid_cols)
            r.right += 3;
    }
    if (!out_amount_align && !out_clip_field && !out_no_text) {
        const plat::Font before = dc.font();
        __win_font_get(dc, out_font_attr, out_font_size, out_rotation);
        const bool proportional = proportional_font(dc);
        dc.select_font(before);
        if (proportional || !fixed_pitch_grid)
            __win_paint_text_line(1, w, dc, row, column, t, r, level);
    }
    if (out_rotation == 0) {
        const unsigned char k = win_translate_control(static_cast<unsigned char>(t[0]));
        const bool ordinary = !win_is_line_char(k) || line_graphics_off == 1;
        if (ordinary && out_frame_style >= 0 && (out_frame_style > 0 || (out_highlight && standard))) {
            if (!out_field_box) {
                const int grow = out_frame_style == 0 ? 3 : 2;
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
            if (out_frame_style != 14 && out_frame_style != 15)
                __win_draw_frames(dc, w, r, 0, 0, out_frame_style, level, 0);
        } else if (out_frame_style >= 0) {
            plat::rect f = r;
            if (out_field_box) {
                f.top += 3;
                f.bottom -= 2;
            }
            if (level == 0)
                __win_scroll_offset_rect(-1, f);
            const bool styled = ordinary && out_frame_style != 14 && out_frame_style != 15;
            if (rgb_set(out_back_rgb)) {
                dc.fill_rect(f, rgb_of(out_back_rgb));
            } else if (standard && styled) {
                const bool anchored = level >= 0 && level < win_level_slots && levels[level].anchor_mode != 0;
                const plat::colour c = out_mark ? look.mark
                                       : out_highlight ? look.hilite
                                       : anchored ? look.msgbox_brush
                                       : level == 0 || out_on_main ? look.main_background
                                                                   : look.window_background;
                dc.fill_rect(f, c);
            } else if (!standard && styled) {
                dc.fill_rect(f, palette[(text_attribute >> 4) & 15].brush);
            }
        }
    }
    if (draw && !out_no_text)
        __win_paint_text_line(0, w, dc, row, column, t, r, level);
    out_field_box = 0;
    if (hide_caret)
        plat::caret_show();
}

void __win_print_text_cells(double row, double column, std::string_view t)
{
    int level = current_level;
    if (out_on_main == 1)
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
    const int field_box = out_field_box;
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
        const int style = out_frame_style;
        if (style != 14 && style != 15 && style >= 0)
            out_frame_style = 0;
        if (style >= 0 && !mapped) {
            out_field_box = field_box;
            __win_paint_text_item(dc, w, row, column + static_cast<double>(i), " ", level, 1);
        }
        out_field_box = field_box;
        __win_paint_text_item(dc, w, row, column + static_cast<double>(i), std::string_view(&t[i], 1), level, 1);
        out_frame_style = style;
    }
    out_field_box = 0;
}

} // namespace wolm
