/*
 * Keeps a linked list of frames for each window level and draws them with their titles. A frame
 * arrives as a fixed-column descriptor string, is parsed into a box_object, appended to the
 * current level's list, recorded as a paint item and, unless drawing is deferred, drawn at once.
 * Both drawing functions turn cells into a pixel rectangle, measure the gap the title needs in the
 * top line, then hand both to __win_draw_frames. Paint items hold plain pointers to the boxes, so
 * wherever boxes are deleted their items are removed first.
 */
#include "win/box_list.h"

#include "win/grid_paint_text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "plat/dc_sys_colour.h"
#include "runtime/con_colour.h"
#include "runtime/config_settings.h"
#include "win/draw_convert.h"
#include "win/font_classes.h"
#include "win/font_zoom.h"
#include "win/gr_paint_list.h"
#include "win/grid_paint_frames.h"
#include "win/grid_paint_text.h"
#include "win/look_colours.h"
#include "win/paint_state.h"
#include "win/paint_text_state.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace wolm {

// Set only while __win_draw_box_frame runs and null otherwise, which turns __win_set_text_colours
// into a no-op outside that call.
plat::Dc* box_drawing_dc = nullptr;
// Share of a row's pitch (cell_height + 1) by which a frame stands above and below its cells. Zero
// or less selects a fixed margin of 2 pixels.
double box_vertical_margin_factor = 0;

namespace {

// A decimal number of n characters from position at (blanks ignored).
int number_at(const char* text, size_t length, size_t at, size_t n)
{
    // The zeroed buffer keeps its last byte as terminator, so at most seven characters are taken.
    // A field beyond the end of the text, or an all-blank one, gives 0.
    char buf[8] = {};
    size_t k = 0;
    for (size_t i = at; i < at + n && i < length && k + 1 < sizeof buf; ++i)
        if (text[i] != ' ')
            buf[k++] = text[i];
    return std::atoi(buf);
}

// Both edges are inclusive, but positions may be fractional: with right = 10, column 10.0 is
// inside and 10.5 is not.
bool contains(const box_object& b, double row, double column)
{
    return row >= b.top && row <= b.bottom && column >= b.left && column <= b.right;
}

// Testing the first fill component is enough, because __win_define_box sets all three to -1 when
// one of them is negative.
bool is_plain(const box_object& b)
{
    return (b.style == 0 || b.style == 9 || b.style == 12) && b.fill[0] < 0;
}

int box_font_class(const box_object& b) { return b.attribute & 0x7F; }

// The cells alone, without frame margins. Rows are one pixel further apart than cell_height, and
// right and bottom lie just past the last cell: columns 5 to 10 give six cell widths.
plat::rect bare_rect(const box_object& b, int level)
{
    plat::rect r;
    r.left = __win_col_to_x(b.left, level);
    r.top = __win_row_to_y(b.top, level);
    r.right = r.left + (b.right - b.left + 1) * cell_width;
    r.bottom = r.top + (b.bottom - b.top + 1) * (cell_height + 1);
    return r;
}

// Sets the drawing state for a box and puts it back afterwards.
struct box_state_guard {
    int standard = ini_settings.gr_standard_color;
    int font = text_paint.out_font_attr;
    explicit box_state_guard(const box_object& b)
    {
        ini_settings.gr_standard_color = b.standard_colours;
        text_paint.out_font_attr = box_font_class(b);
    }
    // Only the standard colour setting returns to its earlier value. The text state goes to fixed
    // defaults (no background colour, mark or highlight, the configured text font), so values a
    // caller set there do not survive drawing a box.
    ~box_state_guard()
    {
        text_paint.out_back_rgb[0] = text_paint.out_back_rgb[1] = text_paint.out_back_rgb[2] = -1;
        text_paint.out_mark = text_paint.out_highlight = 0;
        ini_settings.gr_standard_color = standard;
        text_paint.out_font_attr = ini_settings.gr_textfont;
        (void)font;
    }
};

plat::Window level_window(int level)
{
    return level >= 0 && level < win_level_slots ? levels[level].window : plat::no_window;
}

} // namespace

int win_box_colour_class(char letter)
{
    switch (letter) {
    case 'D': return 2;
    case 'E': return 6;
    case 'I': return 3;
    case 'M': return 4;
    case 'S': return 5;
    case 'U': return 7;
    default: return 1;
    }
}

// Widens the cells by the margins, then limits the result to the grid. With cell_height 15 and the
// default margin of 2, a titled box's top is the cell top - 2 + 4 + 8, ten pixels into its first
// row of 16.
plat::rect win_box_pixel_rect(const box_object& b, int level)
{
    plat::rect r = bare_rect(b, level);
    const int vertical = box_vertical_margin_factor > 0
                             ? static_cast<int>(box_vertical_margin_factor * (cell_height + 1))
                             : 2;
    r.left -= 2;
    r.right += 2;
    r.top -= vertical;
    r.bottom += vertical;
    // A titled frame's top line runs through the middle of its first row,
    // so that the title, centred on the line, takes that row and leaves
    // the row above it to what stands there.
    if (b.has_title)
        r.top += 2 * vertical + (cell_height + 1) / 2;
    r.top = std::max(r.top, __win_row_to_y(1, level));
    const int x1 = __win_col_to_x(1, level);
    if (r.left < x1)
        r.left = x1 - 2;
    // The row after the last one marks the grid's lower end; the column limit below works the same
    // way.
    const int y_end = __win_row_to_y(screen_rows + 1, level);
    if (r.bottom > y_end)
        r.bottom = y_end - 1;
    const int x_end = __win_col_to_x(screen_cols + 1, level);
    if (r.right > x_end)
        r.right = x_end + 2;
    // On a mask window the frame's lines stay inside the window.
    const plat::Window w = level_window(level);
    // This comes after the grid limits because those may leave the left edge 2 pixels before
    // column 1. The - 1 puts the right and bottom lines on the window's last pixels.
    if (level > 0 && w != plat::no_window) {
        r.left = std::max(r.left, 0);
        r.top = std::max(r.top, 0);
        r.right = std::min(r.right, plat::client_width(w) - 1);
        r.bottom = std::min(r.bottom, plat::client_height(w) - 1);
    }
    return r;
}

// The title's font must already be selected in dc, since the width is measured with it. The first
// character of b.title is the position letter, not text. For a frame from x 100 to 300 and a title
// 60 wide, 'Z' gives a gap of 168 to 230, 'R' 232 to 294 and 'L' 104 to 166. Without a title the
// gap is empty and sits at the right edge.
void __win_box_title_gap(plat::Dc& dc, const box_object& b, const plat::rect& r, int& gap_left, int& title_y,
                         int& gap_right)
{
    title_y = r.top - cell_height / 2 - 1;
    if (!b.has_title) {
        gap_left = gap_right = r.right;
        return;
    }
    const int w = dc.text_width(std::string_view(b.title).substr(1));
    switch (b.title[0]) {
    case 'R':
        gap_left = r.right - w - 8;
        gap_right = r.right - 6;
        break;
    case 'Z': {
        const int d = std::max(0, (r.right - r.left - w - 4) / 2);
        gap_left = r.left + d;
        gap_right = r.left + d + 2 + w;
        break;
    }
    default:  // "L", and any other letter on the left as well
        gap_left = r.left + 4;
        gap_right = r.left + 6 + w;
        break;
    }
    // A title wider than the frame keeps clear of its right corner.
    gap_right = std::min(gap_right, std::max(r.right - 6, r.left + 6));
    gap_left = std::max(gap_left, r.left);
}

void __win_set_text_colours(int foreground, int background)
{
    if (box_drawing_dc)
        __win_attr_colours(*box_drawing_dc, foreground, background);
}

// Draws on the current level and writes no title text; the font is selected just to measure the
// gap and is put back before the frame call. A plain box is skipped unless its mode is 2.
void __win_draw_box(plat::Dc& dc, const box_object& b)
{
    box_state_guard guard(b);
    __win_class_colours(dc, win_box_colour_class(b.colour_letter));
    const plat::rect r = win_box_pixel_rect(b, current_level);
    text_paint.out_highlight = b.colour_letter == 'I';
    text_paint.out_mark = b.colour_letter == 'D';
    const plat::Font previous = __win_font_get(dc, box_font_class(b), 100, 0);
    int gl = 0, ty = 0, gr = 0;
    __win_box_title_gap(dc, b, r, gl, ty, gr);
    dc.select_font(previous);
    for (int i = 0; i < 3; ++i)
        text_paint.out_back_rgb[i] = b.fill[i];
    if (!is_plain(b) || b.mode == 2 || b.fill[0] >= 0)
        __win_draw_frames(dc, dc.window(), r, gl, gr, b.style, current_level, 1);
}

void __win_draw_box_frame(plat::Dc& dc, const box_object& b, int level)
{
    box_state_guard guard(b);
    box_drawing_dc = &dc;
    // Resets the pointer on every way out, including the early return for boxes without a title,
    // so it cannot outlast the dc.
    struct clear_box_dc {
        ~clear_box_dc() { box_drawing_dc = nullptr; }
    } clear;
    __win_class_colours(dc, win_box_colour_class(b.colour_letter));
    const plat::rect r = win_box_pixel_rect(b, level);
    if (!b.has_title) {
        text_paint.out_highlight = 0;
        __win_draw_frames(dc, dc.window(), r, r.right, r.right, b.style, level, 2);
        return;
    }
    // Stays selected until the title is written, so that the gap and the text are measured in the
    // same font.
    const plat::Font previous = __win_font_get(dc, box_font_class(b), 100, 0);
    int gl = 0, ty = 0, gr = 0;
    __win_box_title_gap(dc, b, r, gl, ty, gr);
    text_paint.out_highlight = 0;
    __win_draw_frames(dc, dc.window(), r, gl, gr, b.style, level, 2);
    dc.set_bk_mode(plat::bk_mode::transparent);
    if (b.standard_colours) {
        dc.set_text_colour(plat::system_colour(plat::sys_colour::window_text));
        dc.set_bk_colour(level == 0 ? look.main_background : look.window_background);
    } else {
        // The low four bits are the foreground and the next four the background: 0x1F gives 15 on
        // 1.
        __win_attr_colours(dc, text_attribute & 15, (text_attribute >> 4) & 15);
    }
    plat::rect clip{gl, ty, gr, ty + cell_height};
    int x = gl + 1, y = ty + 1;
    // The call adjusts only the clip rectangle, so the text origin has to be shifted separately.
    if (level == 0 && !no_scroll_offset) {
        __win_scroll_offset_rect(-1, clip);
        x -= scroll_offset_x;
        y -= scroll_offset_y;
    }
    // A title wider than its frame allows is narrowed into the gap.
    const std::string_view title = std::string_view(b.title).substr(1);
    // The lower limit of 1 keeps the width positive when the gap leaves no room right of x.
    const int width = dc.text_out_within_clipped(x, y, std::max(clip.right - x, 1), clip, title);
    if (text_piece_seen)
        text_piece_seen(plat::rect{x, y, std::min(x + width, clip.right), y + dc.metrics().height}, false);
    dc.select_font(previous);
}

// Goes through the list in order of definition, so later boxes are painted over earlier ones. The
// result is 1 even if the level has no usable window.
int __win_redraw_boxes(int, int level)
{
    plat::Dc dc = plat::Dc::for_window(level_window(level));
    if (!dc.valid())
        return 1;
    for (box_object* b = level >= 0 && level < win_level_slots ? levels[level].box_list : nullptr; b; b = b->next)
        __win_draw_box_frame(dc, *b, level);
    return 1;
}

// Descriptor columns, from 0: top 0-1, left 2-4, bottom 5-6, right 7-9, colour letter 10, style
// 11-12, attribute byte 13, title position 14. " 5 10 8 40N 0" is rows 5 to 8, columns 10 to 40,
// letter N, style 0. Returns 1 when a box was added; mode 99 deletes instead and returns 0, as do
// a null descriptor and an invalid current level.
int __win_define_box(int mode, const char* descriptor, const char* title, const str_obj* title_obj, int red,
                     int green, int blue)
{
    if (current_level < 0 || current_level >= win_level_slots || !descriptor)
        return 0;
    const size_t length = std::strlen(descriptor);
    const int top = number_at(descriptor, length, 0, 2);
    const int left = number_at(descriptor, length, 2, 3);
    if (mode == 99) {
        // Removes every box with this top left corner, not just the first. Holding the address of
        // the link lets the head be unlinked like any other node.
        box_object** link = &levels[current_level].box_list;
        while (box_object* b = *link) {
            if (b->top != top || b->left != left) {
                link = &b->next;
                continue;
            }
            // Its paint items go first, then the box.
            if (levels[current_level].paint_list) {
                // The search starts behind the first paint item, which itself is neither tested
                // nor removed.
                paint_item* prev = levels[current_level].paint_list;
                while (paint_item* item = prev->next) {
                    if (item->kind == paint_box && item->box == b) {
                        prev->next = item->next;
                        delete item;
                    } else {
                        prev = item;
                    }
                }
            }
            *link = b->next;
            delete b;
        }
        return 0;
    }
    auto* b = new box_object{};
    b->top = top;
    b->left = left;
    b->bottom = number_at(descriptor, length, 5, 2);
    b->right = number_at(descriptor, length, 7, 3);
    b->colour_letter = length > 10 ? descriptor[10] : 'N';
    b->style = number_at(descriptor, length, 11, 2);
    b->attribute = length > 13 ? static_cast<unsigned char>(descriptor[13]) : 0;
    // A string object with data takes precedence over the plain title. Its length is used, and the
    // text is copied into the box.
    const std::string text = title_obj && title_obj->data ? std::string(title_obj->data, static_cast<size_t>(title_obj->len))
                                                          : std::string(title ? title : "");
    if (!text.empty()) {
        b->title = std::string(1, length > 14 ? descriptor[14] : 'L') + text;
        b->has_title = true;
    }
    b->standard_colours = ini_settings.gr_standard_color;
    b->mode = mode;
    b->fill[0] = red;
    b->fill[1] = green;
    b->fill[2] = blue;
    // A fill needs all three components: 255, -1, 0 counts as no fill.
    if (red < 0 || green < 0 || blue < 0)
        b->fill[0] = b->fill[1] = b->fill[2] = -1;
    // Appending keeps definition order, on which redrawing and the hit tests depend.
    box_object** link = &levels[current_level].box_list;
    while (*link)
        link = &(*link)->next;
    *link = b;
    if (paint_item* item = __gr_paint_add(paint_box, top, left, b->bottom, b->right, nullptr, 0))
        item->box = b;
    if (!deferred_drawing) {
        plat::Dc dc = plat::Dc::for_window(level_window(current_level));
        if (dc.valid())
            __win_draw_box(dc, *b);
    }
    return 1;
}

// Returns 0 for no box, 2 for a plain one and 1 for others; the earliest defined match wins. Each
// output may be null and is left untouched on a miss. A descriptor buffer needs at least 13 bytes,
// as index 12 is written.
int __win_box_hit_cell(int level, int row, int column, char* descriptor, int* style, box_object** box)
{
    if (level < 0 || level >= win_level_slots)
        return 0;
    for (box_object* b = levels[level].box_list; b; b = b->next) {
        if (!contains(*b, row, column))
            continue;
        if (descriptor)
            descriptor[12] = b->colour_letter;
        if (style)
            *style = b->style;
        if (box)
            *box = b;
        return is_plain(*b) ? 2 : 1;
    }
    return 0;
}

int __win_box_at(double row, double column, box_object** box)
{
    if (current_level < 0 || current_level >= win_level_slots)
        return 0;
    for (box_object* b = levels[current_level].box_list; b; b = b->next)
        if (contains(*b, row, column)) {
            if (box)
                *box = b;
            return 1;
        }
    return 0;
}

// Gives the cell area without the frame margins, or an empty rectangle and 0 when no box of the
// current level is there.
int __win_box_rect(plat::rect& r, double row, double column)
{
    box_object* b = nullptr;
    if (!__win_box_at(row, column, &b)) {
        r = plat::rect{};
        return 0;
    }
    r = bare_rect(*b, current_level);
    return 1;
}

// The level can be used again afterwards, as its list is left empty; an invalid level is ignored.
void __win_free_box_list(int level)
{
    if (level < 0 || level >= win_level_slots)
        return;
    // Paint items of the boxes go with them.
    if (levels[level].paint_list) {
        paint_item* prev = levels[level].paint_list;
        while (paint_item* item = prev->next) {
            if (item->kind == paint_box) {
                prev->next = item->next;
                delete item;
            } else {
                prev = item;
            }
        }
    }
    box_object* b = levels[level].box_list;
    while (b) {
        box_object* next = b->next;
        delete b;
        b = next;
    }
    levels[level].box_list = nullptr;
}

} // namespace wolm
