// Recording paint items: the list behaves like the contents of a character
// screen. A new text run replaces what it overwrites on its row, a filled
// box removes the lines and boxes it covers, and a repeated item replaces
// its older twin instead of piling up.
#include <cmath>
#include <string>
#include <string_view>

#include "plat/backing.h"
#include "win/draw_convert.h"
#include "win/gr_paint_list.h"
#include "win/grid_paint_chars.h"
#include "win/grid_paint_text.h"
#include "win/paint_text_state.h"
#include "win/win_level.h"

namespace wolm {

namespace {

constexpr int style_continuous = -1;   // continuous output, invalidated at once
constexpr int style_unrecorded = -2;   // drawn, never repainted

bool odd(int font_class) { return (font_class & 1) != 0; }

void unlink(paint_item* prev, paint_item* item)
{
    prev->next = item->next;
    delete item;
}

// Removes the items after the head for which drop(item) holds.
template <class F>
void remove_if(paint_item* head, F drop)
{
    paint_item* prev = head;
    while (paint_item* item = prev->next) {
        if (drop(item))
            unlink(prev, item);
        else
            prev = item;
    }
}

struct px_rect {
    int left, top, right, bottom;
};

px_rect pixels_of(double row, double column, double row2, double column2, int level)
{
    const int x1 = __win_col_to_x(column, level), x2 = __win_col_to_x(column2, level);
    const int y1 = __win_row_to_y(row, level), y2 = __win_row_to_y(row2, level);
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

int level_columns(int level) { return level == 0 ? screen_cols : levels[level].cols; }

double width_cells(std::string_view text, int font_class, int size_percent)
{
    const double zoom = size_percent < 0 ? size_percent : size_percent / 100.0;
    return __win_text_width_cells(text, font_class, zoom == 0 ? 1.0 : zoom);
}

// Moves the item to the end of the list.
void move_to_end(paint_item* head, paint_item* item)
{
    paint_item* prev = head;
    while (prev->next && prev->next != item)
        prev = prev->next;
    if (!prev->next || !item->next)
        return;
    prev->next = item->next;
    paint_item* tail = head;
    while (tail->next)
        tail = tail->next;
    tail->next = item;
    item->next = nullptr;
}

// Lines and boxes: the twin at the same corners goes; a filled box takes
// what lies inside it along. false when nothing is to be recorded.
bool record_line_or_box(paint_item* head, char kind, double row, double column, double row2, double column2)
{
    const int level = current_level;
    const int style = text_paint.out_frame_style;
    const px_rect p = pixels_of(row, column, row2, column2, level);
    remove_if(head, [&](const paint_item* i) {
        if (i->kind == kind && i->row == row && i->column == column && i->far_row == row2 &&
            i->far_column == column2 && i->state.out_frame_style <= style)
            return true;
        if (kind != paint_fill || (i->kind != paint_line && i->kind != paint_fill))
            return false;
        const px_rect q = pixels_of(i->row, i->column, i->far_row, i->far_column, level);
        return q.left >= p.left && q.left < p.right && q.top >= p.top && q.top < p.bottom && q.right <= p.right &&
               q.bottom <= p.bottom;
    });
    return text_paint.out_text_rgb[0] >= 0 && text_paint.out_text_rgb[1] >= 0 && text_paint.out_text_rgb[2] >= 0;
}

// The older run this one overwrites in place, or null.
paint_item* matching_run(paint_item* head, double row, double column, int n)
{
    for (paint_item* i = head->next; i; i = i->next) {
        const text_state& s = i->state;
        // A field printed again replaces what it showed before, whatever
        // the length of its text then (a value longer or shorter than its
        // picture).
        const bool same_field = text_paint.out_field_box && s.out_field_box;
        if (i->kind != paint_text || s.out_right_align != text_paint.out_right_align ||
            s.out_rotation != text_paint.out_rotation || s.out_font_size != text_paint.out_font_size || i->row != row ||
            i->column != column || i->far_row != 0 || i->far_column != 0 ||
            (static_cast<int>(i->text.size()) != n && !same_field))
            continue;
        if (text_paint.out_frame_style == style_continuous && s.out_frame_style != style_continuous)
            continue;
        return i;
    }
    return nullptr;
}

// Runs after the match on its row that the new run covers go.
void drop_covered_after(paint_item* match, double row, double column, double w)
{
    const double last = column + w - 1;
    const bool to_the_edge = last >= level_columns(current_level) * 100.0;
    paint_item* prev = match;
    while (paint_item* i = prev->next) {
        const text_state& s = i->state;
        const bool covered = i->kind == paint_text && i->row == row && s.out_rotation == text_paint.out_rotation &&
                             !s.out_right_align && i->column >= column &&
                             (i->column + i->width - 1 <= last || to_the_edge);
        if (covered)
            unlink(prev, i);
        else
            prev = i;
    }
}

// Cuts the runs of the row that the new run (columns c .. c + n) overlaps.
void overwrite_runs(paint_item* head, double row, double c, int n, double w)
{
    const double end = c + n;
    for (paint_item* r = head->next; r; r = r->next) {
        const text_state& s = r->state;
        if (r->kind != paint_text || r->row != row || s.out_right_align || !odd(s.out_font_attr) ||
            !odd(text_paint.out_font_attr) || s.out_font_size > text_paint.out_font_size)
            continue;
        const double rc = r->column;
        const int m = static_cast<int>(r->text.size());
        if (rc == c && m == n)
            continue;
        if (rc >= c && rc < end && rc + m > end) {
            r->text.erase(0, static_cast<size_t>(end - rc));
            r->column = end;
        } else if (c > rc && c < rc + m && rc + m <= end) {
            r->text.resize(static_cast<size_t>(c - rc));
        } else if (rc < c && rc + m > end) {
            auto* rest = new paint_item(*r);
            rest->text = r->text.substr(static_cast<size_t>(end - rc));
            rest->column = end;
            rest->width = static_cast<double>(rest->text.size());
            rest->next = r->next;
            r->next = rest;
            r->text.resize(static_cast<size_t>(c - rc));
        } else {
            continue;
        }
        r->width = static_cast<double>(r->text.size());
    }
    remove_if(head, [&](const paint_item* r) {
        return r->kind == paint_text && r->row == row && !r->state.out_right_align && odd(r->state.out_font_attr) &&
               odd(text_paint.out_font_attr) && r->state.out_font_size <= text_paint.out_font_size &&
               !(r->column == c && static_cast<int>(r->text.size()) == n) && r->column >= c &&
               r->column + r->width <= c + w;
    });
}

// A text run: the run it replaces, if any (moved to the end), after the
// runs it covers were cut or removed.
paint_item* record_text(paint_item* head, double row, double column, std::string_view text, double w)
{
    const int n = static_cast<int>(text.size());
    const int style = text_paint.out_frame_style;
    if (paint_item* match = matching_run(head, row, column, n)) {
        if (style != style_continuous)
            drop_covered_after(match, row, column, w);
        move_to_end(head, match);
        return match;
    }
    const bool box_char = n == 1 && __win_is_box_char(static_cast<unsigned char>(text[0]));
    if (box_char || style == style_continuous)
        return nullptr;
    if (odd(text_paint.out_font_attr) && column == 1.0 && text_paint.out_rotation == 0 &&
        n == level_columns(current_level))
        remove_if(head, [&](const paint_item* i) {
            return i->kind == paint_text && i->row == row && i->state.out_font_size <= text_paint.out_font_size;
        });
    if (text_paint.out_rotation == 0 && !text_paint.out_right_align)
        overwrite_runs(head, row, column, n, w);
    return nullptr;
}

// A continuous run shows at once: its cells are invalidated.
void invalidate_run(double row, double column, int n)
{
    const int level = current_level;
    const plat::Window w = levels[level].window;
    if (w == plat::no_window)
        return;
    const int s = std::max(1, std::abs(text_paint.out_font_size) / 100);
    plat::rect r{__win_col_to_x(column, level), __win_row_to_y(row, level), __win_col_to_x(column + n, level),
                 __win_row_to_y(row + s, level)};
    if (level == 0)
        __win_scroll_offset_rect(-1, r);
    plat::invalidate_rect(w, r);
}

} // namespace

paint_item* __gr_paint_add(char kind, double row, double column, double far_row, double far_column,
                           const char* text, int length)
{
    paint_item* head = gr_paint_head(current_level);
    if (!head)
        return nullptr;
    const std::string_view run(text ? text : "", text && length > 0 ? static_cast<size_t>(length) : 0);
    if (kind == paint_picture)
        __gr_paint_remove_picture_at(row, column, std::string(run).c_str());
    bool record = true;
    double w = 0;
    paint_item* item = nullptr;
    if (kind == paint_line || kind == paint_fill) {
        record = record_line_or_box(head, kind, row, column, far_row, far_column);
    } else if (kind == paint_text) {
        w = width_cells(run, text_paint.out_font_attr, text_paint.out_font_size);
        item = record_text(head, row, column, run, w);
    }
    if (!record || text_paint.out_frame_style == style_unrecorded)
        return nullptr;
    if (!item) {
        item = new paint_item{};
        paint_item* tail = head;
        while (tail->next)
            tail = tail->next;
        tail->next = item;
    }
    item->kind = kind;
    item->row = row;
    item->column = column;
    item->far_row = far_row;
    item->far_column = far_column;
    item->text.assign(run);
    item->width = kind == paint_text ? w : 0;
    item->state = text_state_save();
    item->blink = text_paint.draw_blink;
    item->level = current_level;
    if (item->blink && !blink_timer_running)
        __gr_start_refresh_timer();
    if (kind == paint_text && text_paint.out_frame_style == style_continuous)
        invalidate_run(row, column, static_cast<int>(run.size()));
    return item;
}

} // namespace wolm
