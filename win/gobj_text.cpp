// Captions and focus marks of drawn controls.
#include "win/gobj_text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include <string_view>

#include "plat/backing.h"
#include "runtime/config_settings.h"
#include "win/field_kind.h"
#include "win/font_classes.h"
#include "win/gobj_paint.h"
#include "win/gobj_pen_set.h"
#include "win/grid_paint_text.h"

namespace wolm {

caption_line_fn caption_line_seen = nullptr;

namespace {

constexpr plat::colour black = plat::make_rgb(0, 0, 0);

std::string_view line_text(const gr_shape& s, int k)
{
    const shape_line& l = s.lines[k];
    return std::string_view(s.shown).substr(l.start, l.length);
}

const gobj_pens& pens()
{
    if (!gobj_pen_set.made)
        __gobj_slot_init();
    return gobj_pen_set;
}

// The font the caption is drawn in, made again when the cell size or the
// factor changed since it was made.
void ensure_font(gr_shape& s, int a, int b)
{
    if (s.font != plat::no_font && s.font_made_height == b && s.font_made_width == a &&
        s.font_made_factor == s.font_factor)
        return;
    if (s.font != plat::no_font && !s.font_borrowed)
        plat::font_delete(s.font);
    s.font = plat::no_font;
    s.font_borrowed = false;
    if (s.font_factor != 1.0) {
        // A factor that would set the caption lower than it is read takes
        // the lowest line still read (the cell's own height at most): in
        // small cells a factor of 0.55 gave lines of 9 pixels.
        const int height = std::max(static_cast<int>(b * s.font_factor), std::min(b, readable_caption_line));
        s.font = __gobj_make_font(height, 0, s.font_face);
    } else {
        s.font = win_class_font(ini_settings.gr_fieldfont);
        s.font_borrowed = true;
    }
    s.font_made_height = b;
    s.font_made_width = a;
    s.font_made_factor = s.font_factor;
}

// The hotkey's line under its character, as the line is drawn from x no
// wider than room (narrowed alike).
void underline(plat::Dc& dc, const std::string_view text, int hotkey, int x, int top, int room, const plat::rect* clip,
               plat::colour c)
{
    if (hotkey < 0 || static_cast<size_t>(hotkey) >= text.size())
        return;
    const int natural = std::max(dc.text_width(text), 1);
    const double scale = std::min(1.0, static_cast<double>(dc.text_width_within(text, room)) / natural);
    const int x0 = x + static_cast<int>(dc.text_width(text.substr(0, static_cast<size_t>(hotkey))) * scale);
    const int x1 = x + static_cast<int>(dc.text_width(text.substr(0, static_cast<size_t>(hotkey) + 1)) * scale);
    const int y = top + dc.metrics().ascent + 1;
    int from = x0, to = x1;
    if (clip) {
        if (y < clip->top || y >= clip->bottom)
            return;
        from = std::max(from, clip->left);
        to = std::min(to, clip->right);
        if (from >= to)
            return;
    }
    dc.set_pen(c, 1);
    dc.move_to(from, y);
    dc.line_to(to, y);
}

// A dotted rectangle, every second pixel.
void dotted_rect(plat::Dc& dc, int x, int y, int w, int h)
{
    for (int k = 0; k < w; k += 2) {
        dc.set_pixel(x + k, y, black);
        dc.set_pixel(x + k, y + h - 1, black);
    }
    for (int k = 0; k < h; k += 2) {
        dc.set_pixel(x, y + k, black);
        dc.set_pixel(x + w - 1, y + k, black);
    }
}

// A rectangle with small rounded corners: outline in pen, inside filled.
void round_rect(plat::Dc& dc, const gobj_box& r, plat::colour pen, plat::colour fill)
{
    if (r.w < 4 || r.h < 4)
        return;
    const int right = r.x + r.w - 1, bottom = r.y + r.h - 1;
    dc.set_pen(pen, 1);
    dc.set_brush(fill);
    dc.polygon({{r.x + 2, r.y}, {right - 2, r.y}, {right, r.y + 2}, {right, bottom - 2}, {right - 2, bottom},
                {r.x + 2, bottom}, {r.x, bottom - 2}, {r.x, r.y + 2}});
}

void focus_mark(gr_shape& s, plat::Dc& dc, plat::Window window, int dx, int dy)
{
    gobj_box r = __gobj_label_rect(s);
    r.x -= dx;
    r.y -= dy;
    if (s.focus) {
        round_rect(dc, r, s.highlight, __gobj_shape_background(s));
        return;
    }
    if (painting_controls || window == plat::no_window)
        return;
    plat::invalidate_rect(window, plat::rect{r.x - 1, r.y - 1, r.x + r.w + 1, r.y + r.h + 1});
}

// One line of a button's caption as drawn.
struct caption_line {
    std::string text;
    int hotkey = -1;
    bool cut = false;  // its end left off: even the lowest font was too wide
};

// A one-line caption cut into two at the blank, hyphen or slash nearest to
// its middle (a blank is dropped, the others end the first line); none when
// it has no such place.
std::vector<caption_line> two_lines(const plat::Dc& dc, const std::string& text, int hotkey)
{
    const int whole = dc.text_width(text);
    std::size_t best = std::string::npos;
    int best_width = 0;
    for (std::size_t k = 1; k + 1 < text.size(); ++k) {
        if (text[k] != ' ' && text[k] != '-' && text[k] != '/')
            continue;
        const std::size_t end = text[k] == ' ' ? k : k + 1;
        const int first = dc.text_width(std::string_view(text).substr(0, end));
        const int widest = std::max(first, whole - dc.text_width(std::string_view(text).substr(0, k + 1)));
        if (best == std::string::npos || widest < best_width) {
            best = k;
            best_width = widest;
        }
    }
    if (best == std::string::npos)
        return {};
    std::vector<caption_line> lines(2);
    const std::size_t second_from = best + 1;
    lines[0].text = text.substr(0, text[best] == ' ' ? best : best + 1);
    lines[1].text = text.substr(second_from);
    if (hotkey >= 0 && hotkey < static_cast<int>(lines[0].text.size()))
        lines[0].hotkey = hotkey;
    else if (hotkey >= static_cast<int>(second_from))
        lines[1].hotkey = hotkey - static_cast<int>(second_from);
    return lines;
}

// A font of the caption's face for lines of the given height, made once.
plat::Font line_font(const std::string& face, int height)
{
    static std::map<std::pair<std::string, int>, plat::Font> made;
    plat::Font& f = made[{face, height}];
    if (f == plat::no_font)
        f = __gobj_make_font(height, 0, face);
    return f;
}

// Glyphs are narrowed to no less than this part of their width; a caption
// that needs more takes a lower font.
constexpr double narrowest = 0.6;


// How a button's caption is drawn within w x h pixels: its own lines in the
// caption's font, narrowed where they are wider. A one-line caption that
// would have to be narrowed further than three quarters is drawn in two
// lines, cut at a blank or hyphen, when they show it larger; else in a
// lower font when even the narrowest glyphs do not fit, and cut at its end
// where even the lowest font is too wide. The font to draw the lines in is
// selected into dc.
std::vector<caption_line> caption_layout(const gr_shape& s, plat::Dc& dc, int w, int h)
{
    std::vector<caption_line> own;
    for (int k = 0; k < s.line_count; ++k)
        own.push_back({std::string(line_text(s, k)), s.lines[k].hotkey});
    if (s.line_count != 1 || w <= 0)
        return own;
    const int natural = dc.text_width(own[0].text);
    const int line_h = dc.metrics().height;
    const double one_line = natural > w ? static_cast<double>(w) / natural : 1.0;
    if (one_line >= 0.75)
        return own;
    const std::string face = s.font_face.empty() ? plat::font_request_of(dc.font()).face : s.font_face;
    // Shown in one line: as high as the narrowest glyphs allow.
    const double one_size = std::min(1.0, one_line / narrowest);
    const int smaller = std::min(line_h, h / 2);
    if (smaller * 9 >= line_h * 5 && smaller >= 8) {
        const plat::Font font = line_font(face, smaller);
        const plat::Font kept = dc.select_font(font);
        std::vector<caption_line> lines = font != plat::no_font ? two_lines(dc, own[0].text, own[0].hotkey)
                                                                : std::vector<caption_line>{};
        if (!lines.empty()) {
            const int widest = std::max(dc.text_width(lines[0].text), dc.text_width(lines[1].text));
            const double narrowed = widest > w ? static_cast<double>(w) / widest : 1.0;
            const double two_size = static_cast<double>(dc.metrics().height) / line_h * std::min(1.0, narrowed / narrowest);
            if (narrowed >= narrowest && two_size > one_size)
                return lines;
        }
        dc.select_font(kept);
    }
    if (one_size < 1.0) {
        // Lower, but not below a height still read: what does not fit then
        // is cut at its end, so that what is shown can be read.
        const int height = std::max(static_cast<int>(line_h * one_size), std::min(line_h, readable_caption_line));
        const plat::Font font = line_font(face, std::max(height, 1));
        if (font != plat::no_font)
            dc.select_font(font);
        std::string& text = own[0].text;
        while (text.size() > 1 && dc.text_width(text) * narrowest > w) {
            text.pop_back();
            own[0].cut = true;
        }
        if (own[0].hotkey >= static_cast<int>(text.size()))
            own[0].hotkey = -1;
    }
    return own;
}

void push_button_text(gr_shape& s, plat::Dc& dc, const gobj_box& r, const gobj_box& i, const gobj_box& m, int a,
                      int b, int block_h)
{
    gobj_box t = i;
    const int e = static_cast<int>(a * s.text_offset_x);
    bool beside = false;
    if (s.image_align != 'M') {
        // The caption keeps clear of the picture by half a cell: a caption
        // narrowed to its room would otherwise touch the picture's edge.
        const int clear = std::max(2, a / 2);
        if (s.image_align == 'R') {
            t.x = i.x + (e > 0 ? e : 0);
            t.w = m.x - i.x - e - clear;
        } else {
            t.x = m.x + m.w + e + clear;
            t.w = i.x + i.w - (m.x + m.w) - e - clear;
        }
        beside = true;
        if (m.w == 0 || t.w < 10) {
            t = i;
            beside = false;
        }
    }
    // Lines too high for the button take a lower font; lines too wide are
    // narrowed (or the caption put in two lines) as they are drawn.
    // The pixel kept clear above and below gives way before a line would
    // go lower than it is read (a button in a window's last row is a pixel
    // lower than the others).
    const int line_room = std::max(i.h - 2, std::min(i.h, readable_caption_line));
    if (block_h > line_room) {
        int natural_w = 0, natural_h = 0;
        __gobj_text_extent(s, dc, natural_w, natural_h);
        __gobj_fit_font(s, dc, std::max(natural_w, 1), line_room, natural_w, block_h);
    }
    const int room = std::max(t.w - 4, 1);
    const std::vector<caption_line> lines = caption_layout(s, dc, room, line_room);
    const int line_h = dc.metrics().height;
    block_h = line_h * static_cast<int>(lines.size());
    int top = 0;
    if (s.text_offset_y != 0) {
        top = r.y + static_cast<int>(b * s.text_offset_y);
        top = std::max(i.y, std::min(top, i.y + i.h - 1));
        t.y = top;
    } else {
        top = block_h > i.h ? i.y : i.y + (i.h - block_h) / 2;
    }
    const int shift = s.down ? 1 : 0;
    top += shift;
    const gobj_pens& p = pens();
    const plat::colour text = __gobj_shape_text_colour(s);
    int leftmost = t.x + t.w, widest = 0;
    int y = top;
    for (const caption_line& line : lines) {
        const int width = dc.text_width_within(line.text, room);
        int x = 0;
        gobj_box clip = t;
        if (s.text_offset_x == 0) {
            x = t.x + (t.w - width) / 2 - 1;
        } else if (beside) {
            x = t.x;
        } else {
            x = std::max(i.x, std::min(r.x + e, i.x + i.w));
            clip = {x, i.y, i.x + i.w - x, i.h};
        }
        x += shift;
        const plat::rect c{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
        const int fits = std::max(c.right - x, 1);
        if (s.disabled) {
            dc.set_text_colour(p.highlight);
            dc.text_out_within_clipped(x + 1, y + 1, fits, c, line.text);
            dc.set_text_colour(p.shadow);
            dc.text_out_within_clipped(x, y, fits, c, line.text);
        } else {
            dc.set_text_colour(text);
            dc.text_out_within_clipped(x, y, fits, c, line.text);
            underline(dc, line.text, line.hotkey, x, y, fits, &c, text);
        }
        if (text_piece_seen)
            text_piece_seen(plat::rect{x, y, x + std::min(width, fits), y + line_h}, false);
        if (caption_line_seen)
            caption_line_seen(line_h, !line.cut && width <= fits);
        leftmost = std::min(leftmost, x);
        widest = std::max(widest, std::min(width, clip.w));
        y += line_h;
    }
    if ((s.focus || s.down) && !lines.empty())
        dotted_rect(dc, leftmost - 2, top, widest + 4, std::min(block_h, i.h));
}

// The caption beside a check box or radio button, in the cells its
// characters take (narrowed where it is wider).
void box_caption(gr_shape& s, plat::Dc& dc, const gobj_box& r, const gobj_box& i, int a, int b, plat::Window window,
                 int dx, int dy)
{
    const shape_line& l = s.lines[0];
    const std::string_view line = line_text(s, 0);
    const double g = s.text_offset_x, h = s.text_offset_y;
    int x = 0;
    if (g == 0)
        x = i.x + i.w + a;
    else if (g >= 100)
        x = r.x + r.w + static_cast<int>((g - 100) * a);
    else if (g > -100)
        x = r.x + 2 + static_cast<int>(g * a);
    int room = std::max(static_cast<int>(line.size()) * a, 1);
    if (s.caption_cells > 0 && g > -100)
        room = std::max(std::min(room, r.x + static_cast<int>(s.caption_cells * a) - x - 2), 1);
    const int width = dc.text_width_within(line, room);
    if (g <= -100)
        x = r.x - width - static_cast<int>(-(g + 100) * a);
    int y = 0;
    if (h == 0)
        y = i.y + (i.h - l.height) / 2;
    else if (h >= 100)
        y = r.y - l.height - static_cast<int>((h - 100) * b);
    else if (h > -100)
        y = r.y + static_cast<int>(h * b);
    else
        y = r.y + r.h + static_cast<int>(-(h + 100) * b);
    s.label_rect[0] = x + dx;
    s.label_rect[1] = y + dy;
    s.label_rect[2] = width;
    s.label_rect[3] = l.height;
    focus_mark(s, dc, window, dx, dy);
    if (s.disabled) {
        const plat::colour c = __gobj_shape_background(s);
        auto darker = [](int v) { return v - static_cast<int>(0.35 * v); };
        dc.set_text_colour(plat::make_rgb(__gobj_lighten(plat::red_of(c), 0.25), __gobj_lighten(plat::green_of(c), 0.25),
                                          __gobj_lighten(plat::blue_of(c), 0.25)));
        dc.text_out_within(x + 1, y + 1, room, line);
        dc.set_text_colour(plat::make_rgb(darker(plat::red_of(c)), darker(plat::green_of(c)), darker(plat::blue_of(c))));
        dc.text_out_within(x, y, room, line);
    } else {
        const plat::colour text = __gobj_shape_text_colour(s);
        dc.set_text_colour(text);
        dc.text_out_within(x, y, room, line);
        underline(dc, line, l.hotkey, x, y, room, nullptr, text);
    }
}

} // namespace

plat::Font __gobj_make_font(int height, int width, const std::string& face)
{
    plat::font_request r;
    r.face = face.empty() ? "Arial" : face;
    r.height = std::max(1, height);
    r.width = width;
    r.weight = (ini_settings.gr_textfont & 2) ? 700 : 400;
    r.italic = (ini_settings.gr_textfont & 4) != 0;
    return plat::font_create(r);
}

void __gobj_text_extent(gr_shape& s, plat::Dc& dc, int& width, int& height)
{
    width = height = 0;
    const int line_height = dc.metrics().height;
    for (int k = 0; k < s.line_count; ++k) {
        shape_line& l = s.lines[k];
        l.width = dc.text_width(line_text(s, k));
        l.height = line_height;
        width = std::max(width, l.width);
        height += l.height;
    }
}

void __gobj_fit_font(gr_shape& s, plat::Dc& dc, int width, int height, int& out_width, int& out_height)
{
    __gobj_text_extent(s, dc, out_width, out_height);
    const plat::font_metrics fm = dc.metrics();
    const std::string face = s.font_face.empty() ? plat::font_request_of(dc.font()).face : s.font_face;
    int w = out_width > 0 ? std::max(1, fm.ave_char_width * std::max(width, 1) / out_width) : 1;
    int h = std::max(1, fm.height);
    plat::Font font = plat::no_font;
    for (;;) {
        if (font != plat::no_font) {
            dc.select_font(plat::no_font);
            plat::font_delete(font);
        }
        font = __gobj_make_font(h, w, face);
        if (font == plat::no_font)
            break;
        dc.select_font(font);
        __gobj_text_extent(s, dc, out_width, out_height);
        const bool wide = out_width > width && w > 1;
        const bool high = out_height > height && h > 1;
        if (!wide && !high)
            break;
        if (wide)
            --w;
        if (high)
            --h;
    }
    if (font == plat::no_font)
        return;
    if (s.font != plat::no_font && !s.font_borrowed)
        plat::font_delete(s.font);
    s.font = font;
    s.font_borrowed = false;
}

gobj_box __gobj_label_rect(const gr_shape& s)
{
    gobj_box r{s.label_rect[0] - 2, s.label_rect[1], s.label_rect[2] + 4, s.label_rect[3]};
    if (!s.focus) {
        --r.x;
        --r.y;
        r.w += 2;
        r.h += 2;
    }
    return r;
}

int __gobj_lighten(int component, double factor)
{
    return std::min(255, static_cast<int>(component + component * factor));
}

void __gobj_draw_text(int, gr_shape& s, plat::Dc& dc, const gobj_box& r, const gobj_box& i, const gobj_box& m, int a,
                      int b, plat::Window window, int dx, int dy)
{
    if (s.line_count == 0)
        return;
    ensure_font(s, a, b);
    const plat::Font previous = dc.select_font(s.font);
    const plat::colour previous_text = dc.text_colour();
    const plat::bk_mode previous_mode = dc.set_bk_mode(plat::bk_mode::transparent);
    int block_w = 0, block_h = 0;
    __gobj_text_extent(s, dc, block_w, block_h);
    if (s.kind == field_kind_button)
        push_button_text(s, dc, r, i, m, a, b, block_h);
    else
        box_caption(s, dc, r, i, a, b, window, dx, dy);
    dc.select_font(previous);
    dc.set_text_colour(previous_text);
    dc.set_bk_mode(previous_mode);
}

namespace {

std::vector<plat::rect> caption_pieces;
void note_caption_piece(const plat::rect& r, bool fill)
{
    if (!fill)
        caption_pieces.push_back(r);
}

// Every line of the caption was drawn at its own width in the caption's
// font: not narrowed, cut, lowered or put in two lines.
bool caption_drawn_whole(const gr_shape& s)
{
    if (static_cast<int>(caption_pieces.size()) != s.line_count)
        return false;
    for (int k = 0; k < s.line_count; ++k)
        if (caption_pieces[static_cast<size_t>(k)].width() < plat::font_text_width(s.font, line_text(s, k)))
            return false;
    return true;
}

} // namespace

int __gobj_caption_least_width(gr_shape& s, plat::Dc& dc, int a, int b)
{
    if (s.kind != field_kind_button || s.line_count == 0)
        return 0;
    ensure_font(s, a, b);
    const plat::Font kept = dc.select_font(s.font);
    const std::string face = s.font_face.empty() ? plat::font_request_of(dc.font()).face : s.font_face;
    const plat::Font low = line_font(face, std::max(1, std::min(dc.metrics().height, readable_caption_line)));
    if (low != plat::no_font)
        dc.select_font(low);
    int widest = 0;
    for (int k = 0; k < s.line_count; ++k)
        widest = std::max(widest, dc.text_width(line_text(s, k)));
    dc.select_font(kept);
    return static_cast<int>(std::ceil(widest * narrowest));
}

int __gobj_whole_caption_width(gr_shape& s, int width, int most, int a, int b)
{
    if (s.kind != field_kind_button || s.line_count == 0)
        return width;
    const int height = static_cast<int>((b + 1) * s.height);
    plat::pixel_image scratch;
    scratch.resize(std::max(most, width) + 1, std::max(height, 1) + 1);
    const text_piece_fn kept = text_piece_seen;
    for (; width < most; width += std::max(a, 1)) {
        caption_pieces.clear();
        text_piece_seen = &note_caption_piece;
        plat::Dc dc = plat::Dc::for_image(scratch);
        __gobj_paint_shape(1, s, dc, 0, 0, width, height, a, b, plat::no_window);
        text_piece_seen = kept;
        if (caption_drawn_whole(s))
            return width;
    }
    return most;
}

} // namespace wolm
