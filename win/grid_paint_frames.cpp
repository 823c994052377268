/*
 * Paints a rectangle in up to three layers: a fill, the edge lines of the style, and a plain
 * outline. The rectangle is first trimmed for field boxes, insets and the window's width, and all
 * layers work from the trimmed values, so the order of those adjustments matters. Colours come
 * from text_paint, the look or the palette, depending on whether the standard colour setting is 1.
 * The return value is 0 in every case.
 */
#include "win/grid_paint_frames.h"

#include <algorithm>

#include "plat/dc_sys_colour.h"
#include "runtime/con_colour.h"
#include "runtime/config_settings.h"
#include "win/draw_convert.h"
#include "win/look_colours.h"
#include "win/look_palette.h"
#include "win/paint_text_state.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/vscreen_scroll.h"

namespace wolm {
namespace {

constexpr plat::colour white = plat::make_rgb(255, 255, 255);
constexpr plat::colour black = plat::make_rgb(0, 0, 0);
constexpr plat::colour grey = plat::make_rgb(128, 128, 128);
constexpr plat::colour light_grey = plat::make_rgb(192, 192, 192);

struct liner {
    plat::Dc& dc;
    int level;
    int gap_left, gap_right;
    void line(plat::colour pen, int x1, int y1, int x2, int y2)
    {
        dc.set_pen(pen);
        __win_moveto(level, dc, x1, y1);
        __win_lineto(level, dc, x2, y2);
    }
    // A top edge from x1 to x2, leaving the title gap open.
    void top(plat::colour pen, int y, int x1, int x2)
    {
        // With x1 = 0, x2 = 100 and a gap of 20 to 60 this draws 0 to 20 and 60 to 100. The max
        // and min reduce a piece to zero length when the gap reaches past that end of the edge.
        // Equal gap values mean no gap.
        if (gap_left < gap_right) {
            line(pen, x1, y, std::max(x1, gap_left), y);
            line(pen, std::min(x2, gap_right), y, x2, y);
        } else {
            line(pen, x1, y, x2, y);
        }
    }
};

bool anchored(int level) { return level >= 0 && level < win_level_slots && levels[level].anchor_mode != 0; }

// The fill of step 2; false when the item gets no fill.
bool fill_colour(int style, int level, plat::colour& c)
{
    const bool standard = ini_settings.gr_standard_color == 1;
    const bool plain = !text_paint.out_highlight && !text_paint.out_mark;
    const int bg = (text_attribute >> 4) & 15;
    if (text_paint.out_back_rgb[0] >= 0 && text_paint.out_back_rgb[1] >= 0 && text_paint.out_back_rgb[2] >= 0) {
        c = plat::make_rgb(text_paint.out_back_rgb[0], text_paint.out_back_rgb[1], text_paint.out_back_rgb[2]);
    } else if (plain && standard && (style == 0 || style == 9 || style == 12)) {
        c = anchored(level) ? look.msgbox_brush : level == 0 ? look.main_background : look.window_background;
    } else if (plain && (style == 10 || style == 11)) {
        c = light_grey;
    } else if (plain && style == 12) {
        c = current_level == 0 ? look.main_background : look.window_background;
    } else if (standard) {
        if (style == 8 && plain)
            c = ini_settings.gr_wolm_standard == 1 ? look.face : look.window_background;
        else if (text_paint.out_mark)
            c = look.mark;
        else if (text_paint.out_highlight)
            c = look.hilite;
        else if (style < 0)
            return false;
        else
            c = look.face;
    } else {
        // Attribute 0x70 gives bg 7: style 2 is filled light grey, style 1 with the palette's
        // brush 7.
        c = bg == 0 || (bg == 7 && style > 1) ? light_grey : palette[bg].brush;
    }
    return true;
}

} // namespace

int __win_draw_frames(plat::Dc& dc, plat::Window w, plat::rect r, int gap_left, int gap_right, int style, int level,
                      int mode)
{
    const bool standard = ini_settings.gr_standard_color == 1;
    int L = r.left, T = r.top, R = r.right, B = r.bottom;
    if (text_paint.out_field_box && mode == 0) {
        T += 3;
        B -= 2;
    }
    // Kept before styles 1 and 9 give up a row, because the outline is measured from the untrimmed
    // bottom. With B = 100 in mode 0, style 1 fills down to 99 and has its lower outline at 98.
    const int outline_bottom = B;
    if ((style == 1 || style == 9) && mode == 0)
        B -= 1;
    const int client_w = w != plat::no_window ? plat::client_width(w) : dc.width();
    // Clipping and the inset exclude each other: in a client area 640 wide without grid scrolling,
    // R = 640 becomes 639 even with an inset, while an inset R = 600 becomes 597.
    if (!win_grid_scrolls() && R >= client_w)
        R = client_w - 1;
    else if (text_paint.out_inset)
        R -= 3;
    // An item at the window's left edge keeps L = 0, so the inset leaves no strip beside it.
    if (mode == 0 && text_paint.out_inset && L != 0)
        L += 2;

    if (mode != 2) {
        plat::colour c = 0;
        if (fill_colour(style, level, c)) {
            plat::rect f{L, T, R, B};
            // The fill goes straight to the context and must be shifted here. The lines below get
            // the level passed to __win_moveto and __win_lineto instead, so L, T, R and B
            // themselves stay unshifted.
            if (level == 0)
                __win_scroll_offset_rect(-1, f);
            dc.fill_rect(f, c);
        }
    }

    liner ln{dc, level, gap_left, gap_right};
    if (mode != 1 && !text_paint.out_field_box) {
        // In mode 0 the lower lines lie one row above B; in mode 2 B itself is the row they are
        // drawn on.
        int b = mode == 0 ? B - 1 : B;
        const int bg = (text_attribute >> 4) & 15;
        const plat::colour light = standard ? look.frame_light_pen : palette[bg].pen;
        const plat::colour dark = standard ? look.frame_dark_pen : palette[bg].darker_pen;
        switch (style) {
        case 2:
            ln.line(light, L + 1, b - 1, L + 1, T + 1);
            ln.top(light, T + 1, L + 1, R);
            ln.line(dark, L + 1, b, R - 1, b);
            ln.line(dark, R - 1, b, R - 1, T + 1);
            break;
        case 3:
        case 4: {
            const plat::colour pen = style == 3 ? dark : light;
            ln.line(pen, L + 1, b, L + 1, T + 1);
            ln.top(pen, T + 1, L + 1, R);
            ln.line(pen, L, b, L, T);
            ln.top(pen, T, L, R);
            ln.line(pen, R, T, R, b);
            ln.line(pen, R, b, L, b);
            break;
        }
        case 5:
            ln.line(dark, L + 1, b, L + 1, T + 1);
            ln.top(dark, T + 1, L + 1, R);
            ln.line(light, L + 1, b, R - 1, b);
            ln.line(light, R - 1, b, R - 1, T + 1);
            if (standard)
                ln.line(light, L + 2, b - 1, R - 1, b - 1);
            break;
        case 6:
        case 7: {
            const plat::colour pen = style == 6 ? dark : light;
            ln.line(pen, L + 1, b - 1, L + 1, T + 1);
            ln.top(pen, T + 1, L + 1, R);
            ln.line(pen, L + 1, b - 1, R - 1, b - 1);
            ln.line(pen, R - 1, b - 1, R - 1, T + 1);
            break;
        }
        case 8: {
            // Sunken edge of L, T, R + 1, B + 1.
            const int r2 = R + 1, b2 = b + 1;
            const plat::colour shadow = plat::system_colour(plat::sys_colour::button_shadow);
            const plat::colour hilite = plat::system_colour(plat::sys_colour::button_highlight);
            const plat::colour face = plat::system_colour(plat::sys_colour::button_face);
            // The highlight lines come after the shadow ones and so take the shared lower left and
            // upper right corners. The inner black and face pair follows the same order.
            ln.top(shadow, T, L, r2);
            ln.line(shadow, L, T, L, b2);
            ln.line(hilite, L, b2 - 1, r2, b2 - 1);
            ln.line(hilite, r2 - 1, T, r2 - 1, b2);
            ln.top(black, T + 1, L + 1, r2 - 1);
            ln.line(black, L + 1, T + 1, L + 1, b2 - 1);
            ln.line(face, L + 1, b2 - 2, r2 - 1, b2 - 2);
            ln.line(face, r2 - 2, T + 1, r2 - 2, b2 - 1);
            break;
        }
        case 10:
        case 11: {
            const plat::colour first = style == 10 ? white : grey;
            const plat::colour second = style == 10 ? grey : white;
            ln.line(first, L, b - 1, L, T);
            ln.top(first, T, L, R + 1);
            ln.line(second, L, b, R, b);
            ln.line(second, R, b, R, T);
            break;
        }
        case 12:
            // The white rectangle is the grey one moved a pixel right and down. It is drawn
            // second, so white wins where the two cross.
            ln.line(grey, L, b - 1, L, T);
            ln.top(grey, T, L, R);
            ln.line(grey, L, b - 1, R - 1, b - 1);
            ln.line(grey, R - 1, b - 1, R - 1, T);
            ln.line(white, L + 1, b, L + 1, T + 1);
            ln.top(white, T + 1, L + 1, R + 1);
            ln.line(white, L + 1, b, R, b);
            ln.line(white, R, b, R, T + 1);
            break;
        default:
            break;
        }
    }

    // Styles without a case above, such as 1 and 9, get this outline as their whole frame. Styles
    // 6 and 7 get it in mode 2 only.
    const bool outline_style = style != 0 && style != 8 && style != 10 && style != 11 && style != 12 &&
                               !(mode == 0 && (style == 6 || style == 7 || style == 14 || style == 15));
    if (mode != 1 && !text_paint.out_field_box && outline_style) {
        int right = R;
        // The limit is in unscrolled coordinates, so level 0 adds the offset back: a client width
        // of 640 scrolled by 100 gives 739, which lands on the last visible column, 639.
        if (w != plat::no_window)
            right = std::min(right, plat::client_width(w) - 1 + (level == 0 && !no_scroll_offset ? scroll_offset_x : 0));
        const int y = mode == 2 ? outline_bottom : (style == 1 || style == 9) ? outline_bottom - 2 : outline_bottom - 1;
        const plat::colour pen = standard ? black : (((text_attribute >> 4) & 15) == 0 ? white : black);
        ln.top(pen, T, L, right);
        ln.line(pen, right, T, right, y);
        ln.line(pen, right, y, L, y);
        ln.line(pen, L, y, L, T);
    }
    return 0;
}

} // namespace wolm
