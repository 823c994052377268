/*
 * Turns a line-drawing character into segments by way of a table: an entry lists its strokes, each
 * with a named start point and a length given as a linear sum of cell measures. gr_box_segments
 * works out those measures for the cell it is given, looks the character up and evaluates the
 * strokes in table order; the check mark is computed directly. Nothing is kept between calls, so
 * one table serves any cell size or unit. gr_is_stroke_char shares the lookup, so both functions
 * agree on which characters are lines.
 */
#include "win/box_strokes.h"

namespace wolm {
namespace {

// A length as a sum of the cell's measures: coefficients of Hc, W, hw, hh,
// ow, oh, s and i, and a constant.
struct length {
    // Small factors, here -2 to 1, which measure multiplies by the cell's values; one is added as
    // it stands. With hh 8 and i 0, hh_2i_1 gives 9.
    signed char hc, w, hw, hh, ow, oh, s, i, one;
};
// The inset counts twice, once for the start and once for the far end: h 17 and i 2 give 13, so a
// stroke from y + 2 ends at y + 15.
constexpr length hc_2i{1, 0, 0, 0, 0, 0, 0, -2, 0};     // Hc - 2i
constexpr length w_2i{0, 1, 0, 0, 0, 0, 0, -2, 0};      // W - 2i
// Lengths from x0, where -i cancels the inset of the start: hw_i ends on the middle line, hw_i_s
// on the left stroke of a double line and hw_s_i on the right one.
constexpr length hw_i{0, 0, 1, 0, 0, 0, 0, -1, 0};      // hw - i
constexpr length hw_i_s{0, 0, 1, 0, 0, 0, -1, -1, 0};   // hw - i - s
constexpr length hw_s_i{0, 0, 1, 0, 0, 0, 1, -1, 0};    // hw + s - i
// ow carries the odd unit lost in w / 2. With w 9 and i 0, a stroke from xm starts at x + 4 and
// needs 4 + 1 to reach x + 9; without ow a gap would open before the next cell. The forms with s
// start at xl or xr and cancel that shift.
constexpr length hwow_i{0, 0, 1, 0, 1, 0, 0, -1, 0};    // hw + ow - i
constexpr length hwow_i_s{0, 0, 1, 0, 1, 0, -1, -1, 0}; // hw + ow - i - s
constexpr length hwow_s_i{0, 0, 1, 0, 1, 0, 1, -1, 0};  // hw + ow + s - i
constexpr length hh_i{0, 0, 0, 1, 0, 0, 0, -1, 0};      // hh - i
constexpr length hh_2i_1{0, 0, 0, 1, 0, 0, 0, -2, 1};   // hh - 2i + 1
constexpr length hh_i_s{0, 0, 0, 1, 0, 0, -1, -1, 0};   // hh - i - s
constexpr length hh_s_i{0, 0, 0, 1, 0, 0, 1, -1, 0};    // hh + s - i
constexpr length hh_s_2i_1{0, 0, 0, 1, 0, 0, -1, -2, 1}; // hh - s - 2i + 1
constexpr length hhs_2i_1{0, 0, 0, 1, 0, 0, 1, -2, 1};  // hh + s - 2i + 1
constexpr length hhoh_i{0, 0, 0, 1, 0, 1, 0, -1, 0};    // hh + oh - i
constexpr length hhoh_i_s{0, 0, 0, 1, 0, 1, -1, -1, 0}; // hh + oh - i - s
constexpr length hhoh_s_i{0, 0, 0, 1, 0, 1, 1, -1, 0};  // hh + oh + s - i

// Where a stroke starts: x0 the cell's left (inset), xm the middle, xl and
// xr the strokes of a double line; likewise y0, ym, yt and yb.
enum class ax : char { x0, xm, xl, xr };
enum class ay : char { y0, ym, yt, yb };

// V: down from (a, b) by the length; H: right.
struct stroke {
    bool vertical;
    ax a;
    ay b;
    length n;
};
constexpr stroke V(ax a, ay b, length n) { return {true, a, b, n}; }
constexpr stroke H(ax a, ay b, length n) { return {false, a, b, n}; }

struct shape {
    unsigned char c;
    // Must equal the number of strokes listed: a smaller count drops strokes, a larger one yields
    // empty segments at the cell's corner.
    int count;
    stroke strokes[box_max_segments];
};

using enum ax;
using enum ay;

// Found by code, not by index, so the order of entries is free. In the double junctions a line is
// split where an arm leaves it: 185 draws its left vertical in two parts, leaving the space
// between the arms open.
constexpr shape shapes[] = {
    {179, 1, {V(xm, y0, hc_2i)}},
    {180, 2, {V(xm, y0, hc_2i), H(x0, ym, hw_i)}},
    {181, 3, {V(xm, y0, hc_2i), H(x0, yt, hw_i), H(x0, yb, hw_i)}},
    {182, 3, {V(xl, y0, hc_2i), V(xr, y0, hc_2i), H(x0, ym, hw_i_s)}},
    {183, 3, {H(x0, ym, hw_s_i), V(xl, ym, hhoh_i), V(xr, ym, hhoh_i)}},
    {184, 3, {H(x0, yt, hw_i), H(x0, yb, hw_i), V(xm, yt, hhoh_s_i)}},
    {185, 5, {V(xr, y0, hc_2i), V(xl, y0, hh_s_2i_1), V(xl, yb, hhoh_i_s), H(x0, yt, hw_i_s), H(x0, yb, hw_i_s)}},
    {186, 2, {V(xl, y0, hc_2i), V(xr, y0, hc_2i)}},
    {187, 4, {H(x0, yt, hw_s_i), V(xr, yt, hhoh_s_i), H(x0, yb, hw_i_s), V(xl, yb, hhoh_i_s)}},
    {188, 4, {H(x0, yb, hw_s_i), V(xr, y0, hhs_2i_1), H(x0, yt, hw_i_s), V(xl, y0, hh_s_2i_1)}},
    {189, 3, {H(x0, ym, hw_s_i), V(xl, y0, hh_i), V(xr, y0, hh_2i_1)}},
    {190, 3, {H(x0, yt, hw_i), H(x0, yb, hw_i), V(xm, y0, hhs_2i_1)}},
    {191, 2, {H(x0, ym, hw_i), V(xm, ym, hhoh_i)}},
    {192, 2, {H(xm, ym, hwow_i), V(xm, y0, hh_i)}},
    {193, 2, {V(xm, y0, hh_i), H(x0, ym, w_2i)}},
    {194, 2, {V(xm, ym, hhoh_i), H(x0, ym, w_2i)}},
    {195, 2, {V(xm, y0, hc_2i), H(xm, ym, hwow_i)}},
    {196, 1, {H(x0, ym, w_2i)}},
    {197, 2, {V(xm, y0, hc_2i), H(x0, ym, w_2i)}},
    {198, 3, {V(xm, y0, hc_2i), H(xm, yt, hwow_i), H(xm, yb, hwow_i)}},
    {199, 3, {V(xl, y0, hc_2i), V(xr, y0, hc_2i), H(xr, ym, hwow_i_s)}},
    {200, 4, {H(xl, yb, hwow_s_i), V(xl, y0, hh_s_i), H(xr, yt, hwow_i_s), V(xr, y0, hh_i_s)}},
    {201, 4, {H(xl, yt, hwow_s_i), V(xl, yt, hhoh_s_i), H(xr, yb, hwow_i_s), V(xr, yb, hhoh_i_s)}},
    {202, 5, {H(x0, yb, w_2i), H(x0, yt, hw_i_s), H(xr, yt, hwow_i_s), V(xl, y0, hh_s_2i_1), V(xr, y0, hh_i_s)}},
    {203, 5, {H(x0, yt, w_2i), H(x0, yb, hw_i_s), H(xr, yb, hwow_i_s), V(xl, yb, hhoh_i_s), V(xr, yb, hhoh_i_s)}},
    {204, 5, {V(xl, y0, hc_2i), V(xr, y0, hh_i_s), V(xr, yb, hhoh_i_s), H(xr, yt, hwow_i_s), H(xr, yb, hwow_i_s)}},
    {205, 2, {H(x0, yt, w_2i), H(x0, yb, w_2i)}},
    {206, 8, {V(xl, y0, hh_s_2i_1), V(xr, y0, hh_s_2i_1), V(xl, yb, hhoh_i_s), V(xr, yb, hhoh_i_s), H(x0, yt, hw_i_s),
              H(x0, yb, hw_i_s), H(xr, yt, hwow_i_s), H(xr, yb, hwow_i_s)}},
    {207, 3, {V(xm, y0, hh_i_s), H(x0, yt, w_2i), H(x0, yb, w_2i)}},
    {208, 3, {V(xl, y0, hh_i), V(xr, y0, hh_i), H(x0, ym, w_2i)}},
    {209, 3, {V(xm, yb, hhoh_i_s), H(x0, yt, w_2i), H(x0, yb, w_2i)}},
    {210, 3, {V(xr, ym, hhoh_i), V(xl, ym, hhoh_i), H(x0, ym, w_2i)}},
    {211, 3, {H(xl, ym, hwow_s_i), V(xl, y0, hh_i), V(xr, y0, hh_i)}},
    {212, 3, {H(xm, yt, hwow_i), H(xm, yb, hwow_i), V(xm, y0, hh_s_i)}},
    {213, 3, {H(xm, yt, hwow_i), H(xm, yb, hwow_i), V(xm, yt, hhoh_s_i)}},
    {214, 3, {H(xl, ym, hwow_s_i), V(xl, ym, hhoh_i), V(xr, ym, hhoh_i)}},
    {215, 3, {V(xl, y0, hc_2i), V(xr, y0, hc_2i), H(x0, ym, w_2i)}},
    {216, 3, {V(xm, y0, hc_2i), H(x0, yt, w_2i), H(x0, yb, w_2i)}},
    {217, 2, {H(x0, ym, hw_i), V(xm, y0, hh_2i_1)}},
    {218, 2, {H(xm, ym, hwow_i), V(xm, ym, hhoh_i)}},
};

// Kept out of the table because one of its strokes slants, and a stroke entry can only run down or
// right.
constexpr unsigned char check_mark = 251;

const shape* shape_of(unsigned char c)
{
    // A linear search is enough for forty entries; the pointer returned refers to constant data
    // and stays valid.
    for (const shape& s : shapes)
        if (s.c == c)
            return &s;
    return nullptr;
}

} // namespace

int gr_is_stroke_char(unsigned char c)
{
    return c == check_mark || shape_of(c) ? 1 : 0;
}

int gr_box_segments(unsigned char c, int x, int y, int w, int h, int s, int i, box_segment out[box_max_segments])
{
    const int hw = w / 2, hh = h / 2, ow = w % 2, oh = h % 2;
    const int mid_x = x + hw, mid_y = y + hh;
    if (c == check_mark) {
        // s and i play no part here. In a cell 8 wide and 16 high at (0, 0) the strokes run (2, 8)
        // to (2, 12), then (2, 12) to (6, 4). Multiplying by 3 before dividing loses less: 3 * 10
        // / 4 is 7, not 6.
        const int left = x + w / 4;
        out[0] = {left, mid_y, left, y + 3 * h / 4};
        out[1] = {left, y + 3 * h / 4, x + 3 * w / 4, y + h / 4};
        return 2;
    }
    const shape* sh = shape_of(c);
    if (!sh)
        return 0;
    auto at_x = [&](ax a) {
        switch (a) {
        case x0: return x + i;
        case xm: return mid_x;
        case xl: return mid_x - s;
        case xr: return mid_x + s;
        }
        return x;
    };
    auto at_y = [&](ay b) {
        switch (b) {
        case y0: return y + i;
        case ym: return mid_y;
        case yt: return mid_y - s;
        case yb: return mid_y + s;
        }
        return y;
    };
    auto measure = [&](const length& n) {
        return n.hc * h + n.w * w + n.hw * hw + n.hh * hh + n.ow * ow + n.oh * oh + n.s * s + n.i * i + n.one;
    };
    for (int k = 0; k < sh->count; ++k) {
        const stroke& st = sh->strokes[k];
        const int a = at_x(st.a), b = at_y(st.b), n = measure(st.n);
        // Only the end coordinate along the stroke's direction changes, so table strokes stay
        // exactly vertical or horizontal.
        out[k] = st.vertical ? box_segment{a, b, a, b + n} : box_segment{a, b, a + n, b};
    }
    return sh->count;
}

} // namespace wolm
