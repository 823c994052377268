// Painting the shapes of drawn controls: frames, faces, images and marks.
#include "win/gobj_shape_paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "plat/dc_sys_colour.h"
#include "runtime/config_settings.h"
#include "win/draw_convert.h"
#include "win/field_kind.h"
#include "win/gobj_paint.h"
#include "win/gobj_pen_set.h"
#include "win/gobj_picture.h"
#include "win/gobj_style.h"
#include "win/gobj_text.h"
#include "win/gr_primitives.h"
#include "win/util_grid.h"
#include "win/win_grid.h"

namespace wolm {

namespace {

constexpr plat::colour black = plat::make_rgb(0, 0, 0);
constexpr plat::colour white = plat::make_rgb(255, 255, 255);
constexpr int print_device = 1;  // coordinates go to the context as they are

// Makes the set on first use, and again after __gobj_slot_free has reset it, so painting does not
// depend on an earlier call of __gobj_slot_init.
const gobj_pens& pens()
{
    if (!gobj_pen_set.made)
        __gobj_slot_init();
    return gobj_pen_set;
}

// The size may turn negative: a box 3 wide inset by 2 comes out -1 wide. fill() and hatch() ignore
// such a box.
gobj_box inset(const gobj_box& r, int n) { return {r.x + n, r.y + n, r.w - 2 * n, r.h - 2 * n}; }

void corner(plat::Dc& dc, const gobj_box& r, plat::colour pen, char kind)
{
    __gr_frame_corner(print_device, dc, r.x, r.y, r.w, r.h, pen, kind);
}

void outline(plat::Dc& dc, const gobj_box& r, plat::colour pen)
{
    dc.set_pen(pen, 1);
    __gr_frame_rect(print_device, dc, r.x, r.y, r.w, r.h);
}

void fill(plat::Dc& dc, const gobj_box& r, plat::colour c)
{
    if (r.w > 0 && r.h > 0)
        dc.fill_rect(plat::rect{r.x, r.y, r.x + r.w, r.y + r.h}, c);
}

bool valid_rgb(const int* c)
{
    return c[0] >= 0 && c[0] <= 255 && c[1] >= 0 && c[1] <= 255 && c[2] >= 0 && c[2] <= 255;
}

// A bit mask of the kinds that are highlighted on focus: 1 push buttons, 2 radio buttons, 4 the
// other kinds. A setting outside 1 to 7 counts as 0, no highlight.
int hilite_mode()
{
    const int m = ini_settings.wolm_hilitemode;
    return m >= 1 && m <= 7 ? m : 0;
}

// A point of the ellipse in r at the angle (degrees, counter-clockwise from
// the right).
plat::point on_ellipse(const gobj_box& r, double degrees)
{
    const double t = degrees * 3.14159265358979323846 / 180.0;
    // The radius is taken from w - 1 so that the extremes fall on the first and last pixel: with x
    // 0 and w 11, 0 degrees gives 10 and 180 degrees gives 0. The sine is subtracted because y
    // grows downwards.
    const double cx = r.x + (r.w - 1) / 2.0, cy = r.y + (r.h - 1) / 2.0;
    return {static_cast<int>(std::lround(cx + (r.w - 1) / 2.0 * std::cos(t))),
            static_cast<int>(std::lround(cy - (r.h - 1) / 2.0 * std::sin(t)))};
}

std::vector<plat::point> arc_points(const gobj_box& r, double from, double to)
{
    std::vector<plat::point> pts;
    // Both end angles are included: 45 to 225 gives 25 points. Angles may run past 360, so 225 to
    // 405 is the lower right half. With from above to the list would be empty, and arc() needs a
    // first point.
    for (double d = from; d <= to + 0.01; d += 7.5)
        pts.push_back(on_ellipse(r, d));
    return pts;
}

// Half of the circle in r between the angles, as a chord.
void chord(plat::Dc& dc, const gobj_box& r, double from, double to, plat::colour pen, plat::colour brush)
{
    dc.set_pen(pen, 1);
    dc.set_brush(brush);
    dc.polygon(arc_points(r, from, to));
}

void arc(plat::Dc& dc, const gobj_box& r, double from, double to, plat::colour pen)
{
    const std::vector<plat::point> pts = arc_points(r, from, to);
    dc.set_pen(pen, 1);
    dc.move_to(pts.front().x, pts.front().y);
    for (size_t k = 1; k < pts.size(); ++k)
        dc.line_to(pts[k].x, pts[k].y);
}

void filled_circle(plat::Dc& dc, const gobj_box& r, plat::colour pen, plat::colour brush)
{
    dc.set_pen(pen, 1);
    dc.set_brush(brush);
    dc.ellipse(plat::rect{r.x, r.y, r.x + r.w, r.y + r.h});
}

// The box cut down to multiples of step: its origin moved by half the
// rest (the larger half when the rest is odd).
void grid_of(const gobj_box& box, int step, int& X, int& Y, int& W, int& H)
{
    // A box 15 wide at x 0 with step 6 gives W 12 and X 2. A box smaller than one step gives 0.
    W = box.w / step * step;
    H = box.h / step * step;
    X = box.x + (box.w - W + 1) / 2;
    Y = box.y + (box.h - H + 1) / 2;
}

// Moves each point one pixel towards the mean of the points on both axes; a coordinate equal to
// the mean stays. Drawn over the first outline in the same pen, the result thickens the border of
// the tick inwards.
std::vector<plat::point> shrunk(const std::vector<plat::point>& pts)
{
    long sx = 0, sy = 0;
    for (const plat::point& p : pts) {
        sx += p.x;
        sy += p.y;
    }
    const double cx = static_cast<double>(sx) / pts.size(), cy = static_cast<double>(sy) / pts.size();
    std::vector<plat::point> out;
    for (const plat::point& p : pts)
        out.push_back({p.x + (p.x < cx ? 1 : p.x > cx ? -1 : 0), p.y + (p.y < cy ? 1 : p.y > cy ? -1 : 0)});
    return out;
}

// The blue tick of type 1 on a grid of sixths.
void tick6(plat::Dc& dc, gobj_box box)
{
    // Heights of 6 to 11 end up with H 6 and take the simple six-point tick, as the offsets of the
    // large one need at least 12. A box of 14 is inset to 12 and still gets the large tick; below
    // 6 nothing is drawn.
    if (box.h > 13)
        box = inset(box, 1);
    if (box.h < 6)
        return;
    int X = 0, Y = 0, W = 0, H = 0;
    grid_of(box, 6, X, Y, W, H);
    const int w1 = W / 6;
    const gobj_pens& p = pens();
    if (H == 6) {
        dc.set_pen(p.dark_blue, 1);
        dc.set_brush(p.blue);
        dc.polygon({{X, Y + 3}, {X + w1, Y + 4}, {X + W - 1, Y}, {X + W - 1, Y + 1}, {X + w1, Y + 5}, {X, Y + 4}});
        return;
    }
    const std::vector<plat::point> tick{{X, Y - 1 + H / 2},
                                        {X, Y - 1 + 4 * H / 6},
                                        {X + w1, Y - 1 + 5 * H / 6},
                                        {X + w1 + 2, Y - 1 + 5 * H / 6},
                                        {X + W - 1, Y + 2},
                                        {X + W - 1, Y + 1},
                                        {X + W - 2, Y},
                                        {X + 5 * W / 6 - 1, Y},
                                        {X + w1 + 2, Y + 4 * H / 6 - 3},
                                        {X + w1 + 1, Y + 4 * H / 6 - 3},
                                        {X + 2, Y + H / 2 - 2},
                                        {X + 1, Y + H / 2 - 2}};
    dc.set_pen(p.dark_blue, 1);
    dc.set_brush(p.blue);
    dc.polygon(tick);
    dc.set_null_brush();
    dc.polygon(shrunk(tick));
    // The shadow lies directly under the tick: with H 12 the tick's left edge ends at Y + 7 and
    // the shadow starts at Y + 8; on the right they meet at Y + 2 and Y + 3.
    dc.set_pen(p.shadow, 1);
    dc.set_brush(p.shadow);
    dc.polygon({{X, Y + 4 * H / 6},
                {X, Y + 5 * H / 6 - 1},
                {X + w1, Y + H - 1},
                {X + w1 + 2, Y + H - 1},
                {X + W - 1, Y + H / 6 + 2},
                {X + W - 1, Y + 3},
                {X + w1 + 2, Y + 5 * H / 6},
                {X + w1, Y + 5 * H / 6}});
}

// The filled tick of type 0 check boxes on a grid of thirds.
void tick3(plat::Dc& dc, gobj_box box, plat::colour c)
{
    // A box 11 high is inset to 9, so t is 3: at the bend the tick runs from Y + 5 to Y + 7, three
    // pixels thick.
    if (box.h > 10)
        box = inset(box, 1);
    int X = 0, Y = 0, W = 0, H = 0;
    grid_of(box, 3, X, Y, W, H);
    const int t = H / 3;
    dc.set_pen(c, 1);
    dc.set_brush(c);
    dc.polygon({{X + 1, Y + t},
                {X + W / 3, Y + 2 * t - 1},
                {X + W - 2, Y + 1},
                {X + W - 2, Y + t},
                {X + W / 3, Y + 3 * t - 2},
                {X + 1, Y + 2 * t - 1}});
}

void diamond(plat::Dc& dc, const gr_shape& s, const gobj_box& i)
{
    const gobj_pens& p = pens();
    fill(dc, i, p.light_grey);
    gobj_box d = inset(i, 1);
    // An odd size gives the diamond a true middle pixel, so that its four edges are symmetrical: a
    // width of 10 loses its left column and becomes 9, with the centre 4 pixels from either side.
    if (d.w % 2 == 0) {
        ++d.x;
        --d.w;
    }
    if (d.h % 2 == 0) {
        ++d.y;
        --d.h;
    }
    if (d.w < 3 || d.h < 3)
        return;
    const int cx = d.x + d.w / 2, cy = d.y + d.h / 2, r = d.x + d.w - 1, b = d.y + d.h - 1;
    const bool ticked = s.down != 0;
    // Swapping the two colours turns the raised diamond into a sunken one when the control is
    // ticked.
    const plat::colour light = ticked ? p.grey : white;
    const plat::colour dark = ticked ? white : p.grey;
    // Draws the line twice, the second time moved by dx and dy, here one pixel inwards, which
    // makes the edge two pixels thick.
    auto edge = [&](plat::colour c, int x1, int y1, int x2, int y2, int dx, int dy) {
        dc.set_pen(c, 1);
        for (int k = 0; k < 2; ++k) {
            dc.move_to(x1 + k * dx, y1 + k * dy);
            dc.line_to(x2 + k * dx, y2 + k * dy);
        }
    };
    edge(light, d.x, cy, cx, d.y, 1, 0);   // upper left
    edge(light, d.x, cy, cx, b, 1, 0);     // lower left
    edge(dark, cx, d.y, r, cy, -1, 0);     // upper right
    edge(dark, cx, b, r, cy, -1, 0);       // lower right
    if (!ticked)
        return;
    // The margin is at least 3, plus 2 for the edges. A diamond 13 high keeps a dot from 5 to 7
    // below its top; at 11 top and bottom coincide and the dot is left out, so a small control
    // shows its tick by the swapped edges alone.
    const int m = d.h / 6 > 1 ? d.h / 6 + 1 : 3;
    const plat::point top{cx, d.y + m + 2}, right{r - m - 2, cy}, bottom{cx, b - m - 2}, left{d.x + m + 2, cy};
    if (top.y >= bottom.y || left.x >= right.x)
        return;
    dc.set_pen(black, 1);
    dc.set_brush(black);
    dc.polygon({top, right, bottom, left});
    dc.set_pen(p.light_grey, 1);
    dc.move_to(bottom.x, bottom.y);
    dc.line_to(right.x, right.y);
}

// The look switches of the shape in force while it is painted.
struct look_switches {
    explicit look_switches(const gr_shape& s) { __win_swap_colour_pair(0, s.standard_colour, s.standard_look); }
    ~look_switches() { __win_swap_colour_pair(1, 0, 0); }
};

void hatch(plat::Dc& dc, const gobj_box& m, plat::colour c)
{
    if (m.w <= 0 || m.h <= 0)
        return;
    dc.set_pen(c, 1);
    const int right = m.x + m.w, bottom = m.y + m.h;
    auto diagonal = [&](int x, int y) {
        // Stops at whichever edge comes first: in a box 10 x 6 the line from the left corner runs
        // 6 pixels, the one starting 8 to the right runs 2.
        const int n = std::min(right - x, bottom - y);
        dc.move_to(x, y);
        dc.line_to(x + n, y + n);
    };
    for (int x = m.x; x < right; x += 2)
        diagonal(x, m.y);
    // Starts at 2 because the first loop has already drawn the diagonal from the corner. Together
    // the lines cover every other pixel, so what is beneath shows through half.
    for (int y = m.y + 2; y < bottom; y += 2)
        diagonal(m.x, y);
}

// The image of the state, or -1.
int state_image(const gr_shape& s)
{
    // Slots are 0 up, 1 down, 2 up with focus, 3 down with focus. A missing image falls back to
    // the one without focus, then to slot 0; the down state with focus does not try slot 2, which
    // shows the control up.
    auto has = [&](int k) { return s.images[k] != nullptr; };
    if (!s.focus)
        return s.down && has(1) ? 1 : has(0) ? 0 : -1;
    if (!s.down)
        return has(2) ? 2 : has(0) ? 0 : -1;
    return has(3) ? 3 : has(1) ? 1 : has(0) ? 0 : -1;
}

} // namespace

bool gobj_highlighted(const gr_shape& s)
{
    // A setting of 5, for example, highlights focused buttons and check boxes but leaves radio
    // buttons as they are.
    const int bit = s.kind == field_kind_button ? 1 : s.kind == field_kind_radio ? 2 : 4;
    return s.focus && (hilite_mode() & bit) != 0;
}

plat::colour __gobj_shape_background(const gr_shape& s)
{
    if (gobj_highlighted(s))
        return ini_settings.gr_standard_color ? gobj_level_colour(4) : s.focus_background;
    return s.kind == field_kind_button ? pens().face : s.background;
}

plat::colour __gobj_shape_text_colour(const gr_shape& s)
{
    if (gobj_highlighted(s))
        return ini_settings.gr_standard_color ? gobj_level_colour(3) : s.focus_text;
    // A component outside 0 to 255 marks the kind's colour as not set. Buttons then take the
    // system's text colour; other kinds do so only under gr_standard_color and otherwise keep the
    // colour of the shape itself.
    const bool kind_set = valid_rgb(s.kind_text);
    const plat::colour kind_colour = plat::make_rgb(s.kind_text[0], s.kind_text[1], s.kind_text[2]);
    const plat::colour system_text = plat::system_colour(plat::sys_colour::window_text);
    if (s.kind == field_kind_button)
        return kind_set ? kind_colour : system_text;
    if (ini_settings.gr_standard_color)
        return kind_set ? kind_colour : system_text;
    return s.text_colour;
}

void __gobj_paint_frame(const gr_shape& s, plat::Dc& dc, const gobj_box& outer)
{
    const gobj_pens& p = pens();
    // Buttons use style 0 up and 1 down; the other kinds use 2 up, 3 down and 4 while down and
    // held.
    const int style = s.kind == field_kind_button ? (s.down ? 1 : 0) : (s.down && s.held ? 4 : s.down ? 3 : 2);
    gobj_box r = outer;
    const bool focused = s.focus != 0;
    // The focus ring takes the outermost pixel and pushes the remaining lines in by one.
    if (focused) {
        outline(dc, r, black);
        r = inset(r, 1);
    }
    const gobj_box r2 = inset(r, 1), r3 = inset(r, 2);
    auto raised = [&] {
        corner(dc, r, p.highlight, 'O');
        corner(dc, r, black, 'U');
        corner(dc, r2, p.face, 'O');
        corner(dc, r2, p.shadow, 'U');
    };
    auto sunken = [&] {
        corner(dc, r, black, 'O');
        corner(dc, r, p.highlight, 'U');
        corner(dc, r2, p.shadow, 'O');
        corner(dc, r2, p.face, 'U');
    };
    if (s.three_d) {
        switch (style) {
        case 0: raised(); break;
        case 1:
            if (!focused) {
                sunken();
            } else {
                outline(dc, r, p.shadow);
                outline(dc, r2, p.face);
            }
            break;
        case 2:
            // With focus the black ring has already used one pixel, so a single line of relief
            // follows. That keeps the frame two pixels deep, the inset __gobj_paint_shape leaves
            // for these kinds.
            if (!focused) {
                raised();
            } else {
                corner(dc, r, p.highlight, 'O');
                corner(dc, r, p.shadow, 'U');
            }
            break;
        case 3:
            if (!focused)
                sunken();
            else
                outline(dc, r, p.shadow);
            break;
        case 4:
            // Three lines deep on the 'O' side, with or without the focus ring: a held control's
            // content is moved one pixel right and down, and the extra line covers the strip this
            // leaves.
            corner(dc, r, p.shadow, 'O');
            if (!focused) {
                corner(dc, r, p.highlight, 'U');
                corner(dc, r2, black, 'O');
                corner(dc, r3, p.shadow, 'O');
            } else {
                corner(dc, r2, p.shadow, 'O');
            }
            break;
        default: sunken(); break;
        }
        return;
    }
    outline(dc, r, black);
    // Without focus, a flat button has the black outline and two lines inside it, matching its
    // inset of 3; the other kinds have one line inside, matching 2, and the held style adds its
    // third on the 'O' side.
    switch (style) {
    case 0:
        corner(dc, r2, p.highlight, 'O');
        corner(dc, r2, p.shadow, 'U');
        corner(dc, r3, p.highlight, 'O');
        corner(dc, r3, p.shadow, 'U');
        break;
    case 1:
        outline(dc, r2, p.shadow);
        outline(dc, r3, p.face);
        break;
    case 2:
        corner(dc, r2, p.highlight, 'O');
        corner(dc, r2, p.shadow, 'U');
        break;
    case 3: outline(dc, r2, p.shadow); break;
    default:
        corner(dc, r2, p.shadow, 'O');
        corner(dc, r3, p.shadow, 'O');
        break;
    }
}

gobj_box __gobj_image_rect(const gr_shape& s, const gobj_box& r, int iw, int ih, int a, int b)
{
    int w = 0, h = 0;
    switch (s.image_size_mode) {
    // Sizes in cells are cut to whole pixels: with a column width of 8, an image width of 2.5
    // gives 20.
    case 'G':
        w = static_cast<int>(a * s.image_width);
        h = static_cast<int>(b * s.image_height);
        break;
    case 'O':
        // At its own size; in a button lower than the picture scaled down
        // to the button's height in its own proportions, as the caption
        // takes a lower font there: squeezed to the height alone, it kept
        // its whole width and left the caption too little room to be read.
        w = iw;
        h = ih;
        if (ih > r.h && ih > 0) {
            w = iw * r.h / ih;
            h = r.h;
        }
        break;
    case 'T':
        w = r.w;
        h = r.h;
        break;
    default:
        // Fills the height and keeps the proportions; multiplying before dividing keeps the
        // precision of whole numbers. A 48 x 32 picture in a box 20 high becomes 30 x 20.
        w = ih > 0 ? r.h * iw / ih : 0;
        h = r.h;
        break;
    }
    // The sides are limited separately, so a picture too wide for the box loses its proportions
    // here.
    w = std::min(w, r.w);
    h = std::min(h, r.h);
    int x = r.x;
    if (s.image_align == 'M') {
        x = r.x + (r.w - w) / 2;
    } else if (s.image_align == 'R') {
        x = std::max(r.x, r.x + r.w - w - b * 3 / 20);
    } else {
        // The margin grows with the font, 2 pixels at a font height of 16, and is dropped when the
        // picture would then stick out on the right.
        x = r.x + b * 3 / 20;
        if (x + w > r.x + r.w)
            x = r.x;
    }
    return {x, r.y + (r.h - h) / 2, w, h};
}

namespace {

// A push button's picture beside its caption leaves the caption the room it
// is read in: narrowed (in its proportions) to what the caption does not
// need, or left out where too little of it would be left (a caption cut
// next to a picture did not tell what the button does). True when the
// picture was made smaller.
bool caption_beside_keeps_room(gr_shape& s, plat::Dc& dc, const gobj_box& i, gobj_box& m, int a, int b)
{
    if (s.kind != field_kind_button || s.line_count == 0 || s.image_align == 'M' || m.w <= 0)
        return false;
    const int e = std::max(0, static_cast<int>(a * s.text_offset_x));
    const int clear = std::max(2, a / 2);
    // The room kept for the caption: its least width, 4 pixels, the text offset, and a gap of half
    // a column but at least 2.
    const int caption = __gobj_caption_least_width(s, dc, a, b) + 4 + e + clear;
    int most = 0;
    if (s.image_align == 'R')
        most = m.x + m.w - i.x - caption;
    else
        most = i.x + i.w - m.x - caption;
    // With i from 0 to 100, the picture at 2 and 70 kept for the caption, most is 28: a 32 x 32
    // picture shrinks to 28 x 28 and moves down by 2. With 95 kept, most is 3 and the picture is
    // left out.
    if (m.w <= most)
        return false;
    constexpr int least_picture = 6;  // narrower it is not told apart
    const int w = most >= least_picture ? most : 0;
    const int h = w > 0 ? std::max(1, m.h * w / m.w) : 0;
    // Keeps the right edge where it was, so it has to be worked out before m.w takes the new
    // width.
    if (s.image_align == 'R')
        m.x = m.x + m.w - w;
    m.y += (m.h - h) / 2;
    m.w = w;
    m.h = h;
    return true;
}

} // namespace

gobj_box __gobj_paint_images(int, gr_shape& s, plat::Dc& dc, const gobj_box& i, int a, int b)
{
    // A transparent shape is filled only while it has the focus; otherwise what lies beneath stays
    // visible.
    const bool fill_face = !(s.transparent_background && !s.focus);
    const int k = state_image(s);
    if (k < 0) {
        if (fill_face)
            fill(dc, i, pens().face);
        return {i.x, i.y, 0, 0};
    }
    const gr_picture& image = *s.images[k];
    gobj_box m = __gobj_image_rect(s, i, image.width, image.height, a, b);
    // Own size is used only when the whole picture fits; otherwise it is stretched into the
    // reduced rectangle.
    bool natural = s.image_size_mode == 'O' && i.w >= image.width && i.h >= image.height;
    if (fill_face)
        fill(dc, i, s.framed ? __gobj_shape_background(s) : s.background);
    if (caption_beside_keeps_room(s, dc, i, m, a, b))
        natural = false;
    // The rectangle already has the scroll offset taken off by __gobj_paint_shape. Level -1 keeps
    // __gobj_paint_picture from shifting it again, as it would on level 0.
    if (m.w > 0)
        __gobj_paint_picture(-1, image, dc, natural, m.x, m.y, m.w, m.h);
    return m;
}

// Returns 0 for buttons and for types other than 1 and 2, which tells __gobj_paint_shape to paint
// the images instead.
int __gobj_paint_mark(gr_shape& s, plat::Dc& dc, const gobj_box& i)
{
    if (s.kind == field_kind_button || (s.type != 1 && s.type != 2))
        return 0;
    if (s.type == 1) {
        fill(dc, i, pens().face);
        if (s.down)
            tick6(dc, i);
    } else {
        diamond(dc, s, i);
    }
    return 1;
}

void __gobj_paint_standard_mark(gr_shape& s, plat::Dc& dc, const gobj_box& r)
{
    const gobj_pens& p = pens();
    const bool high = gobj_highlighted(s);
    plat::colour fill_colour = 0, mark = 0;
    if (s.three_d) {
        fill_colour = high ? __gobj_shape_background(s) : (s.focus || s.disabled) ? p.face : p.window;
        mark = high ? __gobj_shape_text_colour(s) : black;
    } else {
        fill_colour = high ? __gobj_shape_background(s) : s.background;
        mark = high ? __gobj_shape_text_colour(s) : s.text_colour;
    }
    // Comes after the highlight choice, so a disabled control shows a grey mark even when
    // highlighted.
    if (s.disabled)
        mark = p.shadow;
    const bool ticked = s.down != 0;
    if (s.kind == field_kind_radio && s.three_d) {
        // Two half discs, dark at the upper left and light at the lower right, are then covered by
        // the inner circle, which leaves a thin sunken ring. The order therefore matters.
        chord(dc, r, 45, 225, black, p.shadow);
        chord(dc, r, 225, 405, p.highlight, p.highlight);
        const gobj_box inner = inset(r, 1);
        filled_circle(dc, {inner.x, inner.y, inner.h, inner.h}, p.shadow, fill_colour);
        arc(dc, inner, 225, 405, p.face);
        if (ticked) {
            // With r 13 high the inner circle is 11, the inset 2 and the dot 7 across.
            const gobj_box dot = inset(inner, inner.h / 4);
            filled_circle(dc, dot, mark, mark);
        }
    } else if (s.kind == field_kind_radio) {
        const gobj_box circle{r.x, r.y, r.h, r.h};
        filled_circle(dc, circle, mark, fill_colour);
        if (s.focus) {
            dc.set_null_brush();
            const gobj_box second = inset(circle, 1);
            dc.ellipse(plat::rect{second.x, second.y, second.x + second.w, second.y + second.h});
        }
        // The gap around the dot is at least 3 pixels, which leaves room for the second focus
        // ring: 3 at a height of 13, 5 at 24.
        if (ticked)
            filled_circle(dc, inset(circle, std::max(3, circle.h / 6 + 1)), mark, mark);
    } else if (s.three_d) {
        // Frame style 5: sunken, not focused.
        const gobj_box& f = r;
        corner(dc, f, black, 'O');
        corner(dc, f, p.highlight, 'U');
        corner(dc, inset(f, 1), p.shadow, 'O');
        corner(dc, inset(f, 1), p.face, 'U');
        fill(dc, inset(r, 2), fill_colour);
        if (ticked)
            tick3(dc, inset(r, 2), mark);
    } else {
        outline(dc, r, mark);
        gobj_box inside = inset(r, 1);
        if (s.focus) {
            outline(dc, inside, mark);
            inside = inset(inside, 1);
        }
        fill(dc, inside, fill_colour);
        // The flat check box is marked with a cross of two diagonals, where the 3D one gets a
        // filled tick.
        if (ticked) {
            dc.set_pen(mark, 1);
            dc.move_to(r.x + 1, r.y + 1);
            dc.line_to(r.x + r.w - 1, r.y + r.h - 1);
            dc.move_to(r.x + 1, r.y + r.h - 2);
            dc.line_to(r.x + r.w - 1, r.y);
        }
    }
}

void __gobj_paint_shape(int level, gr_shape& s, plat::Dc& dc, int x, int y, int width, int height, int a, int b,
                        plat::Window window)
{
    // Must be a named local: its destructor ends the switches when the function returns, while an
    // unnamed temporary would end them before anything is painted.
    const look_switches switches(s);
    int dx = 0, dy = 0;
    if (level == 0 && !no_scroll_offset) {
        dx = scroll_offset_x;
        dy = scroll_offset_y;
    }
    const gobj_box r{x - dx, y - dy, width, height};
    gobj_box i = r;
    // The insets equal the depth of the lines __gobj_paint_frame draws for each case without
    // focus. A focused 3D button's frame is one pixel deeper and covers the edge of the face.
    if (s.kind == field_kind_button)
        i = s.framed ? inset(r, s.three_d ? 2 : 3) : r;
    else if (s.framed)
        i = inset(r, 2);
    if (s.held) {
        ++i.x;
        ++i.y;
    }
    if (s.kind == field_kind_button && s.type >= 1 && s.type <= 5) {
        // Measured inside the frame: a framed 3D button 36 high leaves 32 and takes 'G', one 35
        // high leaves 31 and takes 'K'. The old icons go back through __img_release first, so that
        // their uses in the cache are dropped.
        const char size_class = i.h >= 32 ? 'G' : 'K';
        if (size_class != s.icon_class) {
            for (auto& image : s.images)
                __img_release(image);
            __gobj_shape_load_type_icons(s, size_class);
        }
    }
    // Stays an empty box for a button of type 0, which has no picture for the caption to make room
    // for.
    gobj_box m{r.x, r.y, 0, 0};
    if (s.type != 0) {
        m = i;
        if (!__gobj_paint_mark(s, dc, i))
            m = __gobj_paint_images(level, s, dc, i, a, b);
        // Overlays the picture or mark with background-coloured diagonals to grey it; an empty box
        // is left alone. Type 0 marks do not come here and use the shadow colour instead.
        if (s.disabled)
            hatch(dc, m, s.framed ? __gobj_shape_background(s) : s.background);
    } else if (s.kind == field_kind_button) {
        if (!(s.transparent_background && !s.focus))
            fill(dc, i, __gobj_shape_background(s));
    } else {
        __gobj_paint_standard_mark(s, dc, r);
        m = r;
    }
    // Undoes the shift before the text is drawn: the text routine gets the unmoved inner box,
    // while m still holds the moved place of the picture.
    if (s.held) {
        --i.x;
        --i.y;
    }
    __gobj_draw_text(level, s, dc, r, i, m, a, b, window, dx, dy);
    // Painted after face, picture and text, so the frame covers anything that reaches its edge.
    // Type 0 check boxes and radio buttons are left out because their mark has drawn its own
    // border.
    if (s.type != 0 || s.kind == field_kind_button) {
        if (s.framed) {
            __gobj_paint_frame(s, dc, r);
        } else if (s.focus) {
            // An unframed shape shows focus by image 2 or 3; when the one for its state is
            // missing, a black outline stands in.
            const bool missing = s.down ? !s.images[3] : !s.images[2];
            if (missing)
                outline(dc, r, black);
        }
    }
    s.repaint = 0;
}

} // namespace wolm
