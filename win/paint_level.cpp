/*
 * Repaints a level's window from its recorded paint list and offers the fill and line calls that
 * add to that list. The paint handler gets a drawing context and the update rectangle and passes
 * them to __win_paint, which draws background, list items, square grids, box frames, charts and
 * drawn controls in that order, so that later ones cover earlier ones. The recording calls add an
 * item first and draw at once only when drawing is not deferred. All of them work on the shared
 * text output state and put it back afterwards. The window procedures reach the handler through
 * win_services, which win_paint_install fills.
 */
#include "win/paint_level.h"

#include <algorithm>
#include <string>

#include "runtime/con_colour.h"
#include "plat/pump.h"
#include "runtime/config_settings.h"
#include "win/box_list.h"
#include "win/caret_place.h"
#include "win/font_classes.h"
#include "win/paint_invalidate.h"
#include "win/picture_items.h"
#include "win/gobj_install.h"
#include "win/gobj_paint.h"
#include "win/grid_paint_clear.h"
#include "win/keybar_paint.h"
#include "win/status_window.h"
#include "win/util_blink.h"
#include "win/draw_cells.h"
#include "win/draw_convert.h"
#include "win/grid_paint_chars.h"
#include "win/grid_paint_text.h"
#include "win/look_colours.h"
#include "win/look_palette.h"
#include "win/paint_gradient.h"
#include "win/paint_state.h"
#include "win/paint_text_state.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_private_msg.h"
#include "win/win_proc_state.h"
#include "win/vscreen_scroll.h"

namespace wolm {

// Zero is a valid palette index, so a negative number has to stand for "not set".
int grid_background_index = -1;

namespace {

// Strict comparisons, because right and bottom are excluded: 0..10 and 10..20 only touch and do
// not intersect.
bool intersects(const plat::rect& a, const plat::rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// One component below 0 is enough to mark the whole colour as not set. Paint items and level
// backgrounds both use this marker.
bool negative(const int* c) { return c[0] < 0 || c[1] < 0 || c[2] < 0; }

// The part of the window that a background may cover: the whole client area, except on level 0.
plat::rect client_of(int level, const plat::Dc& dc)
{
    plat::rect r{0, 0, dc.width(), dc.height()};
    if (level == 0) {
        // Below the key-bar strip, which stays while the grid scrolls at
        // the smallest cells and scrolls away with the virtual screen.
        r.top = std::clamp(__win_main_client_top() - win_keybar_scroll_y(), 0, r.bottom);
        // The lower limit r.top keeps the rectangle from turning inside out in a very low window.
        // With height 30, top 24 and a status area of 20, bottom would be 10; it becomes 24 and
        // the area is empty.
        r.bottom = std::max(r.top, r.bottom - win_status_area_height());
    }
    return r;
}

// The key-bar strip: button face with a three-dimensional edge. Where it
// stays at the top while the grid scrolls under it, the window keeps it
// apart from what the grid draws; its buttons follow the grid sideways.
void paint_keybar_strip(plat::Window w, const plat::rect& update)
{
    if (keybar_height <= 0)
        return;
    // The strip has a context of its own, separate from the one the grid is painted on.
    plat::Dc dc = plat::Dc::for_window_whole(w);
    plat::rect strip{0, fk_menu_bar_offset, dc.width(), keybar_height};
    // The strip is moved before the test against the update rectangle, so that the test sees it
    // where it will appear.
    if (!win_keybar_stays() && !no_scroll_offset)
        __win_scroll_offset_rect(-1, strip);
    if (!dc.valid() || !intersects(strip, update))
        return;
    const plat::colour face = look.button_face_brush;
    dc.fill_rect(strip, face);
    dc.set_pen(__fk_shade_colour(face, -64, nullptr));
    dc.move_to(strip.left, strip.top);
    dc.line_to(strip.right, strip.top);
    dc.move_to(strip.left, strip.bottom - 2);
    dc.line_to(strip.right, strip.bottom - 2);
    dc.set_pen(__fk_shade_colour(face, 32, &dc));
    // Without a brush the rectangle is only an outline and leaves the face colour inside it.
    dc.set_null_brush();
    dc.rectangle(plat::rect{strip.left + 1, strip.top + 1, strip.right - 1, strip.bottom - 2});
    // The buttons of the key bar, on the strip.
    fk_paint_separators(dc, strip);
    fk_paint_all(dc, &update);
}

// A text item in two passes: the characters with line-drawing ones blanked,
// then the line-drawing characters each on its own cell.
void paint_text(plat::Dc& dc, plat::Window w, const paint_item* item, int level)
{
    // At most the first 254 characters of an item are painted.
    const std::string text = item->text.substr(0, 254);
    std::string plain = text;
    bool has_box = false;
    for (char& c : plain)
        if (__win_is_box_char(static_cast<unsigned char>(c))) {
            // A blank holds the place, so the characters after it keep their positions in the
            // string.
            c = ' ';
            has_box = true;
        }
    __win_restore_draw_state(item);
    __win_paint_text_item(dc, w, item->row, item->column, plain, level, 1);
    if (!has_box)
        return;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!__win_is_box_char(static_cast<unsigned char>(text[i])))
            continue;
        // Fetched again for each character, so that nothing the previous output left in the state
        // carries over.
        __win_restore_draw_state(item);
        // Line-drawing characters keep only the frame styles 14 and 15 of their item. With any
        // other style, such as 1, they are drawn with style 0.
        if (text_paint.out_frame_style != 14 && text_paint.out_frame_style != 15)
            text_paint.out_frame_style = 0;
        // The place is counted in cells from the start of the item and does not depend on the
        // width of the text before it: in an item at column 5, the character with i = 3 goes to
        // column 8.
        __win_paint_text_item(dc, w, item->row, item->column + static_cast<double>(i),
                              std::string_view(&text[i], 1), level, 1);
    }
}

// The rectangle a text item may touch, to skip items outside the update.
plat::rect text_test_rect(const paint_item* item, int level, const plat::Dc& dc)
{
    plat::rect r;
    r.top = __win_row_to_y(item->row, level);
    // Deliberately generous, since an item wrongly skipped would be missing on the screen. The
    // font size counts in percent: with a cell height of 16, size 100 gives 1 + 17 + 16 = 34
    // pixels, and size 200 gives 51.
    r.bottom = r.top + 1 + std::abs(item->state.out_font_size) * (cell_height + 1) / 100 + cell_height;
    // The text is not measured here. Right-aligned text may reach any place left of its column,
    // other text any place to the right, so the rectangle runs to the window edge on that side,
    // with one column to spare on the other.
    if (item->state.out_right_align) {
        r.left = 0;
        r.right = __win_col_to_x(item->column + 1, level);
    } else {
        r.left = __win_col_to_x(item->column - 1, level);
        // The scroll offset is added for level 0 because the rectangle is shifted by it just below
        // and would otherwise end short of the window's right edge.
        r.right = dc.width() + (level == 0 ? scroll_offset_x : 0);
    }
    if (level == 0)
        __win_scroll_offset_rect(-1, r);
    return r;
}

// Draws one recorded item. Text is skipped when it lies outside the update rectangle, and pictures
// receive that rectangle with their call; the other kinds are drawn whole each time. A kind
// without a case of its own is treated as text.
void paint_item_once(plat::Dc& dc, plat::Window w, const paint_item* item, int level, const plat::rect& update)
{
    switch (item->kind) {
    case paint_fill:
        // A negative colour was only ever an invalidation: the fresh
        // background already shows what lies beneath.
        if (!negative(item->rgb))
            __win_fill_rect_cells(level, dc, item->row, item->column, item->far_row, item->far_column, item->rgb[0],
                                  item->rgb[1], item->rgb[2]);
        break;
    case paint_gradient:
        if (!negative(item->rgb))
            __win_gradient_rect_cells(level, dc, item->row, item->column, item->far_row, item->far_column,
                                      item->rgb[0], item->rgb[1], item->rgb[2], item->rgb2[0], item->rgb2[1],
                                      item->rgb2[2], item->direction);
        break;
    case paint_line:
        // For a line, frame_style holds the pen width, as __win_line_cells stored it.
        if (!negative(item->rgb))
            __win_line_rect_cells(level, dc, item->row, item->column, item->far_row, item->far_column,
                                  item->frame_style, item->rgb[0], item->rgb[1], item->rgb[2]);
        break;
    case paint_box:
        if (item->box) {
            // The box is drawn with the state recorded with the item, not with what the previous
            // item left behind.
            __win_restore_draw_state(item);
            __win_draw_box(dc, *item->box);
        }
        break;
    case paint_ellipse:
        if (!negative(item->rgb))
            __win_ellipse_cells(level, dc, item->row, item->column, item->far_row, item->frame_style,
                                item->direction, item->rgb[0], item->rgb[1], item->rgb[2]);
        break;
    case paint_polygon:
        if (!negative(item->rgb)) {
            // The string object borrows the item's text instead of copying it, so it must not
            // outlive the item. The cast is needed because it holds a non-const pointer.
            str_obj points{static_cast<int32_t>(item->text.size()), static_cast<int32_t>(item->text.size()),
                           const_cast<char*>(item->text.c_str())};
            __win_polygon_cells(level, dc, &points, item->rgb[0], item->rgb[1], item->rgb[2], item->direction,
                                item->frame_style);
        }
        break;
    case paint_picture:
        // The picture objects of that name at that place.
        __gobj_invalidate_rect(1, item->row, item->column, item->text.c_str(), w, dc, update, cell_height,
                               cell_width);
        break;
    case paint_squares:
        // Drawn in the second pass of paint_contents. Without this case they would fall into the
        // default and be painted as text.
        break;
    default:
        if (intersects(text_test_rect(item, level, dc), update))
            paint_text(dc, w, item, level);
        break;
    }
}

} // namespace

int __win_restore_draw_state(const paint_item* item)
{
    // A null item leaves the current state as it is.
    if (item)
        text_state_restore(item->state);
    return 1;
}

void win_fill_background(plat::Dc& dc, int level)
{
    const plat::rect area = client_of(level, dc);
    const bool standard = ini_settings.gr_standard_color == 1;
    // Levels with a list role skip the gradient and go straight to the plain colour.
    const bool list = level > 0 && level < win_level_slots && levels[level].list_role != 0;
    if (!list) {
        const int32_t* g = level == 0 ? ini_settings.main_gradient : ini_settings.win_gradient;
        // A result of 0 means no gradient is configured or the level is anchored, and the plain
        // colour below takes over.
        if (__win_gradient_fill(dc, area.left, area.top, area.right, area.bottom, level, g[0], g[1], g[2], g[3],
                                g[4], g[5], g[6]))
            return;
    }
    const bool anchored = level >= 0 && level < win_level_slots && levels[level].anchor_mode != 0;
    plat::colour c;
    // The background colour is in the upper four bits of the attribute: 0x1F gives palette entry
    // 1.
    if (!standard)
        c = palette[(text_attribute >> 4) & 15].brush;
    else if (anchored)
        c = look.msgbox_brush;
    else if (level == 0)
        c = look.main_background;
    else if (!negative(levels[level].background))
        c = plat::make_rgb(levels[level].background[0], levels[level].background[1],
                           levels[level].background[2]);
    else
        c = look.window_background;
    dc.fill_rect(area, c);
}

namespace {

// What the level shows: its background, its paint list, its boxes, charts
// and drawn controls, with the text output state put back afterwards.
void paint_contents(plat::Window w, plat::Dc& dc, int level, const plat::rect& update)
{
    const text_state_kept kept;
    // Only ordinary levels get a background here; for other kinds painting starts with the paint
    // list.
    if (levels[level].kind == level_kind::ordinary) {
        if (level == 0) {
            current_level = 0;
            paint_keybar_strip(w, update);
            const plat::rect area = client_of(0, dc);
            const int32_t* g = ini_settings.main_gradient;
            if (!__win_gradient_fill(dc, area.left, area.top, area.right, area.bottom, 0, g[0], g[1], g[2], g[3],
                                     g[4], g[5], g[6])) {
                const int idx = grid_background_index;
                // The look's own background serves for a negative index, for index 1 and until
                // main_ready is set; otherwise an index such as 4 picks palette[4].
                dc.fill_rect(area, idx < 0 || idx == 1 || !main_ready ? look.main_background : palette[idx].brush);
            }
        } else {
            // A tile page takes the colour of its tile unless the standard
            // colours are in force; the tile control fills it.
            if (levels[level].anchor_mode == 1 && ini_settings.gr_standard_color != 1 && win_services.tile_paint)
                win_services.tile_paint(level - 1, dc, client_of(level, dc));
            else
                win_fill_background(dc, level);
            current_level = level;
        }
    }
    // The order of the list is the order of drawing, so an item recorded later covers an earlier
    // one at the same place.
    for (const paint_item* item = gr_paint_first(level); item; item = item->next)
        paint_item_once(dc, w, item, level, update);
    // Second pass: the square grids, over everything else of the list.
    for (const paint_item* item = gr_paint_first(level); item; item = item->next)
        if (item->kind == paint_squares)
            __win_draw_square_grid(level == 0 ? 0 : 1, dc, item->far_row, item->far_column, item->frame_style,
                                   item->rgb[0], item->rgb[1], item->rgb[2]);
    for (box_object* b = levels[level].box_list; b; b = b->next)
        __win_draw_box_frame(dc, *b, level);
    // The charts of the window over what the level drew.
    if (w != plat::no_window)
        __gobj_invalidate_rect(2, 0, 0, nullptr, w, dc, update, cell_height, cell_width);
    // The drawn controls over everything the level drew.
    if (w != plat::no_window) {
        // The flag is 1 only while the controls are drawn. An early exit between the two
        // assignments would leave it set.
        painting_controls = 1;
        __gobj_paint_window(w, &dc, cell_height, cell_width);
        painting_controls = 0;
    }
}

} // namespace

void __win_paint(plat::Window w, plat::Dc& dc, int level, const plat::rect& update)
{
    // paint_contents uses the level as an index without testing it again, so the range is checked
    // here.
    if (paint_suspended || level < 0 || level >= win_level_slots)
        return;
    // The background and the key bar take their colours from look, so it must be made before
    // anything is painted.
    if (!look.made)
        __win_create_look_brushes();
    paint_contents(w, dc, level, update);
    // The tile strip lies over what the window painted.
    if (win_services.tile_draw && w != plat::no_window)
        win_services.tile_draw(w, dc, update);
    // Only the lower four bits of the level's colour are passed on: 0x1E gives 14.
    if (current_level > 0)
        __win_class_colours(dc, levels[current_level].colour & 15);
    // The status strip is placed and drawn again after the grid.
    if (level == 0 && w != plat::no_window)
        plat::post_message(w, wmu::place_status, 0, 0);
}

void win_paint_handler(int level, plat::Window w)
{
    plat::Dc dc = plat::Dc::for_window(w);
    if (!dc.valid() || level < 0)
        return;
    plat::rect update = plat::paint_update_rect(w);
    // An empty update rectangle is widened to the whole area; otherwise the text items would all
    // fail their test and be skipped.
    if (update.width() <= 0 || update.height() <= 0)
        update = plat::rect{0, 0, dc.width(), dc.height()};
    __win_paint(w, dc, level, update);
}

void win_paint_install()
{
    win_services.paint = win_paint_handler;
    win_services.caret_create = [](plat::Window w) { __win_caret_create(w); };
    win_services.caret_destroy = [] { __win_caret_destroy(); };
    win_services.refresh_tick = [] { __win_refresh_tick(); };
    win_services.invalidate_levels = win_invalidate_all_levels;
    win_services.fonts_create = __win_fonts_create;
    win_services.status_refresh = win_status_refresh;
    on_main_cleared = [] { __win_status_text("", 0); };
    gr_paint_lists_attach();
    gobj_install();
}

int __win_fill_box_cells(double row, double column, double height, double width, int red, int green, int blue)
{
    const int text_rgb[3] = {text_paint.out_text_rgb[0], text_paint.out_text_rgb[1], text_paint.out_text_rgb[2]};
    const int back_rgb[3] = {text_paint.out_back_rgb[0], text_paint.out_back_rgb[1], text_paint.out_back_rgb[2]};
    // The colours are put into the output state before the item is added, because the item is
    // recorded together with that state. -1 marks the background as not set.
    text_paint.out_text_rgb[0] = red;
    text_paint.out_text_rgb[1] = green;
    text_paint.out_text_rgb[2] = blue;
    text_paint.out_back_rgb[0] = text_paint.out_back_rgb[1] = text_paint.out_back_rgb[2] = -1;
    // The list keeps two corners, not a size: row 2 with height 3 gives a far row of 5. If no item
    // comes back, the rectangle can still be drawn below, but a repaint will not bring it back.
    if (paint_item* item = __gr_paint_add(paint_fill, row, column, row + height, column + width, nullptr, 0)) {
        item->rgb[0] = red;
        item->rgb[1] = green;
        item->rgb[2] = blue;
    }
    // The program's colours can be put back before the drawing below, which receives its colour as
    // arguments.
    for (int i = 0; i < 3; ++i) {
        text_paint.out_text_rgb[i] = text_rgb[i];
        text_paint.out_back_rgb[i] = back_rgb[i];
    }
    // With deferred drawing the item exists only in the list and appears with the next repaint,
    // which __win_invalidate_level can request.
    if (!deferred_drawing && current_level >= 0 && current_level < win_level_slots) {
        plat::Dc dc = plat::Dc::for_window(levels[current_level].window);
        if (dc.valid())
            __win_fill_rect_cells(current_level, dc, row, column, row + height, column + width, red, green, blue);
    }
    return 1;
}

int __win_line_cells(double row1, double column1, double row2, double column2, int pen_width, int red, int green,
                     int blue)
{
    // The line's colour is the foreground colour it is recorded with.
    const int text_rgb[3] = {text_paint.out_text_rgb[0], text_paint.out_text_rgb[1], text_paint.out_text_rgb[2]};
    text_paint.out_text_rgb[0] = red;
    text_paint.out_text_rgb[1] = green;
    text_paint.out_text_rgb[2] = blue;
    if (paint_item* item = __gr_paint_add(paint_line, row1, column1, row2, column2, nullptr, 0)) {
        item->rgb[0] = red;
        item->rgb[1] = green;
        item->rgb[2] = blue;
        // The pen width is not among the arguments of __gr_paint_add, so it is stored in the item
        // afterwards; paint_item_once reads it from there.
        item->frame_style = pen_width;
    }
    // Only the foreground was changed here, so unlike in __win_fill_box_cells the background needs
    // no restoring.
    for (int i = 0; i < 3; ++i)
        text_paint.out_text_rgb[i] = text_rgb[i];
    if (!deferred_drawing && current_level >= 0 && current_level < win_level_slots) {
        plat::Dc dc = plat::Dc::for_window(levels[current_level].window);
        if (dc.valid())
            __win_line_rect_cells(current_level, dc, row1, column1, row2, column2, pen_width, red, green, blue);
    }
    return 1;
}

} // namespace wolm
