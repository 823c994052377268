// The program's own icons and bitmaps, drawn in code.
#include "win/img_resources.h"

#include <vector>

#include "plat/dc.h"
#include "runtime/str_case.h"
#include "win/keybar_icons.h"

namespace wolm {

namespace {

using plat::colour;
using plat::make_rgb;
using plat::point;
using plat::rect;

// Drawings are made on this colour, which then becomes transparent.
constexpr colour key_colour = make_rgb(255, 0, 255);
constexpr colour black = make_rgb(0, 0, 0);
constexpr colour white = make_rgb(255, 255, 255);
constexpr colour grey = make_rgb(128, 128, 128);
constexpr colour light_grey = make_rgb(192, 192, 192);

std::string upper(std::string s)
{
    for (char& c : s)
        c = str_upper_char(c);
    return s;
}

// The result is upper-cased whether or not an ending was cut, and type_icon and key_icon rely on
// that. "f1.ico" gives "F1", while "f1.ico.x" only becomes "F1.ICO.X".
std::string without_ico(const std::string& name)
{
    const std::string u = upper(name);
    const size_t at = u.rfind(".ICO");
    return at != std::string::npos && at + 4 == u.size() ? u.substr(0, at) : u;
}

void start(plat::pixel_image& image, int w, int h, colour fill)
{
    // The image is emptied first, so nothing of the caller's previous picture or size survives
    // into the drawing.
    image = plat::pixel_image{};
    image.resize(w, h, fill);
}

// Pixels of the key colour become transparent, all others opaque.
void key_out(plat::pixel_image& image)
{
    // The mask drops the top byte before comparing, so only the colour counts. Any pixel of
    // exactly the key colour turns into 0, even inside a drawing; draw_font uses this to make a
    // hole.
    for (auto& p : image.pixels)
        p = (p & 0x00FFFFFFu) == key_colour ? 0u : (0xFF000000u | p);
}

// A drawing in a design box of 29 x 32 pixels, laid into w x h at (dx, dy).
struct canvas {
    // Only a reference is held, so the Dc must outlive the canvas.
    plat::Dc& dc;
    int w, h, dx, dy;
    // Multiplying before dividing keeps the precision of the integer scaling. In the small form (w
    // 20) x(28) is 560 / 29 = 19, and 20 when dx is 1; with w 29 the design value is used
    // unchanged apart from dx.
    int x(int v) const { return dx + v * w / 29; }
    int y(int v) const { return dy + v * h / 32; }
    point p(int a, int b) const { return {x(a), y(b)}; }
    void shape(colour fill, std::initializer_list<point> design)
    {
        std::vector<point> pts;
        for (const point& q : design)
            pts.push_back(p(q.x, q.y));
        // Pen and brush are set for every figure because the Dc keeps the ones of the figure
        // before.
        dc.set_pen(black);
        dc.set_brush(fill);
        dc.polygon(pts);
    }
    void box(colour fill, int l, int t, int r, int b)
    {
        dc.set_pen(black);
        dc.set_brush(fill);
        dc.rectangle(rect{x(l), y(t), x(r), y(b)});
    }
    void disc(colour fill, int l, int t, int r, int b)
    {
        dc.set_pen(black);
        dc.set_brush(fill);
        dc.ellipse(rect{x(l), y(t), x(r), y(b)});
    }
};

// The type images of push buttons: 1 confirm, 2 cancel, 3 help, 4 on, 5 save.
void draw_type(canvas& c, int type, bool pressed)
{
    // A pressed button is darker: 40 is taken from the strongest part of the colour, so green
    // falls from 160 to 120. Yellow loses it in both red and green.
    const int shade = pressed ? 40 : 0;
    const colour green = make_rgb(30, 160 - shade, 50);
    const colour red = make_rgb(210 - shade, 40, 40);
    const colour blue = make_rgb(40, 90, 200 - shade);
    const colour yellow = make_rgb(230 - shade, 190 - shade, 40);
    switch (type) {
    case 1:
        c.shape(green, {{2, 16}, {7, 11}, {11, 16}, {23, 4}, {28, 9}, {11, 26}});
        break;
    case 2:
        c.shape(red, {{3, 8}, {8, 3}, {14, 10}, {20, 3}, {25, 8}, {19, 15}, {25, 23}, {20, 28}, {14, 21}, {8, 28},
                      {3, 23}, {9, 15}});
        break;
    case 3:
        c.disc(blue, 1, 2, 28, 30);
        // Four white bars over the disc form the question mark: top, right side, stem and dot.
        // They have to follow the disc, which would otherwise cover them.
        c.dc.fill_rect(rect{c.x(10), c.y(8), c.x(19), c.y(11)}, white);
        c.dc.fill_rect(rect{c.x(16), c.y(10), c.x(19), c.y(16)}, white);
        c.dc.fill_rect(rect{c.x(13), c.y(15), c.x(17), c.y(19)}, white);
        c.dc.fill_rect(rect{c.x(13), c.y(21), c.x(17), c.y(25)}, white);
        break;
    case 4:
        c.shape(blue, {{2, 11}, {14, 11}, {14, 4}, {27, 16}, {14, 28}, {14, 21}, {2, 21}});
        break;
    // type_icon lets only 1 to 5 through, so this is type 5. The white and yellow boxes lie on top
    // of the blue one and must be drawn after it.
    default:
        c.box(blue, 3, 3, 26, 29);
        c.box(white, 7, 3, 22, 13);
        c.box(yellow, 8, 19, 21, 29);
        break;
    }
}

// A type image name: "WOLM" or "WOLK", "B", "R" or "P", two digits 01..05.
bool type_icon(const std::string& name, plat::pixel_image& out)
{
    // The length is tested first, which makes the single-character tests behind it valid. The name
    // must already be in upper case.
    if (name.size() != 8 || (name.compare(0, 4, "WOLM") != 0 && name.compare(0, 4, "WOLK") != 0) || name[4] != 'B' ||
        (name[5] != 'R' && name[5] != 'P') || name[6] != '0' || name[7] < '1' || name[7] > '5')
        return false;
    const bool small = name[3] == 'K';
    start(out, img_icon_size, img_icon_size, key_colour);
    plat::Dc dc = plat::Dc::for_image(out);
    const bool pressed = name[5] == 'P';
    // "WOLKBP03" gives the small box of 20 x 18, moved one pixel right and down because it is
    // pressed, and type 3. The image itself is 32 x 32 in both forms; the rest stays key-coloured
    // and so becomes transparent.
    canvas c{dc, small ? 20 : 29, small ? 18 : 32, pressed ? 1 : 0, pressed ? 1 : 0};
    draw_type(c, name[7] - '0', pressed);
    key_out(out);
    return true;
}

void draw_file(plat::Dc& dc)
{
    dc.set_pen(black);
    dc.set_brush(white);
    dc.polygon({{7, 3}, {19, 3}, {25, 9}, {25, 29}, {7, 29}});
    // The folded corner is painted over the page outline, so it comes second; the loop then draws
    // text lines at 13, 17, 21 and 25.
    dc.set_brush(light_grey);
    dc.polygon({{19, 3}, {19, 9}, {25, 9}});
    for (int y = 13; y < 27; y += 4) {
        dc.move_to(10, y);
        dc.line_to(22, y);
    }
}

void draw_font(plat::Dc& dc)
{
    dc.set_pen(black);
    dc.set_brush(make_rgb(30, 80, 190));
    dc.polygon({{4, 28}, {13, 4}, {19, 4}, {28, 28}, {23, 28}, {20, 20}, {12, 20}, {9, 28}});
    // The opening of the letter is painted in the key colour, and key_out later turns it
    // transparent. It only works on an image that goes through key_out after the drawing.
    dc.set_brush(key_colour);
    dc.polygon({{14, 16}, {16, 9}, {18, 16}});
}

// The function keys' icons: the key bar's drawings at the top left.
bool key_icon(const std::string& name, plat::pixel_image& out)
{
    static const char* const names[] = {"F1", "F2", "F3", "F4",  "F5",   "F6",    "F7",  "F8",
                                        "F9", "F11", "F12", "F13", "F14", "PRNTR", "LEER", "HILFE"};
    // These two have drawings of their own here; the other names take the key bar's picture. "F10"
    // is in neither group and gives false.
    if (name == "G_FILE" || name == "SCHRIFT") {
        start(out, img_icon_size, img_icon_size, key_colour);
        plat::Dc dc = plat::Dc::for_image(out);
        if (name == "G_FILE")
            draw_file(dc);
        else
            draw_font(dc);
        key_out(out);
        return true;
    }
    for (const char* n : names) {
        if (name != n)
            continue;
        plat::pixel_image small;
        // The key bar's drawing is asked for on the key colour too, so that its surroundings
        // vanish in key_out along with the unused part of the larger image.
        fk_builtin_icon(name + ".ICO", small, key_colour);
        start(out, img_icon_size, img_icon_size, key_colour);
        plat::Dc::for_image(out).blit(0, 0, small.width, small.height, small, 0, 0);
        key_out(out);
        return true;
    }
    return false;
}

// The ticked and not ticked images of check boxes and radio buttons.
bool mark_bitmap(const std::string& name, plat::pixel_image& out)
{
    const bool check = name == "WOLMCR03" || name == "WOLMCP03";
    const bool radio = name == "WOLMRR03" || name == "WOLMRP03";
    if (!check && !radio)
        return false;
    // The sixth character tells the state: "WOLMCP03" has P and is ticked, "WOLMCR03" has R and is
    // not.
    const bool ticked = name[5] == 'P';
    constexpr int side = 13;
    // Marks are not passed through key_out. The light grey fill remains visible in the corners
    // around the radio button's circle.
    start(out, side, side, light_grey);
    plat::Dc dc = plat::Dc::for_image(out);
    dc.set_pen(grey);
    dc.set_brush(white);
    if (check) {
        dc.rectangle(rect{0, 0, side, side});
        if (ticked) {
            dc.set_pen(make_rgb(0, 128, 0));
            dc.set_brush(make_rgb(0, 160, 0));
            dc.polygon({{2, 6}, {4, 4}, {5, 7}, {9, 2}, {11, 4}, {5, 10}});
        }
    } else {
        dc.ellipse(rect{0, 0, side, side});
        if (ticked) {
            dc.set_pen(make_rgb(0, 0, 128));
            dc.set_brush(make_rgb(0, 0, 200));
            // The dot leaves 3 pixels free on each side of the 13, so it spans 3 to 10.
            dc.ellipse(rect{3, 3, side - 3, side - 3});
        }
    }
    return true;
}

} // namespace

bool img_resource_icon(const std::string& name, plat::pixel_image& out)
{
    const std::string n = without_ico(name);
    // type_icon leaves out alone when the name is not its own, so key_icon can be tried next with
    // the same image.
    return type_icon(n, out) || key_icon(n, out);
}

bool img_resource_bitmap(const std::string& name, plat::pixel_image& out)
{
    // No ending is cut here; the name must come without ".BMP", as __img_load_file passes it.
    return mark_bitmap(upper(name), out);
}

} // namespace wolm
