/*
 * Works out where the bar's buttons lie and paints them. fk_update_geometry sets the button size,
 * __fk_button_left and box_of turn a slot number into a client rectangle, and the paint routines
 * fill that rectangle, draw the icon or label and then the edges. Icons are loaded beforehand by
 * fk_load_icon into slot_icons, so painting reads no files. The size must be up to date before a
 * position is asked for, which is why fk_paint_all and fk_paint_separators begin by refreshing it.
 */
#include "win/keybar_paint.h"

#include <algorithm>
#include <string>

#include "plat/dc_sys_colour.h"
#include "plat/icon_file.h"
#include "runtime/config_settings.h"
#include "win/font_classes.h"
#include "win/img_picture.h"
#include "win/pictures/keybar_icons.h"
#include "win/look_colours.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_main_create.h"
#include "win/vscreen_scroll.h"

namespace wolm {

namespace {

using plat::colour;
using plat::make_rgb;
using plat::rect;

constexpr int bar_top = 4;
constexpr int start_size = 25;
constexpr int virtual_screen_size = 48;
constexpr int group_gap = 9;
constexpr int end_gaps = 25;
constexpr int label_limit = 20;
// Must not be less than icon_box, because the grey pass and the stretching read pixels up to
// icon_box - 1.
constexpr int memory_bitmap_size = 64;
constexpr int icon_box = 44;
constexpr colour black = make_rgb(0, 0, 0);

// The loaded picture of each slot's current icon.
plat::pixel_image slot_icons[fk_bar_slots + 1];

plat::Window main_window()
{
    return levels[0].window;
}

// The button face of the current look (the desktop's until the look is made).
colour face()
{
    return look.made ? look.button_face_brush : plat::system_colour(plat::sys_colour::button_face);
}

// A button's client rectangle. right and bottom lie one past the last pixel, so the edge lines use
// right - 1 and bottom - 1.
struct button_box {
    int left, top, right, bottom;
};

// Scrolling moves the box left and up, the menu bar moves it down: with a menu bar of 20 pixels
// and no scrolling the top is 24.
button_box box_of(int slot)
{
    int left = __fk_button_left(slot) - scroll_offset_x;
    int top = fk_menu_bar_offset + bar_top - win_keybar_scroll_y();
    return {left, top, left + fk_button_w, top + fk_button_h};
}

// Draws the points as one connected line. It needs at least one point, since the first is read
// unchecked.
void line(plat::Dc& dc, colour c, std::initializer_list<plat::point> points)
{
    dc.set_pen(c, 1);
    auto it = points.begin();
    dc.move_to(it->x, it->y);
    for (++it; it != points.end(); ++it)
        dc.line_to(it->x, it->y);
}

// The slot's icon drawn into its box: through a 64 x 64 memory bitmap on the
// button face, greyed when asked, the top-left 22 x 22 (built-in icons) or
// 44 x 44 pixels (the icon box of a file icon) stretched into the box.
void icon_bitmap(plat::Dc& dc, int slot, int x, int y, int w, int h, bool grey)
{
    const fk_bar_slot& s = fk_bar[slot];
    if (w <= 0 || h <= 0 || !plat::window_exists(main_window()))
        return;
    plat::pixel_image bitmap;
    // The face colour fills what a smaller icon leaves free, so no edge shows against the button.
    bitmap.resize(memory_bitmap_size, memory_bitmap_size, face());
    plat::Dc memory = plat::Dc::for_image(bitmap);
    const plat::pixel_image& icon = slot_icons[slot];
    memory.blit(0, 0, std::min(icon.width, memory_bitmap_size), std::min(icon.height, memory_bitmap_size), icon,
                0, 0);
    if (grey) {
        const colour base = face();
        for (int py = 0; py < icon_box; ++py) {
            for (int px = 0; px < icon_box; ++px) {
                colour c = bitmap.at(px, py);
                // Pixels in the face colour are background and keep it; greying them would show
                // the icon's box on a tinted face.
                if (c == base)
                    continue;
                // The plain mean of the channels: (200, 30, 30) becomes 260 / 3 = 86 in all three.
                int v = (plat::red_of(c) + plat::green_of(c) + plat::blue_of(c)) / 3;
                memory.set_pixel(px, py, make_rgb(v, v, v));
            }
        }
    }
    // Picks the nearest source pixel without smoothing. For a 25 pixel button w is 21, so a
    // built-in icon's last column is 20 * 22 / 21 = 20 and a file icon's is 20 * 44 / 21 = 41. As
    // bx stays below w, the index stays below source.
    const int source = s.small_icon ? fk_small_icon_size : icon_box;
    for (int by = 0; by < h; ++by)
        for (int bx = 0; bx < w; ++bx)
            dc.set_pixel(x + bx, y + by, bitmap.at(bx * source / w, by * source / h));
}

// The longest prefix of text that fits into width pixels (at least one character).
size_t fitting_prefix(const plat::Dc& dc, const std::string& text, int width)
{
    // Shortens from the end one character at a time. An empty text gives 0; otherwise at least 1
    // is returned even when that character is too wide, so the caller's lines always advance.
    size_t n = text.size();
    while (n > 1 && dc.text_width(std::string_view(text).substr(0, n)) > width)
        --n;
    return n;
}

void centred(plat::Dc& dc, const std::string& text, int left, int top, int right)
{
    int x = left + (right - left - dc.text_width(text)) / 2;
    dc.text_out(x, top, text);
}

// The label of a slot without an icon: one line in the first bar font, two
// in the second or three in the third, whichever fits first.
void draw_label(plat::Dc& dc, int slot, const button_box& b, int p)
{
    // Longer names are cut to 20 characters before measuring. p is 1 for a pressed button and
    // moves the whole label one pixel right and down.
    const std::string text = fk_bar[slot].current.substr(0, label_limit);
    const int width = fk_button_w - 4;
    const int h = fk_button_h;
    dc.set_text_colour(plat::system_colour(plat::sys_colour::window_text));
    dc.set_bk_mode(plat::bk_mode::transparent);
    // The caller's font is kept here and selected again at the end, whichever of the three layouts
    // was used.
    plat::Font previous = dc.select_font(keybar_fonts[0]);
    const int left = b.left + 2 + p, right = b.left + fk_button_w - 2 + p;
    if (dc.text_width(text) <= width) {
        centred(dc, text, left, b.top + 7 + p, right);
    } else {
        dc.select_font(keybar_fonts[1]);
        size_t first = fitting_prefix(dc, text, width);
        std::string rest = text.substr(first);
        if (dc.text_width(rest) <= width) {
            centred(dc, text.substr(0, first), left, b.top + 2 + p, right);
            centred(dc, rest, left, b.top + p + h / 2 + 1, right);
        } else {
            dc.select_font(keybar_fonts[2]);
            // Measured again because the third font has its own widths; the split found with the
            // second font does not apply. What is left after three lines is dropped.
            first = fitting_prefix(dc, text, width);
            rest = text.substr(first);
            size_t second = rest.empty() ? 0 : fitting_prefix(dc, rest, width);
            std::string last = rest.substr(second);
            last = last.substr(0, last.empty() ? 0 : fitting_prefix(dc, last, width));
            // The third line starts at two thirds of the height, one pixel lower when there is
            // room. For h = 25 the test is 16 + 7 < 23, which fails, so the offset is 16; for h =
            // 48 it is 32 + 13 < 46, so the offset is 33.
            int third_y = b.top + p + 2 * (h / 3);
            if (2 * (h / 3) + 2 * h / 7 < h - 2)
                ++third_y;
            centred(dc, text.substr(0, first), left, b.top + 2 + p, right);
            centred(dc, rest.substr(0, second), left, b.top + p + h / 3 + 1, right);
            centred(dc, last, left, third_y, right);
        }
    }
    dc.select_font(previous);
}

// With flat buttons an empty slot is only face colour; with raised buttons it still gets its
// edges.
bool shows_nothing(const fk_bar_slot& s)
{
    return ini_settings.grayicons != 0 && (s.current.empty() || s.current == fk_empty_icon);
}

// Runs paint on the given context, or on one opened for the main window when dc is null. Without a
// valid context paint is not called.
template <typename Paint>
void with_dc(plat::Dc* dc, Paint paint)
{
    if (dc != nullptr) {
        paint(*dc);
        return;
    }
    plat::Dc own = plat::Dc::for_window_whole(main_window());
    if (own.valid())
        paint(own);
}

} // namespace

// Call it before using __fk_button_left or box_of: both depend on fk_button_w, which is set here.
void fk_update_geometry()
{
    keybar_fixed_width = __fk_bar_width();
    if (ini_settings.gr_fontheight != 0) {
        fk_button_w = fk_button_h = virtual_screen_size;
        return;
    }
    fk_button_w = keybar_button_width > 0 ? keybar_button_width : start_size;
    fk_button_h = fk_button_w;  // the icon box is square
}

int __fk_bar_width()
{
    int gap = end_gaps;
    // The same limits stand in __fk_button_left; a changed group boundary must be changed in both,
    // or the bar is no longer centred.
    for (int limit : {4, 8, 12})
        if (fk_bar_slots > limit)
            gap += group_gap;
    return gap;
}

int __fk_button_left(int slot)
{
    const plat::Window main = main_window();
    const int client = plat::window_exists(main) ? plat::client_width(main) : 0;
    // Centres the bar, and stops at 0 when the window is narrower than the bar. With 24 buttons of
    // 25 pixels in a width of 700 the margin is (700 - 52 - 600) / 2 = 24, so slot 1 starts at 26
    // and slot 5, past the first boundary, at 24 + 100 + 2 + 9 = 135.
    const int margin = std::max(0, (client - __fk_bar_width() - fk_bar_slots * fk_button_w) / 2);
    int x = margin + (slot - 1) * fk_button_w + 2;
    for (int limit : {4, 8, 12})
        if (slot > limit)
            x += group_gap;
    return x;
}

// Example: (250, 200, 100) with delta 32 starts as 282, 232, 132. Red keeps 255 and passes 27 on,
// green becomes 259, keeps 255 and passes 4 on, and the result is (255, 255, 136).
colour __fk_shade_colour(colour base, int delta, plat::Dc* dc)
{
    int c[3] = {plat::red_of(base) + delta, plat::green_of(base), plat::blue_of(base)};
    // Each channel gets delta; what does not fit goes on to the next one.
    c[1] += delta;
    c[2] += delta;
    for (int i = 0; i < 3; ++i) {
        int next = (i + 1) % 3;
        if (c[i] > 255) {
            c[next] += c[i] - 255;
            c[i] = 255;
        } else if (c[i] < 0) {
            c[next] += c[i];
            c[i] = 0;
        }
    }
    // Needed because blue passes its remainder to red after red has been handled, which can push
    // red out of range again.
    for (int& v : c)
        v = std::clamp(v, 0, 255);
    colour result = make_rgb(c[0], c[1], c[2]);
    if (delta == 32 && dc != nullptr && dc->valid()) {
        // The pixel at (0, 0) is borrowed for the trial and put back before the result is used, so
        // the trial leaves no mark on the window.
        colour old = dc->get_pixel(0, 0);
        dc->set_pixel(0, 0, result);
        colour shown = dc->get_pixel(0, 0);
        dc->set_pixel(0, 0, old);
        if (shown != result)
            result = base == make_rgb(255, 255, 255) ? make_rgb(192, 192, 192) : make_rgb(255, 255, 255);
    }
    return result;
}

// Clears the slot's old picture and flags first, so an early return or a failed load cannot leave
// the previous icon showing. Built-in names are tried before files, so a file with such a name is
// not looked at.
void fk_load_icon(int slot)
{
    fk_bar_slot& s = fk_bar[slot];
    s.has_icon = false;
    s.small_icon = false;
    slot_icons[slot] = plat::pixel_image{};
    if (s.current.empty() || s.current[0] != '@')
        return;
    const std::string name = s.current.substr(1);
    if (fk_builtin_icon(name, slot_icons[slot], face())) {
        s.has_icon = true;
        s.small_icon = true;
        return;
    }
    // Icons through the picture layer's icon loader (the program's own,
    // else the file), laid on the button's face; other pictures as files.
    std::string upper_name = name;
    // Only this copy is changed, for the test of the ending; the loaders get the name as it was
    // written.
    for (char& c : upper_name)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (upper_name.size() > 4 && upper_name.compare(upper_name.size() - 4, 4, ".ICO") == 0) {
        const picture_ref icon = __img_load_icon(name, 0, nullptr);
        // The icon is tested before it is dereferenced; if loading or converting fails, the slot
        // has no icon and is painted as a label.
        s.has_icon = icon && __img_icon_to_bitmap(*icon, face(), icon->width, icon->height, slot_icons[slot]);
        return;
    }
    s.has_icon = plat::load_picture_file(name, slot_icons[slot], face());
}

// Fills the face, draws icon or label, and for style 0 adds the edges. The style is stored in the
// slot even when no context can be had.
void __fk_paint_button(int slot, plat::Dc* dc, int style)
{
    if (slot < 1 || slot > fk_bar_slots)
        return;
    fk_bar_slot& s = fk_bar[slot];
    s.style = style;
    with_dc(dc, [&](plat::Dc& d) {
        const button_box b = box_of(slot);
        // A flat face reaches one pixel further left and up, which wipes the outer line that a
        // raised button may have left there.
        const int grow = style == 0 ? 0 : 1;
        d.fill_rect(rect{b.left - grow, b.top - grow, b.right, b.bottom}, face());
        if (shows_nothing(s))
            return;
        if (s.has_icon)
            icon_bitmap(d, slot, b.left + 2, b.top + 2, fk_button_w - 4, fk_button_h - 4, style == 2);
        else
            draw_label(d, slot, b, 0);
        if (style != 0)
            return;
        const colour light = __fk_shade_colour(face(), 32, &d);
        const colour dark = __fk_shade_colour(face(), -64, &d);
        line(d, light, {{b.left, b.bottom - 1}, {b.left, b.top}, {b.right - 1, b.top}});
        line(d, black, {{b.right - 1, b.top}, {b.right - 1, b.bottom - 1}, {b.left - 1, b.bottom - 1}});
        line(d, dark, {{b.right - 2, b.top + 1}, {b.right - 2, b.bottom - 2}, {b.left, b.bottom - 2}});
        if (ini_settings.iconrand == 1)
            line(d, black, {{b.left - 1, b.bottom - 1}, {b.left - 1, b.top - 1}, {b.right - 1, b.top - 1}});
    });
}

// Icon and label sit one pixel further right and down than on a raised button, and the dark edges
// move to the left and top, which makes the button look pushed in.
void __fk_paint_pressed(int slot, plat::Dc* dc)
{
    if (slot < 1 || slot > fk_bar_slots)
        return;
    const fk_bar_slot& s = fk_bar[slot];
    with_dc(dc, [&](plat::Dc& d) {
        const button_box b = box_of(slot);
        d.fill_rect(rect{b.left, b.top, b.right, b.bottom}, face());
        if (ini_settings.grayicons != 0 && s.current == fk_empty_icon)
            return;
        if (s.has_icon)
            icon_bitmap(d, slot, b.left + 3, b.top + 3, fk_button_w - 4, fk_button_h - 4, false);
        else
            draw_label(d, slot, b, 1);
        const colour dark = __fk_shade_colour(face(), -64, &d);
        line(d, black, {{b.left, b.bottom - 1}, {b.left, b.top}, {b.right - 1, b.top}});
        line(d, dark, {{b.right - 1, b.top}, {b.right - 1, b.bottom - 1}, {b.left - 1, b.bottom - 1}});
        line(d, dark, {{b.left + 1, b.bottom - 2}, {b.left + 1, b.top + 1}, {b.right - 1, b.top + 1}});
    });
}

// The slot under the mouse is drawn raised whatever the setting; the others take the setting
// itself as their style.
void fk_paint_normal(int slot)
{
    __fk_paint_button(slot, nullptr, slot == fk_hover_slot ? 0 : ini_settings.grayicons);
}

} // namespace wolm

namespace wolm {

void fk_paint_all(plat::Dc& dc, const plat::rect* update)
{
    fk_update_geometry();
    // Rectangles that only touch do not meet, since right and bottom lie outside. Without an
    // update rectangle every slot counts.
    const auto meets = [update](int slot) {
        if (update == nullptr)
            return true;
        const button_box b = box_of(slot);
        // One pixel more at the left and top: the flat face and the outer
        // line of a raised button.
        return b.left - 1 < update->right && update->left < b.right && b.top - 1 < update->bottom &&
               update->top < b.bottom;
    };
    // A flat button's face reaches one pixel into its left neighbour, so the
    // raised and the pressed button are painted last, over their neighbours.
    for (int slot = 1; slot <= fk_bar_slots; ++slot)
        if (fk_bar[slot].press != 1 && slot != fk_hover_slot && meets(slot))
            __fk_paint_button(slot, &dc, ini_settings.grayicons);
    for (int slot = 1; slot <= fk_bar_slots; ++slot) {
        if (!meets(slot))
            continue;
        if (fk_bar[slot].press == 1)
            __fk_paint_pressed(slot, &dc);
        else if (slot == fk_hover_slot)
            __fk_paint_button(slot, &dc, 0);
    }
}

} // namespace wolm

namespace wolm {

void fk_paint_separators(plat::Dc& dc, const plat::rect& strip)
{
    if (ini_settings.grayicons == 0)
        return;
    fk_update_geometry();
    // Needs no context, because only a delta of 32 is tried on the device.
    const colour dark = __fk_shade_colour(face(), -64, nullptr);
    const colour light = __fk_shade_colour(face(), 32, &dc);
    const int top = strip.top + bar_top;
    const int bottom = strip.bottom - bar_top;
    const auto separator = [&](int x) {
        line(dc, dark, {{x, top}, {x, bottom}});
        line(dc, light, {{x + 1, top}, {x + 1, bottom}});
    };
    const int first = box_of(1).left;
    if (first - strip.left > 1)
        separator(first - 5);
    for (int slot = 1; slot < fk_bar_slots; ++slot) {
        const int right = box_of(slot).right;
        const int gap = box_of(slot + 1).left - right;
        if (gap <= 3)
            continue;
        // Between groups the gap is 9, so the dark line lies min(9 / 2 - 1, 3) = 3 pixels right of
        // the button and the light one beside it. Within a group the gap is 0 and the slot is
        // skipped above.
        separator(right + std::min(gap / 2 - 1, 3));
        if (gap > 9)
            separator(right + gap - 5);
    }
}

} // namespace wolm
