// One tile, and the strip in the three looks: a single row, rows of tabs,
// staggered rows, index cards.
#include <algorithm>
#include <vector>

#include "mask/tile_draw.h"
#include "mask/tile_draw_parts.h"
#include "mask/tile_geometry.h"
#include "mask/tile_items.h"
#include "runtime/str_obj.h"
#include "win/gobj_paint.h"
#include "win/look_colours.h"
#include "win/picture_items.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace wolm {

namespace {

// A raised bevel of the staggered look.
void bevel(plat::Dc& dc, const tile_colours& c, int bx, int by, int bw, int bh)
{
    // Left side, cut corner and top are light and the right side is dark. There is no bottom line,
    // so the tile stays open towards what lies below it.
    tile_line(dc, c.highlight, bx, by + 3, bx, by + bh);
    tile_line(dc, c.highlight, bx + 1, by + 2, bx + 3, by);
    tile_line(dc, c.highlight, bx + 3, by, bx + bw - 3, by);
    tile_line(dc, c.shadow, bx + bw - 3, by + 1, bx + bw - 1, by + 3);
    tile_line(dc, c.shadow, bx + bw - 1, by + 3, bx + bw - 1, by + bh);
}

// No style draws a bottom edge. selected matters only in style 2, where two more bevels inside the
// first thicken the edge; the other styles show the selection by size or position.
void outline(plat::Dc& dc, const tile_colours& c, int x, int y, int w, int h, bool selected, int style)
{
    if (style == 1) {
        tile_line(dc, c.highlight, x, y + 2, x, y + h);
        tile_line(dc, c.highlight, x + 1, y + 1, x + 2, y + 1);
        tile_line(dc, c.highlight, x + 2, y, x + w - 2, y);
        tile_line(dc, c.black, x + w - 2, y + 1, x + w - 1, y + 1);
        tile_line(dc, c.black, x + w - 1, y + 2, x + w - 1, y + h);
        tile_line(dc, c.shadow, x + w - 2, y + 2, x + w - 2, y + h);
    } else if (style == 2) {
        tile_line(dc, c.black, x, y + 3, x + 3, y);
        tile_line(dc, c.black, x + 3, y, x + w - 4, y);
        tile_line(dc, c.black, x + w - 4, y + 1, x + w - 1, y + 4);
        tile_line(dc, c.black, x + w - 1, y + 4, x + w - 1, y + h);
        bevel(dc, c, x, y + 1, w - 1, h - 1);
        if (selected) {
            bevel(dc, c, x + 1, y + 1, w - 3, h - 1);
            bevel(dc, c, x + 1, y + 2, w - 3, h - 2);
        }
    } else {
        tile_line(dc, c.tile, x + 3, y + 1, x + w - 3, y + 1);
        tile_line(dc, c.black, x, y + 3, x, y + h);
        tile_line(dc, c.black, x + 3, y, x + w - 3, y);
        tile_line(dc, c.black, x, y + 3, x + 3, y);
        tile_line(dc, c.black, x + w - 4, y, x + w - 1, y + 3);
        tile_line(dc, c.black, x + w - 1, y + 3, x + w - 1, y + h);
    }
}

void caption(plat::Dc& dc, const tile_colours& c, const tile_item& item, int x, int y, int w, int h)
{
    const plat::bk_mode old_mode = dc.set_bk_mode(plat::bk_mode::transparent);
    const plat::colour old_text = dc.text_colour();
    const plat::font_metrics m = dc.metrics();
    const int tw = dc.text_width(item.caption);
    const int th = m.height;
    // With a picture, the caption is centred in what remains beside it. For a tile 200 wide, a
    // picture area of 40, a cell width of 8 and text 60 wide the offset is (200 - 40 - 8 - 60) / 2
    // + 40 = 86; without a picture it is 70.
    const int tx = item.picture.empty() ? x + (w - tw) / 2
                                        : x + (w - item.picture_area - cell_width - tw) / 2 + item.picture_area;
    // Text as high as the tile or higher starts 2 below the top instead of being centred, so its
    // beginning stays visible and the clip cuts the rest.
    const int ty = th < h ? y + (h - th) / 2 : y + 2;
    const plat::rect clip{x + 2, y + 2, x + w - 2, y + h};
    if (item.enabled) {
        dc.set_text_colour(c.text);
        dc.text_out_clipped(tx, ty, clip, false, item.caption);
        const int hot = item.hot_index;
        // An index outside the caption means no underline. The line runs from the width of the
        // text before the character to the width including it, so for index 1 in "Save" it spans
        // the "a".
        if (hot >= 0 && hot < static_cast<int>(item.caption.size())) {
            const std::string_view text(item.caption);
            int x1 = tx + dc.text_width(text.substr(0, static_cast<size_t>(hot)));
            int x2 = tx + dc.text_width(text.substr(0, static_cast<size_t>(hot) + 1));
            const int uy = ty + 1 + m.ascent;
            // The underline is drawn as a plain line that the text's clip does not cover, so it is
            // cut to the same rectangle by hand.
            x1 = std::max(x1, clip.left);
            x2 = std::min(x2, clip.right);
            if (uy >= clip.top && uy < clip.bottom && x1 < x2)
                tile_line(dc, c.black, x1, uy, x2, uy);
        }
    } else {
        // The light copy, one pixel right and down, has to be drawn first so that the dark one
        // lies over it and the text looks engraved. Disabled tiles get no underline.
        dc.set_text_colour(c.highlight);
        dc.text_out_clipped(tx + 1, ty + 1, clip, false, item.caption);
        dc.set_text_colour(c.shadow);
        dc.text_out_clipped(tx, ty, clip, false, item.caption);
    }
    // The same dc serves the following tiles, so text colour and background mode are handed back
    // as they were found.
    dc.set_text_colour(old_text);
    dc.set_bk_mode(old_mode);
}

// The tile's picture left of its caption, sized again as at creation and
// centred in the line height; GUI colour 10, when set, is see-through. A
// picture that cannot be loaded leaves its place empty.
void picture(plat::Dc& dc, tile_item& item, int x, int y)
{
    if (item.picture.empty())
        return;
    // Points into the item's own string and copies nothing, so it must not outlive it.
    const str_obj name{static_cast<int32_t>(item.picture.size()), static_cast<int32_t>(item.picture.size()),
                       item.picture.data()};
    int own_h = 0, own_w = 0;
    if (__win_picture_size(&name, &own_h, &own_w) != 0 || own_h <= 0 || own_w <= 0)
        return;
    tile_picture_size(own_w, own_h, item.picture_mode, item.picture_scale, &item.picture_width,
                        &item.picture_height);
    // With a cell height of 15, scale 1 and a picture 12 high the offset is (16 - 12) / 2 = 2. A
    // picture higher than the line gets a negative offset and starts above y.
    const int top = static_cast<int>(y + ((cell_height + 1) * item.picture_scale - item.picture_height) / 2);
    // The three values stay at -1 when no see-through colour is set.
    int rgb[3] = {-1, -1, -1};
    if (win_gui_colour_set(gui_picture_transparent))
        std::copy_n(win_gui_colour(gui_picture_transparent), 3, rgb);
    __gobj_draw_picture(win_level_of_window(dc.window()), dc, 'G', x + cell_width, top, item.picture_width,
                        item.picture_height, item.picture, rgb[0], rgb[1], rgb[2]);
}

// The single-row look (styles 1 and 2 with all tiles in one row); true
// when the tiles fit into the usable width.
bool single_row(tile_menu& t, plat::Dc& dc, int ox, int oy)
{
    __tile_fonts(t);
    const int u = __tile_usable_width(t, true);
    const int h = static_cast<int>(cell_height * t.tile_height);
    // Style 1 starts 2 pixels in from the left and top, because the selected tile is drawn larger
    // by that much on each side. Style 2 needs no such room.
    int x = t.style == 1 ? 2 : 0;
    const int y = x;
    const tile_colours c = system_tile_colours();
    if (t.style == 2) {
        tile_line(dc, c.black, x, y + 4, x, y + h);
        ++x;
    }
    dc.select_font(t.font.handle);
    // Every tile is drawn unselected first, the selected one included. It is then drawn once more
    // on top, so that it covers the edges of its neighbours.
    for (int i = 0; i < t.count; ++i) {
        tile_item& item = t.items[static_cast<size_t>(i)];
        const int w = __tile_item_width(t, item);
        __tile_draw_item(item, dc, x, y, w, h, ox, oy, false, t.style);
        if (i == t.selected)
            t.selected_rect = t.style == 1 ? tile_rect{x - 2, y - 2, w + 4, h + 2} : tile_rect{x, y, w, h};
        x += w;
    }
    dc.select_font(t.style == 2 ? t.bold_font.handle : t.font.handle);
    const tile_rect& r = t.selected_rect;
    __tile_draw_item(t.items[static_cast<size_t>(t.selected)], dc, r.x, r.y, r.width, r.height, ox, oy, true,
                     t.style);
    // Tiles that end exactly at the usable width already count as not fitting.
    return x < u;
}

void tab_rows(tile_menu& t, plat::Dc& dc, int ox, int oy)
{
    const int last = t.rows - 1;
    const int h0 = static_cast<int>(cell_height * t.tile_height);
    const int rs = static_cast<int>(cell_height * t.row_step);
    const int u = __tile_usable_width(t, true);
    const tile_colours c = system_tile_colours();
    // Row r (0 at the back and top, last at the front) holds the tiles from
    // (last - r) x columns on; the row of the selected tile comes to the front.
    std::vector<int> first(static_cast<size_t>(t.rows)), count(static_cast<size_t>(t.rows));
    for (int r = 0; r <= last; ++r) {
        first[static_cast<size_t>(r)] = (last - r) * t.columns;
        count[static_cast<size_t>(r)] = t.columns;
    }
    const int back = t.count % t.columns;
    // No remainder means that the back row is full, not empty.
    count[0] = back == 0 ? t.columns : back;
    // Only the order of the rows changes, not the items. With 8 tiles in 3 columns the rows start
    // at 6, 3 and 0; selecting tile 4 swaps the last two, giving 6, 0 and 3, so its row is in
    // front.
    const int selected_row = last - t.selected / t.columns;
    std::swap(first[static_cast<size_t>(selected_row)], first[static_cast<size_t>(last)]);
    std::swap(count[static_cast<size_t>(selected_row)], count[static_cast<size_t>(last)]);

    __tile_fonts(t);
    dc.select_font(t.font.handle);
    const int strip_height = dc.height();
    // Works from the front row at the bottom upwards. The front row has the full tile height;
    // those behind are only a row step high, as no more of them shows.
    int y = strip_height - h0, row_height = h0;
    tile_rect chosen = t.selected_rect;
    for (int r = last; r >= 0; --r) {
        const int n = count[static_cast<size_t>(r)];
        std::vector<int> widths(static_cast<size_t>(n));
        int sum = 0;
        for (int k = 0; k < n; ++k) {
            widths[static_cast<size_t>(k)] = __tile_item_width(t, t.items[static_cast<size_t>(first[static_cast<size_t>(r)] + k)]);
            sum += widths[static_cast<size_t>(k)];
        }
        // Spreads the spare width so that every row ends at the same place. With 100 usable and 90
        // used by three tiles, each gains 3 and the last one 1 more. A row that is too wide gives
        // a negative rest, which shrinks the tiles in the same way.
        const int left_over = u - sum;
        for (int k = 0; k < n; ++k)
            widths[static_cast<size_t>(k)] += left_over / n;
        widths[static_cast<size_t>(n - 1)] += left_over % n;
        if (r > 0)
            tile_fill(dc, 7, y, u - 10, row_height, c.face);
        int x = 2;
        for (int k = 0; k < n; ++k) {
            const int i = first[static_cast<size_t>(r)] + k;
            const int w = widths[static_cast<size_t>(k)];
            __tile_draw_item(t.items[static_cast<size_t>(i)], dc, x, y, w, row_height, ox, oy, false, 1);
            if (i == t.selected)
                chosen = tile_rect{x - 2, y - 2, w + 4, row_height + 2};
            x += w;
        }
        y -= rs;
        row_height = rs;
    }
    // The enlarged tile is drawn after all rows, so that it overlaps its neighbours and the row
    // above. The page frame later takes its opening from this rectangle.
    t.selected_rect = chosen;
    __tile_draw_item(t.items[static_cast<size_t>(t.selected)], dc, chosen.x, chosen.y, chosen.width, chosen.height,
                     ox, oy, true, 1);
}

void staggered_rows(tile_menu& t, plat::Dc& dc, int ox, int oy)
{
    const int last = t.rows - 1;
    const int h0 = static_cast<int>(cell_height * t.tile_height);
    const int cs = static_cast<int>(cell_width * t.col_step);
    const int rs = static_cast<int>(cell_height * t.row_step);
    const int u = __tile_usable_width(t, true);
    // One pixel is kept for the black line at the left of each row, and the remainder goes to the
    // last column: 200 usable in 3 columns gives 66, 66 and 67.
    const int colw = (u - 1) / t.columns;
    const tile_colours c = system_tile_colours();
    // The selected tile moves into the front row, for good.
    if (t.selected >= t.columns) {
        // With 3 columns, selected tile 7 changes places with tile 1. An index remembered from
        // before a draw may therefore mean another tile afterwards, whereas the tile's number
        // stays with it.
        const int front = t.selected % t.columns;
        std::swap(t.items[static_cast<size_t>(t.selected)], t.items[static_cast<size_t>(front)]);
        t.selected = front;
    }
    __tile_fonts(t);
    dc.select_font(t.font.handle);
    const int strip_width = dc.width();
    // Starts with the front row at the bottom. Each further row lies a row step higher and a
    // column step further right, and shows only a row step of its height.
    int x = 0, y = dc.height() - h0, hr = h0, shift = 0;
    tile_rect chosen = t.selected_rect;
    for (int i = 0; i < t.count; ++i) {
        const int row = i / t.columns, d = last - row, col = i % t.columns;
        const int back = t.count % t.columns;
        // n is the number of tiles in the row behind this one: none for the last row, and possibly
        // fewer than a full row for the one before it. 8 tiles in 3 columns give 3, 2 and 0.
        const int n = d == 0 ? 0 : (d == 1 ? (back == 0 ? t.columns : back) : t.columns);
        // With a full row behind, the band reaches the strip's right side and carries one pair of
        // edge lines for each row further back.
        if (col == 0 && n == t.columns) {
            tile_fill(dc, x + 5, y, strip_width - (x + 5), hr, c.face);
            for (int j = 0; j < d; ++j) {
                const int xe = strip_width - 2 - j * cs;
                tile_line(dc, c.shadow, xe, y, xe, y + hr);
                tile_line(dc, c.black, xe + 1, y, xe + 1, y + hr);
            }
        }
        // With a partly filled row behind, the band is only as wide as that row's tiles, so the
        // background stays visible beside them.
        if (col == 0 && d > 0 && n < t.columns)
            tile_fill(dc, x + 5, y, n * colw, hr, c.face);
        if (col == 0) {
            tile_line(dc, c.black, x, y + 4, x, y + hr);
            ++x;
        }
        const int w = colw + (col == t.columns - 1 ? (u - 1) % t.columns : 0);
        __tile_draw_item(t.items[static_cast<size_t>(i)], dc, x, y, w, hr, ox, oy, false, 2);
        if (i == t.selected)
            chosen = tile_rect{x, y, w, hr};
        x += w;
        if (col == t.columns - 1) {
            y -= rs;
            shift += cs;
            x = shift;
            hr = rs;
        }
    }
    t.selected_rect = chosen;
    // The selected tile is repeated last and in bold, over the plain version drawn in the loop.
    dc.select_font(t.bold_font.handle);
    __tile_draw_item(t.items[static_cast<size_t>(t.selected)], dc, chosen.x, chosen.y, chosen.width, chosen.height,
                     ox, oy, true, 2);
}

void cards(tile_menu& t, plat::Dc& dc, int ox, int oy)
{
    // Both steps are pixels here, not cells as in the other looks.
    const int cs = static_cast<int>(t.col_step);
    const int rs = static_cast<int>(t.row_step);
    const int edges = t.count + 2;
    const int height = dc.height();
    const tile_colours c = system_tile_colours();
    __tile_fonts(t);

    // The stack's edge on the left and the card edges below the cards.
    if (t.col_step == 0.0 && t.left_margin)
        tile_line(dc, c.black, 0, height - 1, 0, height - rs * edges);
    else if (t.col_step != 0.0)
        tile_line(dc, c.black, 1, height - 1, cs * edges, height - rs * edges);
    const int iw = static_cast<int>(t.page_width * cell_width) + (t.left_margin ? 3 : 1);
    int x = t.col_step != 0.0 ? 2 : (t.left_margin ? 1 : 0);
    int y = height;
    // Each edge takes rs pixel rows: rs - 1 in the face colour, then a black one. With rs 3 and 5
    // tiles the 7 edges fill 21 rows from the bottom up. When there is a column step x moves on by
    // one with every row, which gives the slant.
    for (int e = 0; e < edges; ++e) {
        --y;
        for (int k = 0; k < rs - 1; ++k) {
            tile_line(dc, c.face, x, y, x + iw, y);
            if (t.col_step != 0.0) {
                tile_line(dc, c.face, x - 1 + iw, y, x - 1 + iw, height);
                ++x;
            }
            --y;
        }
        tile_line(dc, c.black, x, y, x + iw, y);
        if (t.col_step != 0.0) {
            tile_line(dc, c.black, x - 1 + iw, y, x - 1 + iw, height);
            ++x;
        }
    }
    --y;
    tile_line(dc, c.black, x, y, x + iw, y);
    tile_line(dc, c.black, x - 1 + iw, y, x - 1 + iw, height);
    if (t.col_step == 0.0)
        tile_line(dc, c.black, x + iw, y, x + iw, height);

    // The cards, the widest natural width each; they overlap when they do
    // not fit. A lone card keeps its step: there is nothing to overlap.
    int w = 0, total = 0;
    __tile_measure(t, &w, &total);
    int step = w + 2;
    const int u = __tile_usable_width(t, true);
    // Squeezes the step so that the last card still ends within the usable width. 5 cards 80 wide
    // have a step of 82 and need 4 * 82 = 328 where 300 - 80 = 220 is left, so the step becomes 82
    // * 220 / 328 = 55.
    if (t.count > 1 && (t.count - 1) * step > u - w)
        step = static_cast<int>(static_cast<double>(step) * (u - w) / ((t.count - 1) * step));
    const int h = static_cast<int>(cell_height * t.tile_height);
    // Starts at the last card and goes back to the first, so each card lies over the one to its
    // right.
    int cx = (t.count - 1) * step + 10, cy = 0;
    tile_rect chosen = t.selected_rect;
    dc.select_font(t.font.handle);
    for (int i = t.count - 1; i >= 0; --i) {
        if (i == t.selected) {
            // The selected card is skipped and its place kept for the end. Because cy has grown by
            // rs for every card after it, the height always comes to (count - 1) * rs, whichever
            // card is selected: 12 for 5 cards and a step of 3.
            chosen = tile_rect{cx - i * cs, cy + i * rs, w, h};
        } else {
            __tile_draw_item(t.items[static_cast<size_t>(i)], dc, cx, cy, w, h, ox, oy, false, 3);
            cy += rs;
        }
        cx -= step;
    }
    t.selected_rect = chosen;
    __tile_draw_item(t.items[static_cast<size_t>(t.selected)], dc, chosen.x, chosen.y, chosen.width, chosen.height,
                     ox, oy, true, 3);
}

} // namespace

void __tile_draw_item(tile_item& item, plat::Dc& dc, int x, int y, int w, int h, int ox, int oy, bool selected,
                      int style)
{
    const tile_colours c = system_tile_colours();
    // Drawing also records the tile's place in window coordinates. The selected tile is drawn
    // twice, so it ends up with the rectangle of its second drawing.
    item.rect = tile_rect{ox + x, oy + y, w, h};
    // The inside is filled first, since outline, picture and caption all lie on top of it.
    if (style == 1)
        tile_fill(dc, x + 1, y + 1, w - 2, h - 1, c.tile);
    else if (style == 2)
        tile_fill(dc, x + 1, y + 2, w - 3, h - 2, c.tile);
    else
        tile_fill(dc, x + 1, y + 2, w - 2, h - 2, c.tile);
    outline(dc, c, x, y, w, h, selected, style);
    picture(dc, item, x, y);
    caption(dc, c, item, x, y, w, h);
}

// Returns false only when the strip has to be drawn again from a clean background; a control with
// no valid selection draws nothing and counts as done.
bool tile_draw_looks(tile_menu& t, plat::Dc& dc, int ox, int oy)
{
    if (t.count == 0 || t.selected < 0 || t.selected >= t.count)
        return true;
    if (t.style == 3) {
        cards(t, dc, ox, oy);
        return true;
    }
    // More columns than tiles stands for a single row. Once that row proves too wide the columns
    // equal the count, so the next pass cannot come back here.
    if (t.columns > t.count) {
        if (single_row(t, dc, ox, oy))
            return true;
        // Not in one row: drawn again over the background as rows of the look.
        t.columns = t.count;
        // The handles are gone after this, so the next pass has to call __tile_fonts before it
        // selects a font, as both row looks do.
        tile_font_free(t.font);
        tile_font_free(t.bold_font);
        return false;
    }
    if (t.style == 2)
        staggered_rows(t, dc, ox, oy);
    else
        tab_rows(t, dc, ox, oy);
    return true;
}

} // namespace wolm
