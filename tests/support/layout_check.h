#pragma once
// The drawn layout of the window levels, read from their paint lists, box
// lists and control lists (not from pixels): what each label, field,
// control, picture and frame covers, and the faults a user sees - a text
// drawn past its cells or its field's box, a field's box narrower than its
// cells, two of them over each other, one past its window or across a
// frame's line, a mask window over the function-key bar, a push button's
// caption set lower than it is read or cut short.
//
// An entry field's or a date's box drawn in its window's colour (no box to
// be seen until the field is focused) is a fault as well.
//
// A text item's pieces are found by drawing it again, as the repaint does,
// on an image of its own with the painter telling each piece it draws
// (wolm::text_piece_seen).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "mask/field_desc.h"
#include "mask/mask_dialog.h"
#include "plat/backing.h"
#include "plat/dc.h"
#include "plat/window.h"
#include "win/box_list.h"
#include "win/draw_convert.h"
#include "win/field_kind.h"
#include "win/gobj_paint.h"
#include "win/gobj_table.h"
#include "win/gobj_text.h"
#include "win/gr_paint_list.h"
#include "win/grid_paint_text.h"
#include "win/keybar_state.h"
#include "win/look_colours.h"
#include "win/paint_level.h"
#include "win/paint_text_state.h"
#include "win/status_window.h"
#include "win/vscreen_scroll.h"
#include "win/win_ctl_node.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace layout_check {

struct shape {
    std::string what;  // for the report: "label 'Name' at 3,2", "field at 4,18", ...
    plat::rect box;    // what it takes on its window
    bool frame = false;
    bool titled = false;  // a frame with a title
};

inline std::string rect_text(const plat::rect& r)
{
    char b[64];
    std::snprintf(b, sizeof b, "[%d,%d..%d,%d]", r.left, r.top, r.right, r.bottom);
    return b;
}

inline bool overlap(const plat::rect& a, const plat::rect& b, int tolerance = 0)
{
    return std::min(a.right, b.right) - std::max(a.left, b.left) > tolerance &&
           std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > tolerance;
}

inline bool inside(const plat::rect& inner, const plat::rect& outer, int tolerance = 1)
{
    return inner.left >= outer.left - tolerance && inner.top >= outer.top - tolerance &&
           inner.right <= outer.right + tolerance && inner.bottom <= outer.bottom + tolerance;
}

inline plat::rect unite(const plat::rect& a, const plat::rect& b)
{
    if (a.right <= a.left)
        return b;
    if (b.right <= b.left)
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// What the painter told while one item was drawn again.
inline plat::rect seen_text, seen_fill;
inline std::vector<plat::rect> seen_pieces;
inline void on_piece(const plat::rect& r, bool fill)
{
    if (fill) {
        seen_fill = unite(seen_fill, r);
        return;
    }
    seen_text = unite(seen_text, r);
    seen_pieces.push_back(r);
}

// The lowest line a button's caption is still read in (pixels, the line
// of its font: text about 9 pixels high).
constexpr int legible_caption_line = 12;

// What the painter told of a button caption's lines while it was drawn again;
// how many push buttons' captions were checked since the count was reset.
inline int captions_checked = 0;
inline int caption_lowest = 0;
inline bool caption_whole = true;
inline void on_caption_line(int line_height, bool whole)
{
    caption_lowest = caption_lowest == 0 ? line_height : std::min(caption_lowest, line_height);
    caption_whole = caption_whole && whole;
}

inline std::string printable(const std::string& cp850)
{
    std::string s;
    for (char c : cp850)
        s += static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 127 ? c : '?';
    return s;
}

// The descriptor of the mask field that prints at the row and column of the
// level; null when none does.
inline const wolm::field_desc* field_at(int level, double row, double column)
{
    using namespace wolm;
    const mask_dialog* dlg = levels[level].dialog;
    if (dlg == nullptr || dlg->tables.desc == nullptr)
        return nullptr;
    const bool live = level == current_level && dlg->refs.field_count != nullptr;
    const int count = live ? *dlg->refs.field_count : dlg->snapshot.field_count;
    for (int f = 1; f <= count; ++f) {
        const field_desc& d = dlg->tables.desc[f];
        if (d.text != nullptr && fld_desc_num(d, fd_row, 2) == row && fld_desc_num(d, fd_column, 3) == column)
            return &d;
    }
    return nullptr;
}

// An entry field the user types into, or one that holds a date: its box
// must be seen. (A text or number only shown may stand as plain text.)
inline bool box_to_be_seen(int level, double row, double column)
{
    using namespace wolm;
    const field_desc* d = field_at(level, row, column);
    return d != nullptr && fld_desc_char(*d, fd_kind) == 'H' &&
           (fld_desc_char(*d, fd_enabled) == 'J' || fld_desc_char(*d, fd_type) == 'D');
}

// The colour the level's window is filled with where nothing is drawn.
inline plat::colour window_colour(int level, const wolm::paint_item& i)
{
    using namespace wolm;
    if (level == 0 || i.state.out_on_main)
        return look.main_background;
    return levels[level].anchor_mode != 0 ? look.msgbox_brush : look.window_background;
}

// Where a field's box is sampled for its colour: at its right end, a few
// pixels under its top (above the text's characters). Those rows are marked
// with a colour no look uses before the field is drawn, so a box that leaves
// them is seen as no colour at all.
constexpr plat::colour unpainted = plat::make_rgb(1, 2, 3);
inline void mark_box_rows(plat::pixel_image& image, int top)
{
    for (int y = std::max(top + 4, 0); y <= top + 5 && y < image.height; ++y)
        std::fill_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width, image.width,
                    0xFF000000u | unpainted);
}
inline plat::colour box_colour(const plat::pixel_image& image, const plat::rect& fill, int top)
{
    const plat::colour c = image.at(fill.right - 2, top + 4);
    return c == image.at(fill.right - 2, top + 5) ? c : unpainted;
}

// The faults of one level, each a line of text; shapes receives what the
// level shows (for the checks across levels).
inline void check_level(int level, std::vector<std::string>& faults, std::vector<shape>& shapes)
{
    using namespace wolm;
    const plat::Window w = levels[level].window;
    if (!plat::window_exists(w))
        return;
    const std::string where = "level " + std::to_string(level) + ": ";
    // Level 0: the grid between the key bar and the status line; when the
    // window scrolls over a grid larger than it, the whole grid.
    const plat::rect client =
        level != 0 ? plat::rect{0, 0, plat::client_width(w), plat::client_height(w)}
        : win_grid_scrolls()
            ? plat::rect{-grid_scroll_x, keybar_height - grid_scroll_y, screen_cols * cell_width - grid_scroll_x,
                         keybar_height - grid_scroll_y + screen_rows * (cell_height + 1)}
            : plat::rect{0, keybar_height, plat::client_width(w), plat::client_height(w) - __win_status_height()};
    std::vector<shape> own;

    // Text items, drawn again on an image of their own.
    plat::pixel_image scratch;
    scratch.resize(std::max(client.right, 1) * 2, std::max(client.bottom, 1) * 2);
    const text_state kept = text_state_save();
    text_piece_seen = &on_piece;
    for (const paint_item* i = gr_paint_first(level); i; i = i->next) {
        // A field shows its box even while empty; a blank label shows nothing.
        if (i->kind != paint_text || (i->text.find_first_not_of(' ') == std::string::npos && !i->state.out_field_box))
            continue;
        plat::Dc dc = plat::Dc::for_image(scratch);
        seen_text = seen_fill = plat::rect{};
        seen_pieces.clear();
        __win_restore_draw_state(i);
        const bool field = i->state.out_field_box != 0;
        const int top = __win_row_to_y(i->row, level);
        if (field)
            mark_box_rows(scratch, top);
        __win_paint_text_item(dc, w, i->row, i->column, i->text, level, 1);
        const std::size_t first = field ? 0 : i->text.find_first_not_of(' ');
        // A field takes its cells (a text field or a date as many as its
        // clip width: a longer text is cut there), a label its characters.
        const std::size_t last = !field ? i->text.find_last_not_of(' ') + 1
                                 : i->state.out_clip_width > 0 ? static_cast<std::size_t>(i->state.out_clip_width)
                                                               : i->text.size();
        plat::rect cells{__win_col_to_x(i->column + static_cast<double>(field ? 0 : first), level), top,
                         __win_col_to_x(i->column + static_cast<double>(last), level), top + cell_height + 1};
        if (field && i->state.out_clip_field && i->state.out_frame_style > 0 && i->state.out_clip_width > 0 &&
            i->state.out_clip_width <= 2)
            cells.right =
                cells.left + static_cast<int>(cell_width * (i->state.out_clip_width == 1 ? framed_one_char_width
                                                                                         : framed_two_char_width));
        char at[32];
        std::snprintf(at, sizeof at, " at %g,%g", i->row, i->column);
        const std::string what = std::string(field ? "field" : "label") + " '" + printable(i->text) + "'" + at;
        if (i->state.out_font_size == 100 && i->state.out_rotation == 0 && !i->state.out_right_align &&
            i->state.out_frame_style != 14 && i->state.out_frame_style != 15) {
            if (seen_text.right > seen_text.left && !inside(seen_text, cells))
                faults.push_back(where + what + ": text " + rect_text(seen_text) + " past its cells " + rect_text(cells));
            // A field's text stands in its box (the background drawn under
            // it), which keeps to its cells.
            if (field && seen_fill.right > seen_fill.left && seen_text.right > seen_text.left &&
                (seen_text.left < seen_fill.left - 1 || seen_text.right > seen_fill.right + 1))
                faults.push_back(where + what + ": text " + rect_text(seen_text) + " past its box " +
                                 rect_text(seen_fill));
            if (field && seen_fill.right > seen_fill.left && !inside(seen_fill, cells))
                faults.push_back(where + what + ": box " + rect_text(seen_fill) + " past its cells " + rect_text(cells));
        }
        // An entry field or a date not drawn as the current one shows its
        // box, even empty: its fill differs from its window's colour.
        if (field && !i->state.out_highlight && !i->state.out_mark && seen_fill.right > seen_fill.left + 2 &&
            box_to_be_seen(level, i->row, i->column) && box_colour(scratch, seen_fill, top) == window_colour(level, *i))
            faults.push_back(where + what + ": entry box " + rect_text(seen_fill) + " in its window's colour");
        // A field shows as its box (the background drawn in its cells), a
        // label as its pieces of text (the words of "von      bis" apart).
        if (field) {
            plat::rect shown = seen_fill.right > seen_fill.left ? seen_fill : cells;
            shown.top = cells.top + 3;
            shown.bottom = cells.bottom - 2;
            own.push_back({what, shown, false});
        } else {
            for (const plat::rect& piece : seen_pieces)
                own.push_back({what, piece, false});
        }
    }
    text_piece_seen = nullptr;
    text_state_restore(kept);

    // Controls: standard ones are windows on the level, drawn ones graphic
    // objects (a check box or radio button with its caption beside it).
    for (const control_node* n = levels[level].control_list; n; n = n->next) {
        if (n->kind == 'S')
            continue;
        const std::string what = std::string("control ") + n->kind + " of field " + std::to_string(n->field) +
                                 " at " + std::to_string(n->row) + "," + std::to_string(n->column);
        if (n->window != plat::no_window) {
            if (!plat::is_visible(n->window))
                continue;
            const plat::rect r = plat::window_rect(n->window);
            own.push_back({what, r, false});
            continue;
        }
        const int at = n->id != 0 ? __gobj_find(n->id) : -1;
        if (at < 0 || !gobj_table[at] || !gobj_table[at]->shape)
            continue;
        gr_object& o = *gobj_table[at];
        if (o.shape->kind == field_kind_button && o.shape->line_count > 0) {
            // The caption drawn again as the window paints it.
            plat::Dc dc = plat::Dc::for_image(scratch);
            caption_lowest = 0;
            caption_whole = true;
            caption_line_seen = &on_caption_line;
            __gobj_paint(o, &dc, cell_width, cell_height);
            caption_line_seen = nullptr;
            captions_checked += caption_lowest > 0 ? 1 : 0;
            if (caption_lowest > 0 && caption_lowest < legible_caption_line)
                faults.push_back(where + what + ": caption in lines of " + std::to_string(caption_lowest) +
                                 " pixels, lower than " + std::to_string(legible_caption_line));
            if (!caption_whole)
                faults.push_back(where + what + ": caption cut short");
        }
        plat::rect r{o.painted[0], o.painted[1], o.painted[0] + o.painted[2], o.painted[1] + o.painted[3]};
        const int* l = o.shape->label_rect;
        if (l[2] > 0)
            r = unite(r, plat::rect{l[0], l[1], l[0] + l[2], l[1] + l[3]});
        if (r.right > r.left)
            own.push_back({what, r, false});
    }

    // Pictures at their cells.
    for (const paint_item* i = gr_paint_first(level); i; i = i->next)
        if (i->kind == paint_picture)
            own.push_back({"picture '" + i->text + "'",
                           plat::rect{__win_col_to_x(i->column, level), __win_row_to_y(i->row, level),
                                      __win_col_to_x(i->far_column, level), __win_row_to_y(i->far_row, level)},
                           false});

    // Frames and their titles.
    for (const box_object* b = levels[level].box_list; b; b = b->next) {
        const plat::rect r = win_box_pixel_rect(*b, level);
        own.push_back({"frame at " + std::to_string(b->top) + "," + std::to_string(b->left), r, true, b->has_title});
        if (b->has_title) {
            plat::Dc dc = plat::Dc::for_image(scratch);
            seen_text = plat::rect{};
            text_piece_seen = &on_piece;
            __win_draw_box_frame(dc, *b, level);
            text_piece_seen = nullptr;
            own.push_back({"title '" + printable(b->title.substr(1)) + "' of the frame at " + std::to_string(b->top) +
                               "," + std::to_string(b->left),
                           seen_text, false});
        }
    }

    for (std::size_t a = 0; a < own.size(); ++a) {
        if (!inside(own[a].box, client))
            faults.push_back(where + own[a].what + " " + rect_text(own[a].box) + " past the window " +
                             rect_text(client));
        for (std::size_t b = a + 1; b < own.size(); ++b) {
            const shape& x = own[a];
            const shape& y = own[b];
            if (x.frame && y.frame)
                continue;
            if (x.frame || y.frame) {
                // Inside the frame or outside it, never across its line - but
                // what stands in a titled frame's first row stands on its top
                // line beside the title, as the title does.
                const shape& f = x.frame ? x : y;
                const shape& o = x.frame ? y : x;
                const bool header = f.titled && o.box.top < f.box.top && o.box.bottom > f.box.top &&
                                    o.box.left >= f.box.left && o.box.right <= f.box.right &&
                                    o.box.top >= f.box.top - cell_height;
                if (overlap(o.box, f.box) && !inside(o.box, f.box, 0) && !header &&
                    o.what.find("of the " + f.what) == std::string::npos)
                    faults.push_back(where + o.what + " " + rect_text(o.box) + " across the line of the " + f.what +
                                     " " + rect_text(f.box));
                continue;
            }
            if (overlap(x.box, y.box) && x.what != y.what)
                faults.push_back(where + x.what + " " + rect_text(x.box) + " over " + y.what + " " +
                                 rect_text(y.box));
        }
    }
    shapes.insert(shapes.end(), own.begin(), own.end());
}

// The faults of every level from 0 to the current one, and a mask window
// over the function-key bar.
inline std::vector<std::string> check_all()
{
    using namespace wolm;
    std::vector<std::string> faults;
    std::vector<shape> shapes;
    for (int level = 0; level <= current_level; ++level)
        check_level(level, faults, shapes);
    const plat::Window main = levels[0].window;
    for (int level = 1; level <= current_level; ++level) {
        const plat::Window w = levels[level].window;
        if (!plat::window_exists(w) || !plat::is_visible(w))
            continue;
        int x = 0, y = 0;
        plat::client_to_screen(w, x, y);
        plat::screen_to_client(main, x, y);
        const plat::rect on_main{x, y, x + plat::client_width(w), y + plat::client_height(w)};
        if (keybar_height > 0 && on_main.top < keybar_height)
            faults.push_back("level " + std::to_string(level) + ": window " + rect_text(on_main) +
                             " over the function-key bar (to " + std::to_string(keybar_height) + ")");
    }
    return faults;
}

} // namespace layout_check
