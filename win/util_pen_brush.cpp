/*
 * Sets the cursor for a drawing step and reports the scroll offsets, vertical first; the cursor
 * changes even when both pointers are null.
 */
#include "win/util_pen_brush.h"

#include "plat/cursor_shape.h"
#include "win/draw_convert.h"
#include "win/win_grid.h"

namespace wolm {

int __win_gr_pen_brush(int kind, int* first_offset, int* second_offset)
{
    plat::set_cursor_shape(kind == 1 ? plat::cursor_shape::arrow : plat::cursor_shape::wait);
    const bool suppressed = no_scroll_offset != 0;
    if (first_offset != nullptr)
        *first_offset = suppressed ? 0 : scroll_offset_y;
    if (second_offset != nullptr)
        *second_offset = suppressed ? 0 : scroll_offset_x;
    return 1;
}

} // namespace wolm
