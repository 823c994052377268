// Painting graphic objects and pictures.
#include "win/gobj_paint.h"

#include <algorithm>

#include "plat/dc_sys_colour.h"
#include "win/chart_objects.h"
#include "win/draw_convert.h"
#include "win/field_kind.h"
#include "win/gobj_pen_set.h"
#include "win/gobj_picture.h"
#include "win/gobj_shape_paint.h"
#include "win/img_dib_draw.h"
#include "win/look_colours.h"
#include "win/util_grid.h"
#include "win/win_grid.h"

namespace wolm {

int painting_controls = 0;

namespace {

// The scroll offset that level 0 is painted with (0 elsewhere or while
// suppressed).
void offset_of(int level, int& dx, int& dy)
{
    dx = dy = 0;
    // Objects on other levels are painted at their plain window coordinates.
    if (level == 0 && !no_scroll_offset) {
        dx = scroll_offset_x;
        dy = scroll_offset_y;
    }
}

bool meets(const plat::rect& a, const plat::rect& b)
{
    // Edges are half open: a rectangle ending at 10 and one starting at 10 do not meet.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The picture with the pixels of the transparent colour see-through.
plat::pixel_image masked(const plat::pixel_image& bitmap, plat::colour transparent)
{
    // Works on a copy, so the stored bitmap keeps its pixels for the next paint.
    plat::pixel_image out = bitmap;
    for (auto& p : out.pixels)
        p = (p & 0x00FFFFFFu) == transparent ? 0u : (p | 0xFF000000u);
    return out;
}

// The colour behind a stretched icon: the target's pixel at (x, y), else
// the first visible pixel of the rectangle, row by row.
plat::colour colour_behind(const plat::Dc& dc, int x, int y, int w, int h)
{
    // Pixels outside the clip cannot be read back, so the scan skips them; with none visible the
    // answer is white.
    const plat::rect clip = dc.clip();
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            if (xx >= clip.left && xx < clip.right && yy >= clip.top && yy < clip.bottom)
                return dc.get_pixel(xx, yy);
    return plat::make_rgb(255, 255, 255);
}

} // namespace

plat::colour gobj_level_colour(int entry)
{
    switch (entry) {
    case 0: return look.main_background;
    case 1: return look.window_background;
    case 3: return look.highlight_text;
    case 4: return look.hilite;
    default: return plat::make_rgb(255, 255, 255);
    }
}

gobj_rect_px __gobj_rect(const gr_object& o, int a, int b)
{
    // The rectangle is in window pixels before scrolling. Picture painting and
    // __gobj_invalidate_px apply the scroll offset of level 0 themselves, so adding it here would
    // shift things twice.
    gobj_rect_px r;
    const int flag = o.level != 0 ? 1 : 0;
    r.x = __win_cell_to_pixel(1, o.column, flag);
    r.y = __win_cell_to_pixel(2, o.row, flag);
    r.width = static_cast<int>(a * o.width);
    // A row is b + 1 pixels high: with a = 8 and b = 16, a size of 10 by 3 cells gives 80 by 51
    // pixels.
    r.height = static_cast<int>((b + 1) * o.height);
    plat::rect client;
    __win_level_client_size(o.level, &client);
    if (o.chart) {
        // A chart reaches half a cell into its neighbours, unless it starts
        // at the window's edge.
        if (o.column > 1.5) {
            // With a = 8 the chart starts 4 pixels earlier and is 8 wider, so it gains 4 pixels on
            // each side.
            r.x -= a / 2;
            r.width += a;
        }
        if (o.row > 1.5) {
            r.y -= b / 2;
            r.height += b;
        }
    }
    if (o.picture) {
        if (o.placement == 'T') {
            r.x = client.left;
            r.y = client.top;
            r.width = client.right - client.left;
            r.height = client.bottom - client.top;
        } else if (o.placement == 'O') {
            r.width = o.picture->width;
            r.height = o.picture->height;
        }
    }
    if (o.shape) {
        // A control takes its height from the shape, replacing the one computed from the object
        // above.
        r.height = static_cast<int>((b + 1) * o.shape->height);
        if (o.shape->kind == field_kind_button) {
            // Buttons start half a cell further left, plus one pixel: with a = 8, x = 80 becomes
            // 77.
            r.x = r.x - a / 2 + 1;
            // A button that starts less than one cell outside the left edge is cut to it: x = -3
            // with width 40 becomes x = 0 with width 37. The right edge is kept.
            if (r.x < 0 && r.x + a > 0) {
                r.width += r.x;
                r.x = 0;
            }
            // The same at the right edge, again for less than one cell of overhang: in a client
            // area 640 wide, x = 600 with width 45 is cut to 40. A button reaching out further
            // keeps its width.
            if (r.x + r.width > client.right && r.x + r.width - a < client.right)
                r.width = client.right - r.x;
            if (r.y + r.height > client.bottom && r.y < client.bottom)
                r.height = client.bottom - r.y;
        } else {
            r.x -= 2;
            r.y += 1;
            int side = r.height - 1;
            if (side >= 16) {
                // Taller boxes get a margin that grows with the row: b = 31 gives c = 3, so a side
                // of 31 shrinks to 25 and the box moves down by 3.
                const int c = (b + 1) / 8 - 1;
                r.y += c;
                side -= 2 * c;
            }
            // The box (from 2 pixels left of its cell) keeps to its cell and
            // the next one, ending 2 pixels before where a button two cells
            // on begins (half a cell left of its own, 1 pixel right of that),
            // so that the window's background shows between them: in cells
            // much higher than wide a square as high as the row would reach
            // over it, or touch it and read as lying under it.
            const int clear = 2;
            // With a = 8 this is 16 - 4 + 3 - 2 = 13. A side of 25 then becomes 13, and y moves
            // down by 6 so that the box stays centred in its row.
            const int widest = 2 * a - a / 2 + 3 - clear;
            if (widest > 0 && side > widest) {
                r.y += (side - widest) / 2;
                side = widest;
            }
            r.width = r.height = side;
        }
    }
    return r;
}

int __gobj_paint(gr_object& o, plat::Dc* given, int a, int b)
{
    // When the caller supplies a context, no window is opened for a second one.
    plat::Dc own = plat::Dc::for_window(given ? plat::no_window : o.window);
    plat::Dc& dc = given ? *given : own;
    const gobj_rect_px r = __gobj_rect(o, a, b);
    // Stored before the context is checked, because hit testing and focus invalidation read this
    // rectangle. It must be refreshed even when nothing can be drawn, which counts as success.
    o.painted[0] = r.x;
    o.painted[1] = r.y;
    o.painted[2] = r.width;
    o.painted[3] = r.height;
    if (!dc.valid())
        return 0;
    int result = 0;
    // Picture, chart and shape are drawn in this order, so a later one lies on top. A failure is
    // remembered in result but does not stop the others.
    if (o.picture && __gobj_paint_picture(o.level, *o.picture, dc, o.placement == 'O', r.x, r.y, r.width, r.height) != 0)
        result = -1;
    if (o.chart) {
        const int outer[4] = {r.x, r.y, r.width, r.height};
        // Takes the half cell margins off again: an outer x of 76 and width of 88 with a = 8 give
        // an inner x of 80 and width of 80.
        const int inner[4] = {r.x + a / 2, r.y + b / 2, r.width - a, r.height - b};
        if (o.chart->draw(o.level, o.window, dc, outer, inner, gobj_level_colour(o.level == 0 ? 0 : 1)) != 0)
            result = -1;
    }
    if (o.shape)
        __gobj_paint_shape(o.level, *o.shape, dc, r.x, r.y, r.width, r.height, a, b, o.window);
    return result;
}

int __gobj_transparent_copy(plat::Dc& dc, const plat::pixel_image& bitmap, int x, int y, int w, int h, bool natural,
                            plat::colour transparent)
{
    // In natural size the caller's w and h are ignored and the bitmap is copied pixel for pixel.
    if (natural) {
        w = bitmap.width;
        h = bitmap.height;
    }
    dc.draw_image(plat::rect{x, y, x + w, y + h}, masked(bitmap, transparent),
                  plat::rect{0, 0, bitmap.width, bitmap.height}, true);
    return 1;
}

int __gobj_paint_picture(int level, const gr_picture& p, plat::Dc& dc, bool natural, int x, int y, int w, int h)
{
    // The raw dib is used only when the picture has neither a bitmap nor an icon.
    if (!p.bitmap && !p.icon && !p.dib.empty())
        return __img_draw_dib(natural, &p.dib, dc, x, y, w, h);
    int dx = 0, dy = 0;
    offset_of(level, dx, dy);
    x -= dx;
    y -= dy;
    const plat::rect source{0, 0, p.width, p.height};
    if (p.bitmap) {
        if (p.transparent)
            return __gobj_transparent_copy(dc, *p.bitmap, x, y, w, h, natural, p.transparent_colour) ? 0 : -4;
        const plat::rect target = natural ? plat::rect{x, y, x + p.width, y + p.height} : plat::rect{x, y, x + w, y + h};
        dc.draw_image(target, *p.bitmap, source);
        return 0;
    }
    // Nothing drawable is left at this point, which the caller sees as a failed paint.
    if (!p.icon)
        return -6;
    if (natural) {
        dc.draw_image(plat::rect{x, y, x + p.width, y + p.height}, *p.icon, source, true);
        return 0;
    }
    // A stretched icon stands on the colour found where it goes.
    plat::pixel_image square;
    // The icon is blended at its own size onto a plain square of that colour, and the finished
    // square is then stretched without any transparency.
    square.resize(p.icon->width, p.icon->height, colour_behind(dc, x, y, w, h));
    plat::Dc::for_image(square).draw_image(plat::rect{0, 0, p.icon->width, p.icon->height}, *p.icon,
                                           plat::rect{0, 0, p.icon->width, p.icon->height}, true);
    dc.draw_image(plat::rect{x, y, x + w, y + h}, square, source);
    return 0;
}

int gobj_print_picture(const gr_picture& p, plat::PrintDevice& printer, bool natural, int x, int y, int w, int h)
{
    plat::pixel_image picture;
    if (p.bitmap) {
        picture = p.transparent ? masked(*p.bitmap, p.transparent_colour) : *p.bitmap;
        if (p.transparent)
            for (auto& px : picture.pixels)
                if ((px >> 24) == 0)
                    px = 0xFFFFFFFFu;  // paper shows through
    } else if (p.icon) {
        // An icon is flattened onto white first, as the printer receives one finished image
        // without a blending step.
        picture.resize(p.width, p.height, plat::make_rgb(255, 255, 255));
        plat::Dc::for_image(picture).draw_image(plat::rect{0, 0, p.width, p.height}, *p.icon,
                                                plat::rect{0, 0, p.width, p.height}, true);
    } else if (!p.dib.empty()) {
        return __img_paint_dib(printer, &p.dib, !natural, x, y, w, h) ? 0 : -10;
    } else {
        return -11;
    }
    // Natural size comes from the image just prepared; otherwise it is stretched to the caller's w
    // and h.
    if (natural) {
        w = picture.width;
        h = picture.height;
    }
    printer.draw_image(plat::rect{x, y, x + w, y + h}, picture);
    return 0;
}

void __gobj_paint_window(plat::Window w, plat::Dc* dc, int b, int a)
{
    // Handles controls only; plain pictures are repainted through __gobj_invalidate_rect. With a
    // null dc, each object opens a context for its own window.
    for (auto& o : gobj_table)
        if (o && o->window == w && o->shape)
            __gobj_paint(*o, dc, a, b);
}

namespace {

void repaint_pictures(int mode, double row, double column, const char* name, plat::Window w, plat::Dc& dc,
                      const plat::rect& update, int b, int a)
{
    // An empty key means that pictures of any name qualify. It is computed once, before the loop.
    const std::string key = name && *name ? __gobj_picture_key(name) : std::string();
    for (auto& o : gobj_table) {
        if (!o || o->window != w || !o->picture || (!key.empty() && o->picture->key != key))
            continue;
        // Mode 1 limits the repaint to pictures placed at exactly this cell.
        if (mode == 1 && (o->row != row || o->column != column))
            continue;
        const gobj_rect_px r = __gobj_rect(*o, a, b);
        // The scroll offset is taken off as the painter does, so the test uses the place where the
        // picture really appears: x = 100 with an offset of 40 is compared as 60.
        int dx = 0, dy = 0;
        offset_of(o->level, dx, dy);
        if (meets(plat::rect{r.x - dx, r.y - dy, r.x - dx + r.width, r.y - dy + r.height}, update))
            __gobj_paint(*o, &dc, a, b);
    }
}

} // namespace

void __gobj_invalidate_rect(int mode, double row, double column, const char* name, plat::Window w, plat::Dc& dc,
                            const plat::rect& update, int b, int a)
{
    // Pictures are painted at once into dc, not marked for later. Mode 2 leaves them out, while
    // the chart hook, when installed, runs in each mode.
    if (mode != 2)
        repaint_pictures(mode, row, column, name, w, dc, update, b, a);
    if (chart_hooks.repaint_window)
        chart_hooks.repaint_window(w, &update, b, a);
}

namespace {

// Gives null when the load fails; otherwise the caller owns the picture and hands it to
// __img_release after drawing.
std::unique_ptr<gr_picture> loaded(const std::string& name, int red, int green, int blue)
{
    int status = 0;
    std::unique_ptr<gr_picture> p = __gobj_load_picture(-1, name, &status);
    if (p)
        __gobj_set_transparent(p.get(), red, green, blue);
    return p;
}

} // namespace

int __gobj_draw_picture(int level, plat::Dc& dc, char placement, int x, int y, int w, int h, const std::string& name,
                        int red, int green, int blue)
{
    std::unique_ptr<gr_picture> p = loaded(name, red, green, blue);
    if (!p)
        return gobj_picture_not_loaded;
    // A one-off drawing: the picture never enters gobj_table, so later repaints do not know about
    // it.
    __gobj_paint_picture(level, *p, dc, placement == 'O', x, y, w, h);
    __img_release(p);
    return 0;
}

int __gobj_draw_picture(plat::PrintDevice& printer, char placement, int x, int y, int w, int h,
                        const std::string& name, int red, int green, int blue)
{
    std::unique_ptr<gr_picture> p = loaded(name, red, green, blue);
    if (!p)
        return gobj_picture_not_loaded;
    // No level is involved on paper, so the scroll offset plays no part here.
    gobj_print_picture(*p, printer, placement == 'O', x, y, w, h);
    __img_release(p);
    return 0;
}

int __gobj_system_colours()
{
    for (auto& o : gobj_table) {
        if (!o || !o->shape)
            continue;
        gr_shape& s = *o->shape;
        // Controls with their own text colours keep them; only those marked as following the
        // system are refreshed.
        if (s.text_follows_system) {
            s.text_colour = plat::system_colour(plat::sys_colour::window_text);
            s.highlight = plat::system_colour(plat::sys_colour::highlight);
        }
        // An index of -1 leaves the background as it is; other values are looked up again, so that
        // a changed look reaches the shape. The loop updates stored colours and paints nothing
        // itself.
        if (s.background_index != -1)
            s.background = gobj_level_colour(s.background_index);
    }
    __gobj_slot_init();
    return 0;
}

} // namespace wolm
