// Drawing a tile control: background cache, double-buffered strip, page
// frame.
#include "mask/tile_draw.h"

#include <algorithm>

#include "mask/tile_draw_parts.h"
#include "mask/tile_geometry.h"
#include "plat/dc_sys_colour.h"
#include "win/look_colours.h"
#include "win/win_grid.h"

namespace wolm {

namespace {

// The part of the strip rectangle s inside the update rectangle (all of it
// without one) is copied from the window into the cache, at the same offset.
void capture_background(tile_menu& t, const tile_rect& s, const plat::rect* update)
{
    // A change in strip or cell size makes the cached picture useless. The new cache starts in the
    // face colour, which shows wherever nothing is copied in below.
    if (t.cache.width != s.width || t.cache.height != s.height || t.cache_cw != cell_width ||
        t.cache_ch != cell_height) {
        t.cache = plat::pixel_image{};
        t.cache.resize(std::max(s.width, 0), std::max(s.height, 0), tile_face_colour);
        t.cache_cw = cell_width;
        t.cache_ch = cell_height;
    }
    const plat::pixel_image* window = plat::backing_of(t.strip_window);
    if (!window)
        return;
    // Intersects strip and update rectangle in window coordinates. A strip from x 10 to 110 with
    // an update from 50 to 200 copies 50 to 110, to offset 40 in the cache.
    int left = s.x, top = s.y, right = s.x + s.width, bottom = s.y + s.height;
    if (update) {
        left = std::max(left, update->left);
        top = std::max(top, update->top);
        right = std::min(right, update->right);
        bottom = std::min(bottom, update->bottom);
    }
    if (right <= left || bottom <= top)
        return;
    plat::Dc cache = plat::Dc::for_image(t.cache);
    cache.blit(left - s.x, top - s.y, right - left, bottom - top, *window, left, top);
}

void draw_strip(tile_menu& t, plat::Dc& dc)
{
    const tile_rect s = __tile_strip_rect(t);
    if (s.width <= 0 || s.height <= 0)
        return;
    // A cache of the wrong size cannot serve as background, so it is taken in full here even
    // though the caller asked for no capture.
    if (t.cache.width != s.width || t.cache.height != s.height)
        capture_background(t, s, nullptr);
    plat::pixel_image image;
    image.resize(s.width, s.height);
    plat::Dc buffer = plat::Dc::for_image(image);
    // The first pass may find that the tiles do not fit in one row; it then changes the column
    // count and returns false. The second pass starts again from the clean background, which wipes
    // out the tiles already drawn, and takes the path for rows.
    for (int attempt = 0; attempt < 2; ++attempt) {
        buffer.blit(0, 0, s.width, s.height, t.cache, 0, 0);
        if (tile_draw_looks(t, buffer, s.x, s.y))
            break;
    }
    dc.blit(s.x, s.y, s.width, s.height, image, 0, 0);
}

void draw_frame_rows(tile_menu& t, plat::Dc& dc, const tile_colours& c, const tile_rect& p, const tile_rect& s)
{
    // Relative to the strip and set by the looks while they draw, so the frame has to be drawn
    // after the strip. s.x is added to get window coordinates.
    const tile_rect& sel = t.selected_rect;
    // The frame grows outwards from the page one pixel at a time: a face ring, a raised ring (two
    // in style 2), then black. Style 1 has black only at the bottom and right.
    tile_rect r = tile_grow(p, 1);
    tile_outline(dc, r, c.face, c.face);
    r = tile_grow(r, 1);
    tile_outline(dc, r, c.highlight, c.shadow);
    if (t.style == 2) {
        r = tile_grow(r, 1);
        tile_outline(dc, r, c.highlight, c.shadow);
    }
    r = tile_grow(r, 1);
    if (t.style == 2) {
        tile_outline(dc, r, c.black, c.black);
    } else {
        tile_line(dc, c.black, r.x + 1, r.y + r.height - 1, r.x + r.width, r.y + r.height - 1);
        tile_line(dc, c.black, r.x + r.width - 1, r.y + 1, r.x + r.width - 1, r.y + r.height);
    }
    // The opening under the selected tile.
    const int a = s.x + sel.x;
    // Paints over the frame's top lines beneath the selected tile, so that tile and page look like
    // one piece. Style 1 has one line to break, at p.y - 2; style 2 has three, from p.y - 4 to p.y
    // - 2.
    if (t.style == 2) {
        tile_line(dc, c.highlight, a, p.y - 4, a + 2, p.y - 4);
        tile_fill(dc, a + 2, p.y - 4, sel.width - 5, 3, c.face);
        tile_line(dc, c.shadow, a + sel.width - 3, p.y - 4, a + sel.width - 3, p.y - 1);
        tile_line(dc, c.shadow, a + sel.width - 2, p.y - 4, a + sel.width - 2, p.y - 2);
    } else {
        tile_line(dc, c.face, a + 1, p.y - 2, a + sel.width - 2, p.y - 2);
        tile_line(dc, c.shadow, a + sel.width - 2, p.y - 2, a + sel.width - 1, p.y - 2);
        tile_line(dc, c.black, a + sel.width - 1, p.y - 2, a + sel.width, p.y - 2);
    }
    if (t.style != 2 || t.columns <= 0)
        return;
    // The rows behind, as raised edges to the right of the page.
    int k = t.count / t.columns;
    const int cs = static_cast<int>(cell_width * t.col_step);
    const int rs = static_cast<int>(cell_height * t.row_step);
    int bx = r.x + r.width, by = r.y, bw = cs, bh = r.height - rs;
    // Draws one edge fewer than there are full rows, each a column step further right and a row
    // step shorter. 7 tiles in 3 columns give k = 2 and so one edge.
    while (k > 1) {
        tile_fill(dc, bx, by, bw - 2, bh - 2, c.face);
        tile_line(dc, c.shadow, bx, by + bh - 2, bx + bw - 1, by + bh - 2);
        tile_line(dc, c.black, bx, by + bh - 1, bx + bw, by + bh - 1);
        tile_line(dc, c.shadow, bx + bw - 2, by, bx + bw - 2, by + bh - 1);
        tile_line(dc, c.black, bx + bw - 1, by, bx + bw - 1, by + bh);
        bx += cs;
        bh -= rs;
        --k;
    }
}

void draw_frame_cards(tile_menu& t, plat::Dc& dc, const tile_colours& c, const tile_rect& p, const tile_rect& s)
{
    const tile_rect& sel = t.selected_rect;
    tile_rect r = tile_grow(p, 1);
    tile_outline(dc, r, c.face, c.face);
    // The band for the rings is added before the black outline is drawn, so that the outline
    // encloses it.
    if (t.rings) {
        tile_fill(dc, r.x, r.y + r.height, r.width, 4, c.face);
        r.height += 4;
    }
    r = tile_grow(r, 1);
    tile_outline(dc, r, c.black, c.black);
    tile_line(dc, c.face, s.x + sel.x + 1, r.y, s.x + sel.x + sel.width - 1, r.y);
    if (t.rings) {
        // Holes 6 wide repeat every 13 pixels; the 7 added below makes up for the gap after the
        // last one, which centres the row. A width of 270 gives 20 holes and a left offset of (270
        // - 260 + 7) / 2 = 8.
        const int n = (r.width - 2) / 13;
        int x = r.x + (r.width - 13 * n + 7) / 2;
        const int y = r.y + r.height - 5;
        for (int i = 0; i < n; ++i, x += 13) {
            tile_fill(dc, x, y, 6, 3, c.shadow);
            tile_line(dc, c.white, x + 1, y + 1, x + 1, y + 8);
            tile_line(dc, c.white, x + 4, y + 1, x + 4, y + 8);
        }
    }
    // Without a column step the cards lie exactly behind each other, and a single line on the
    // right stands for the stack.
    if (t.col_step == 0.0) {
        tile_line(dc, c.black, r.x + r.width, r.y, r.x + r.width, r.y + r.height);
        return;
    }
    // The stacked card edges to the right.
    const int cs = static_cast<int>(t.col_step);
    const int rs = static_cast<int>(t.row_step);
    int bx = r.x + r.width, by = r.y, bw = cs, bh = r.height - 1 - (t.bottom_frame ? 0 : 2);
    // The count of edges has to agree with the one used for the strip in cards(), or the stack
    // would not meet at the corner.
    for (int e = 0; e < t.count + 2; ++e) {
        tile_fill(dc, bx, by, bw - 1, bh - 2, c.face);
        tile_line(dc, c.black, bx, by + bh - 1, bx + bw, by + bh - bw - 1);
        tile_line(dc, c.black, bx, by + bh - 2, bx + bw, by + bh - bw - 2);
        tile_line(dc, c.black, bx + bw - 1, by, bx + bw - 1, by + bh - bw - 1);
        bx += cs;
        bh -= rs;
    }
    tile_line(dc, c.black, bx, by, bx, by + bh);
}

} // namespace

// Asked for on each draw, so changed desktop colours show the next time. The face is the
// exception: it is the value last read by __tile_create.
tile_colours system_tile_colours()
{
    tile_colours c;
    c.highlight = plat::system_colour(plat::sys_colour::button_highlight);
    c.shadow = plat::system_colour(plat::sys_colour::button_shadow);
    c.text = plat::system_colour(plat::sys_colour::window_text);
    c.black = plat::make_rgb(0, 0, 0);
    c.white = plat::make_rgb(255, 255, 255);
    c.face = tile_face_colour;
    c.tile = c.face;
    if (win_gui_colour_set(gui_tile_menu)) {
        const int* g = win_gui_colour(gui_tile_menu);
        c.tile = plat::make_rgb(g[0], g[1], g[2]);
    }
    return c;
}

void tile_line(plat::Dc& dc, plat::colour c, int x1, int y1, int x2, int y2)
{
    dc.set_pen(c);
    dc.move_to(x1, y1);
    dc.line_to(x2, y2);
}

// c1 draws the left and top sides, c2 the right and bottom. The second pair carries on from the
// corner where the first ended, so the order of the calls matters.
void tile_outline(plat::Dc& dc, const tile_rect& r, plat::colour c1, plat::colour c2)
{
    const int right = r.x + r.width - 1, bottom = r.y + r.height - 1;
    dc.set_pen(c1);
    dc.move_to(r.x, bottom);
    dc.line_to(r.x, r.y);
    dc.line_to(right, r.y);
    dc.set_pen(c2);
    dc.line_to(right, bottom);
    dc.line_to(r.x, bottom);
}

// Sizes worked out from narrow tiles, such as a width less 5, can fall to zero or below; those
// draw nothing.
void tile_fill(plat::Dc& dc, int x, int y, int w, int h, plat::colour c)
{
    if (w > 0 && h > 0)
        dc.fill_rect(plat::rect{x, y, x + w, y + h}, c);
}

tile_rect tile_grow(const tile_rect& r, int by) { return tile_rect{r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

void __tile_draw(tile_menu& t, plat::Dc* dc, bool capture, const plat::rect* update)
{
    if (!dc) {
        plat::Dc own = plat::Dc::for_window(t.strip_window);
        if (own.valid())
            __tile_draw(t, &own, capture, update);
        return;
    }
    if (!dc->valid() || t.count == 0)
        return;
    // Must come before the strip is drawn, otherwise the control's own tiles would be copied into
    // its background.
    if (capture)
        capture_background(t, __tile_strip_rect(t), update);
    draw_strip(t, *dc);
    const tile_colours c = system_tile_colours();
    const tile_rect p = __tile_page_rect(t);
    const tile_rect s = __tile_strip_rect(t);
    if (t.style == 3)
        draw_frame_cards(t, *dc, c, p, s);
    else
        draw_frame_rows(t, *dc, c, p, s);
}

} // namespace wolm
