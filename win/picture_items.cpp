/*
 * Shows, moves, measures and removes pictures through the functions installed in picture_hooks,
 * and keeps the picture items of the level's paint list in step with them. Showing calls the hook
 * first and adds an item only on success; moving changes the item first and then calls the hook.
 * Line and box removal and the square grid work without the hooks. Nearly everything acts on
 * current_level, so the caller must have selected the level beforehand.
 */
#include "win/picture_items.h"

#include <string>

#include "plat/pump.h"
#include "win/draw_convert.h"
#include "win/gr_paint_list.h"
#include "win/look_colours.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace wolm {

picture_layer_hooks picture_hooks;

namespace {

// Copies by the stored length, so the data needs no terminator; a null object or null data gives
// an empty string.
std::string text_of(const str_obj* s)
{
    return s && s->data ? std::string(s->data, static_cast<size_t>(s->len)) : std::string();
}

// The range tests come first because current_level is then used as an index into levels.
bool ordinary_level()
{
    return current_level >= 0 && current_level < win_level_slots && levels[current_level].kind == level_kind::ordinary;
}

} // namespace

int __win_show_picture(double r, double c, double h, double w, int m, int t, const str_obj* name)
{
    if (!ordinary_level())
        return -1;
    if (r < 1) r = 1;
    if (c < 1) c = 1;
    if (m < 0 || m > 2) m = 0;
    plat::pump(false);
    const std::string file = text_of(name);
    const int* transparent = win_gui_colour(gui_picture_transparent);
    const int error = picture_hooks.show
                          ? picture_hooks.show(levels[current_level].window, current_level, file.c_str(), r, c, m,
                                               h, w, t, cell_height, cell_width, transparent[0], transparent[1],
                                               transparent[2])
                          : picture_not_loaded;
    // Has to run before the new item is added, or that item would be taken out together with the
    // others.
    if (t == 1 || t == 2)
        __gr_paint_remove_picture_at(0, 0, "");
    if (error != 0)
        return error;
    // Only mode 1 stores a far corner: row 3 with height 5 gives far row 8. The other modes store
    // 0, which __win_move_picture reads as no far corner.
    if (m == 1)
        __gr_paint_add(paint_picture, r, c, r + h, c + w, file.data(), static_cast<int>(file.size()));
    else
        __gr_paint_add(paint_picture, r, c, 0, 0, file.data(), static_cast<int>(file.size()));
    return 0;
}

int __win_move_picture(const str_obj* name, double a, double b, double r0, double c0)
{
    const std::string file = text_of(name);
    for (paint_item* item = gr_paint_first(current_level); item; item = item->next) {
        // An old row or column of 0 matches any; otherwise the cell must be exactly equal,
        // fractions included.
        if (item->kind != paint_picture || item->text != file || (r0 != 0 && item->row != r0) ||
            (c0 != 0 && item->column != c0))
            continue;
        // The far corner shifts by the same distance as the near one, so the size is kept: row 3
        // with far row 8, moved to row 10, gets far row 15. This needs the old row and column,
        // which are overwritten only afterwards.
        if (item->far_row != 0)
            item->far_row += a - item->row;
        if (item->far_column != 0)
            item->far_column += b - item->column;
        item->row = a;
        item->column = b;
        break;
    }
    // Called even when no item matched, so the answer says nothing about the paint list.
    return picture_hooks.move ? picture_hooks.move(file.c_str(), a, b, r0, c0, cell_height, cell_width)
                              : picture_not_loaded;
}

int __win_picture_size(const str_obj* name, int* height, int* width)
{
    int w = 0, h = 0;
    const std::string file = text_of(name);
    // The hook takes width before height, the reverse of this function's own parameters.
    const int result = picture_hooks.size ? picture_hooks.size(file.c_str(), &w, &h) : picture_not_loaded;
    // Drops whatever the hook may have written before it failed.
    if (result != 0)
        w = h = 0;
    if (height) *height = h;
    if (width) *width = w;
    return result;
}

int __win_remove_picture(const str_obj* name, double row, double column)
{
    if (!ordinary_level())
        return picture_not_loaded;
    const std::string file = text_of(name);
    // Without a hook the result is 0, and the paint item is still removed below.
    const int result = picture_hooks.remove ? picture_hooks.remove(levels[current_level].window, file.c_str(),
                                                                   cell_height, cell_width, row, column, 1)
                                            : 0;
    __gr_paint_remove_picture_at(row, column, file.c_str());
    return result;
}

int __win_remove_lines_at(double row, double column)
{
    if (current_level < 0 || current_level >= win_level_slots || !levels[current_level].paint_list)
        return 1;
    const bool all = row == 0 && column == 0;
    // The list's first node serves as a fixed head: the search starts at its successor, so the
    // head is never tested or deleted.
    paint_item* prev = levels[current_level].paint_list;
    while (paint_item* item = prev->next) {
        const bool at = item->row == row && item->column == column;
        // Row and column both 0 select every filled box, but a line only if it really lies at 0,
        // 0.
        const bool match = (item->kind == paint_fill && (all || at)) || (item->kind == paint_line && at);
        if (match) {
            prev->next = item->next;
            delete item;
        } else {
            // prev advances only past items that stay; after a deletion it already points at the
            // next candidate, so neighbouring matches are all found.
            prev = item;
        }
    }
    return 1;
}

int __win_draw_square_grid(int flag, plat::Dc& dc, double row_step, double column_step, int size, int red,
                           int green, int blue)
{
    const int level = current_level;
    // A step of zero or less would keep the loops below from ending.
    if (level < 0 || level >= win_level_slots || row_step <= 0 || column_step <= 0)
        return 1;
    if (size < 1)
        size = 1;
    // Wraps each component into 0..255, negative ones too: 300 becomes 44 and -1 becomes 255.
    const plat::colour c = plat::make_rgb(((red % 256) + 256) % 256, ((green % 256) + 256) % 256,
                                          ((blue % 256) + 256) % 256);
    const int rows = level == 0 ? screen_rows : levels[level].rows;
    const int cols = level == 0 ? screen_cols : levels[level].visible_cols;
    // Rows run one past the last, columns do not: 25 rows with step 1 give 26 rows of squares.
    for (double r = 1.0; r <= rows + 1; r += row_step)
        for (double col = 1.0; col <= cols; col += column_step) {
            plat::rect sq{__win_col_to_x(col, level), __win_row_to_y(r, level), 0, 0};
            sq.right = sq.left + size;
            sq.bottom = sq.top + size;
            if (flag == 0)
                __win_scroll_offset_rect(-1, sq);
            dc.fill_rect(sq, c);
        }
    return 1;
}

} // namespace wolm
