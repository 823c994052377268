/*
 * Draws rectangles, gradients, lines, ellipses and polygons given in rows and columns, and also
 * level backgrounds and frames given in pixels. The cell routines convert their positions to
 * pixels for the level, and level 0 additionally has the main window's scroll offset to account
 * for. In these routines a negative colour component means that nothing is drawn and the area of
 * the shape is invalidated instead, so the same geometry serves to draw a shape and to have its
 * place painted again.
 */
#include "win/draw_cells.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "plat/backing.h"
#include "win/draw_convert.h"
#include "win/look_colours.h"
#include "win/paint_gradient.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "runtime/num_convert.h"

namespace wolm {
namespace {

bool negative(int r, int g, int b) { return r < 0 || g < 0 || b < 0; }

plat::rect cells_rect(int level, double row1, double column1, double row2, double column2)
{
    plat::rect r{__win_col_to_x(column1, level), __win_row_to_y(row1, level), __win_col_to_x(column2, level),
                 __win_row_to_y(row2, level)};
    if (level == 0)
        __win_scroll_offset_rect(-1, r);
    return r;
}

void invalidate(const plat::Dc& dc, const plat::rect& r)
{
    // A device context that belongs to no window has nothing to repaint, so a negative colour then
    // has no effect.
    if (dc.window() != plat::no_window)
        plat::invalidate_rect(dc.window(), r);
}

// Splits "a;b;c" into its fields.
std::vector<std::string> split(const std::string& text, char sep)
{
    // The result has at least one field, so callers may read element 0 unchecked: an empty text
    // gives one empty field, and "a;;b" gives three.
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(sep, start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return out;
        start = end + 1;
    }
}

} // namespace

int __win_fill_rect_cells(int level, plat::Dc& dc, double row1, double column1, double row2, double column2,
                          int red, int green, int blue)
{
    const plat::rect r = cells_rect(level, row1, column1, row2, column2);
    if (negative(red, green, blue))
        invalidate(dc, r);
    else
        dc.fill_rect(r, plat::make_rgb(red, green, blue));
    return 1;
}

int __win_gradient_rect_cells(int level, plat::Dc& dc, double row1, double column1, double row2, double column2,
                              int red1, int green1, int blue1, int red2, int green2, int blue2, int direction)
{
    const plat::rect r = cells_rect(level, row1, column1, row2, column2);
    // Only the first colour is tested for the repaint request; the second is handed on as it is.
    if (negative(red1, green1, blue1))
        invalidate(dc, r);
    else
        __win_gradient_fill(dc, r.left, r.top, r.right, r.bottom, level, red1, green1, blue1, red2, green2, blue2,
                            direction);
    return 1;
}

int __win_line_rect_cells(int level, plat::Dc& dc, double row1, double column1, double row2, double column2,
                          int pen_width, int red, int green, int blue)
{
    const int x1 = __win_col_to_x(column1, level), y1 = __win_row_to_y(row1, level);
    const int x2 = __win_col_to_x(column2, level), y2 = __win_row_to_y(row2, level);
    if (negative(red, green, blue)) {
        // The line may run in either direction, so the corners are sorted first. The margin covers
        // the pen: ends at x 50 and 10 with a pen width of 3 give 9 to 53.
        plat::rect r{std::min(x1, x2) - 1, std::min(y1, y2) - 1, std::max(x1, x2) + pen_width,
                     std::max(y1, y2) + pen_width};
        if (level == 0)
            __win_scroll_offset_rect(-1, r);
        invalidate(dc, r);
        return 1;
    }
    dc.set_pen(plat::make_rgb(red, green, blue), pen_width);
    // The end points are passed unshifted together with the level, unlike the rectangle above,
    // which this routine shifts itself.
    __win_moveto(level, dc, x1, y1);
    __win_lineto(level, dc, x2, y2);
    return 1;
}

int __win_ellipse_cells(int level, plat::Dc& dc, double row, double column, double radius, int pen_width, int fill,
                        int red, int green, int blue)
{
    // The radius counts in cell widths on both axes, so the shape stays a circle when cells are
    // taller than wide.
    const double r = radius * cell_width;
    const double cx = __win_col_to_x(column, level), cy = __win_row_to_y(row, level);
    plat::rect box;
    box.left = static_cast<int>(cx - r);
    box.top = static_cast<int>(cy - r);
    // Right and bottom are derived from the truncated left and top, so both sides have the same
    // length. A radius of 4.5 pixels around (100, 60) gives left 95, top 55, right 104 and bottom
    // 64.
    box.right = box.left + static_cast<int>(2 * r);
    box.bottom = box.top + static_cast<int>(2 * r);
    if (level == 0)
        __win_scroll_offset_rect(-1, box);
    if (negative(red, green, blue)) {
        invalidate(dc, plat::rect{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1});
        return 1;
    }
    const plat::colour c = plat::make_rgb(red, green, blue);
    dc.set_pen(c, pen_width);
    if (fill)
        dc.set_brush(c);
    else
        dc.set_null_brush();
    dc.ellipse(box);
    return 1;
}

int __win_polygon_cells(int level, plat::Dc& dc, const str_obj* points, int red, int green, int blue, int fill,
                        int pen_width)
{
    // A null or empty list still yields one empty field, so the loop below runs once and the
    // bounds come from that point.
    const std::string list = points && points->data ? std::string(points->data, static_cast<size_t>(points->len))
                                                    : std::string();
    std::vector<std::string> fields = split(list, ';');
    if (static_cast<int>(fields.size()) > polygon_max_points)
        fields.resize(polygon_max_points);
    std::vector<plat::point> pts;
    plat::rect bounds{0, 0, 0, 0};
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::vector<std::string> rc = split(fields[i], ',');
        const double row = __num_val(rc[0].c_str());
        const double column = rc.size() > 1 ? __num_val(rc[1].c_str()) : 0.0;
        int x = __win_col_to_x(column, level), y = __win_row_to_y(row, level);
        // The points go straight to the device context, so the scroll offset has to be taken off
        // here, under the same level 0 condition that the frame routine uses.
        if (level == 0 && !no_scroll_offset) {
            x -= scroll_offset_x;
            y -= scroll_offset_y;
        }
        pts.push_back({x, y});
        // The first point sets the bounds; growing them from the zero rectangle would stretch the
        // area to the origin. The 1 added to right and bottom keeps the outermost point inside: x
        // values 10 and 40 give 10 to 41.
        if (i == 0) {
            bounds = plat::rect{x, y, x + 1, y + 1};
        } else {
            bounds.left = std::min(bounds.left, x);
            bounds.top = std::min(bounds.top, y);
            bounds.right = std::max(bounds.right, x + 1);
            bounds.bottom = std::max(bounds.bottom, y + 1);
        }
    }
    if (negative(red, green, blue)) {
        invalidate(dc, bounds);
        return 1;
    }
    const plat::colour c = plat::make_rgb(red, green, blue);
    dc.set_pen(c, std::max(1, pen_width));
    if (fill)
        dc.set_brush(c);
    else
        dc.set_null_brush();
    dc.polygon(pts);
    return 1;
}

int __win_fill_level_background(plat::Dc& dc, const plat::rect& r, int level)
{
    // A level outside the slots has no colour entry and is treated like one with a negative
    // component: both get the general window background.
    const int* bg = level >= 0 && level < win_level_slots ? levels[level].background : nullptr;
    if (bg && bg[0] >= 0 && bg[1] >= 0 && bg[2] >= 0)
        dc.fill_rect(r, plat::make_rgb(bg[0], bg[1], bg[2]));
    else
        dc.fill_rect(r, look.window_background);
    return 1;
}

int __win_frame_rect_gap(int level, plat::Dc& dc, plat::Window w, const plat::rect& r, int gap_left, int gap_right)
{
    int right = r.right;
    if (w != plat::no_window) {
        // The limit is in unscrolled coordinates, so the offset is added: a client width of 800
        // with an offset of 120 gives 919, which is column 799, the last visible one, once the
        // offset is taken off. It keeps the right edge of a wider frame in view.
        const int limit = plat::client_width(w) - 1 + (level == 0 && !no_scroll_offset ? scroll_offset_x : 0);
        right = std::min(right, limit);
    }
    // The top edge is drawn in two pieces around the gap, for instance to leave room for a
    // caption. When gap_left is not below gap_right there is no gap and the edge is drawn whole.
    if (gap_left < gap_right) {
        __win_moveto(level, dc, r.left, r.top);
        __win_lineto(level, dc, gap_left, r.top);
        __win_moveto(level, dc, gap_right, r.top);
    } else {
        __win_moveto(level, dc, r.left, r.top);
    }
    // Both branches leave the position on the top edge, and the four lines continue from there
    // clockwise back to the top left corner, so their order matters. No pen is chosen here; the
    // caller selects it beforehand.
    __win_lineto(level, dc, right, r.top);
    __win_lineto(level, dc, right, r.bottom - 1);
    __win_lineto(level, dc, r.left, r.bottom - 1);
    __win_lineto(level, dc, r.left, r.top);
    return 1;
}

} // namespace wolm
