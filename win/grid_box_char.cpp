#include "win/grid_box_char.h"

#include "win/box_strokes.h"
#include "win/draw_convert.h"

namespace wolm {

int __gr_draw_box_char(int level, plat::Dc& dc, unsigned char c, int x, int y, int cell_w, int line_h)
{
    // The screen's pen is one pixel wide: double lines lie one pixel either
    // side of the middle line, strokes start at the cell's edge.
    constexpr int pen = 1;
    box_segment segments[box_max_segments];
    const int n = gr_box_segments(c, x, y, cell_w, line_h, pen, pen - 1, segments);
    for (int k = 0; k < n; ++k) {
        __win_moveto(level, dc, segments[k].x1, segments[k].y1);
        __win_lineto(level, dc, segments[k].x2, segments[k].y2);
    }
    return n > 0 ? 1 : 0;
}

} // namespace wolm
