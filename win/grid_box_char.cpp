#include "win/grid_box_char.h"

#include "win/draw_convert.h"

namespace wolm {
namespace {

// Arms of a character: up, down, left, right; 0 none, 1 single, 2 double.
struct arms {
    unsigned char c;
    int up, down, left, right;
};
constexpr arms shapes[] = {
    {179, 1, 1, 0, 0}, {180, 1, 1, 1, 0}, {185, 2, 2, 2, 0}, {186, 2, 2, 0, 0}, {187, 0, 2, 2, 0},
    {188, 2, 0, 2, 0}, {191, 0, 1, 1, 0}, {192, 1, 0, 0, 1}, {193, 1, 0, 1, 1}, {194, 0, 1, 1, 1},
    {195, 1, 1, 0, 1}, {196, 0, 0, 1, 1}, {197, 1, 1, 1, 1}, {200, 2, 0, 0, 2}, {201, 0, 2, 0, 2},
    {202, 2, 0, 2, 2}, {203, 0, 2, 2, 2}, {204, 2, 2, 0, 2}, {205, 0, 0, 2, 2}, {206, 2, 2, 2, 2},
    {217, 1, 0, 1, 0}, {218, 0, 1, 0, 1},
};

// A line from (x1, y1) to (x2, y2) including both ends.
void segment(int level, plat::Dc& dc, int x1, int y1, int x2, int y2)
{
    __win_moveto(level, dc, x1, y1);
    if (x1 == x2 && y1 == y2)
        __win_lineto(level, dc, x2 + 1, y2);  // one pixel
    else
        __win_lineto(level, dc, x2 + (x2 > x1) - (x2 < x1), y2 + (y2 > y1) - (y2 < y1));
}

} // namespace

int __gr_draw_box_char(int level, plat::Dc& dc, unsigned char c, int x, int y, int cell_w, int line_h)
{
    const arms* a = nullptr;
    for (const arms& s : shapes)
        if (s.c == c)
            a = &s;
    if (!a)
        return 1;
    const int mx = x + cell_w / 2, my = y + line_h / 2;
    const int right = x + cell_w - 1, bottom = y + line_h - 1;
    // Single arms run along the centre lines; double arms one pixel either side.
    auto vertical = [&](int kind, int from, int to) {
        if (kind == 1)
            segment(level, dc, mx, from, mx, to);
        if (kind == 2) {
            segment(level, dc, mx - 1, from, mx - 1, to);
            segment(level, dc, mx + 1, from, mx + 1, to);
        }
    };
    auto horizontal = [&](int kind, int from, int to) {
        if (kind == 1)
            segment(level, dc, from, my, to, my);
        if (kind == 2) {
            segment(level, dc, from, my - 1, to, my - 1);
            segment(level, dc, from, my + 1, to, my + 1);
        }
    };
    const int reach_v = a->left == 2 || a->right == 2 ? 1 : 0;  // meet the double line beyond the centre
    const int reach_h = a->up == 2 || a->down == 2 ? 1 : 0;
    vertical(a->up, y, my + reach_v);
    vertical(a->down, my - reach_v, bottom);
    horizontal(a->left, x, mx + reach_h);
    horizontal(a->right, mx - reach_h, right);
    return 1;
}

} // namespace wolm
