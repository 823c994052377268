// Making and fitting the class fonts. The fitting loops follow the order in
// which the grid depends on them: the fixed face defines the cell, the
// other classes are then made for that cell.
#include <algorithm>
#include "win/font_classes.h"

#include <cstring>
#include <string>

#include "plat/screen.h"
#include "runtime/config_settings.h"
#include "win/font_cache.h"
#include "win/font_zoom.h"
#include "win/paint_text_state.h"
#include "win/status_window.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace wolm {

plat::Font font_class_font[font_class_count] = {};
int base_cell_height = 0;
int base_cell_width = 0;
int system_line_height = 0;
plat::Font keybar_fonts[3] = {};
plat::Font status_font = plat::no_font;
plat::Font tooltip_font = plat::no_font;

namespace {

plat::Font system_font = plat::no_font;  // the stock font of class 8, made once
// The size and faces of the last run. -1 matches no real size, so the first call makes the fonts.
int last_h = -1, last_w = -1;
std::string last_prop_face, last_fixed_face;

// Classes 12 and 13 also go through __win_fonts_fixed but do not count here, so fit_fixed never
// runs for them.
bool is_fixed_class(int k) { return k == 1 || k == 3 || k == 5 || k == 7; }
bool fixed_height() { return ini_settings.gr_fontheight > 0; }

bool used_by_other_class(plat::Font f, int except)
{
    for (int k = 0; k < font_class_count; ++k)
        if (k != except && font_class_font[k] == f)
            return true;
    return false;
}

// Gives the class its new font. The old one is deleted unless the cache,
// another class or the system holds it, so every font is deleted exactly once.
void set_class_font(int k, plat::Font f)
{
    const plat::Font old = font_class_font[k];
    font_class_font[k] = f;
    if (old != plat::no_font && old != f && old != system_font && !win_font_cache_holds(old) &&
        !used_by_other_class(old, k))
        plat::font_delete(old);
}

plat::Font make(int k, int height, int width, int weight_override = 0)
{
    plat::font_request r;
    r.face = win_class_face(k);
    r.height = height;
    r.width = width;
    const bool bold = k == 2 || k == 3 || k == 6 || k == 7;
    r.weight = weight_override ? weight_override : bold ? 700 : 400;
    r.italic = k == 4 || k == 5 || k == 6 || k == 7;
    r.fixed_pitch = (k & 1) != 0;
    if (k == 12)
        r.charset = plat::font_charset::oem;
    if (k == 13)
        r.charset = plat::font_charset::symbol;
    return plat::font_create(r);
}

int line_of(plat::Font f)
{
    const plat::font_metrics m = plat::font_get_metrics(f);
    return m.height + m.external_leading;
}

// The same sample text as in __win_measure_cell, so the two widths can be compared. The division
// drops the fraction: 87 pixels give 8.
int own_cell_width(plat::Font f) { return plat::font_text_width(f, "MMMMMWWWWW") / 10; }

std::string upper_face(const char* face)
{
    std::string s(face);
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return s;
}

void set_face(char* face, const char* value)
{
    // strncpy writes no terminator when the name fills the space, hence the explicit 0 in the last
    // byte.
    std::strncpy(face, value, ini_font_name_size - 1);
    face[ini_font_name_size - 1] = 0;
}

// Fits a fixed grid class to the cell: the line height to h, the cell width to w.
plat::Font fit_fixed(int k, plat::Font f, int h, int w, int req_h, int req_w)
{
    // Height and width may each grow only once; after that they can only shrink, so the loop
    // cannot swing between two sizes. For h = 16, a line of 15 raises the request, a line of 17
    // lowers it again, and the next 15 ends the fitting one pixel short.
    bool raised = false, widened = false;
    for (int round = 0; round < 64; ++round) {
        // Also sets the global cell_width tested below. It measures the font in the class slot, so
        // a new try must be put there before the next round.
        const int line = __win_measure_cell(k);
        if (line == h && (w == 0 || cell_width == w))
            break;
        bool changed = false;
        // Changes the setting itself, so the make below and the classes made later take the new
        // face as well.
        if (upper_face(ini_settings.fontfixed) == "FIXEDSYS") {
            set_face(ini_settings.fontfixed, "Courier New");
            changed = true;
        } else if (line < h && !raised) {
            ++req_h;
            raised = changed = true;
        } else {
            if (line > h && req_h > 1) {
                --req_h;
                changed = true;
            }
            if (cell_width < w && !widened) {
                ++req_w;
                widened = changed = true;
            } else if (cell_width > w && req_w > 1) {
                --req_w;
                changed = true;
            }
        }
        if (!changed)
            break;
        const plat::Font next = make(k, req_h, req_w);
        if (next == plat::no_font)
            break;
        // A try is not in the cache yet, so this deletes the one it replaces.
        set_class_font(k, next);
        f = next;
    }
    return f;
}

} // namespace

const char* win_class_face(int k)
{
    if (k == 12)
        return "";
    if (k == 13)
        return "Symbol";
    if (k == 8)
        return "";
    // Classes 9 and 11 are odd but take the proportional face.
    return (k & 1) && k != 9 && k != 11 ? ini_settings.fontfixed : ini_settings.font;
}

plat::Font win_class_font(int k)
{
    return k >= 0 && k < font_class_count ? font_class_font[k] : plat::no_font;
}

void __win_fonts_fixed(int k, int h, int w)
{
    for (int round = 0; round < 256; ++round) {
        // With a fixed font height this takes off the 3 that __win_fonts_create added: h = 16
        // gives -13.
        const int req_h = fixed_height() ? 3 - h : h;
        const int req_w = fixed_height() ? 0 : w;
        const std::string face = win_class_face(k);
        // h drops from round to round and is part of the key, so each round looks for its own
        // size. A cached font still has to pass the line height test at the end of the round.
        plat::Font f = win_font_cache_find(k, face, h, w);
        if (f != plat::no_font) {
            set_class_font(k, f);
        } else {
            f = make(k, req_h, req_w);
            if (f == plat::no_font) {
                set_class_font(k, plat::no_font);
                return;
            }
            set_class_font(k, f);
            if (is_fixed_class(k) && !fixed_height())
                f = fit_fixed(k, f, h, w, req_h, req_w);
            // Bold must not widen the grid: bold classes that come out wider
            // than the cell are made in normal weight.
            if ((k == 3 || k == 7) && w > 0 && own_cell_width(f) != w) {
                // 400 overrides the bold weight of the class. If this font cannot be made, the
                // wider bold one stays.
                const plat::Font normal = make(k, req_h, req_w, 400);
                if (normal != plat::no_font) {
                    set_class_font(k, normal);
                    f = normal;
                }
            }
            // Keyed by the cell asked for, so the next request for this cell finds the fitted font.
            win_font_cache_add(f, k, win_class_face(k), h, w);
        }
        // A line taller than h starts over one pixel lower, where the request and the key are new.
        // The limit of 2 keeps h from reaching 0. With a fixed font height the first font is taken
        // whatever its line height.
        if (fixed_height() || line_of(f) <= h || h < 2)
            return;
        --h;
    }
}

void __win_fonts_prop(int k, int h, int w)
{
    // The zoom is a percentage: w = 8 at 90 gives t = 7.2 and a request of 7. Fitting compares
    // with the unrounded 7.2, so an average width of 7 passes and 8 is narrowed.
    const double t = fixed_height() ? 0 : w * ini_settings.gr_fontwidth / 100.0;
    int req_h = fixed_height() ? -h : h;
    int req_w = fixed_height() ? 0 : static_cast<int>(t);
    // Keyed by the zoomed width asked for, so a change of the font zoom
    // makes new fonts instead of finding those of the old zoom.
    const int key_w = req_w;
    const std::string face = win_class_face(k);
    plat::Font f = win_font_cache_find(k, face, h, key_w);
    if (f != plat::no_font) {
        set_class_font(k, f);
        return;
    }
    f = make(k, req_h, req_w);
    if (f == plat::no_font) {
        set_class_font(k, plat::no_font);
        return;
    }
    set_class_font(k, f);
    // Lowers the height until the line fits, and only then narrows the width. A negative request,
    // from a fixed font height, skips the fitting. With w = 0 the width request is 0 and is never
    // narrowed.
    for (int round = 0; req_h > 0 && round < 256; ++round) {
        const plat::font_metrics m = plat::font_get_metrics(f);
        if (m.height + m.external_leading > h && req_h > 1)
            --req_h;
        else if (!fixed_height() && m.ave_char_width > t && req_w > 1 && req_h > 1)
            --req_w;
        else
            break;
        const plat::Font next = make(k, req_h, req_w);
        if (next == plat::no_font)
            break;
        set_class_font(k, next);
        f = next;
    }
    // The fitted font is cached, never one that fitting replaced.
    win_font_cache_add(f, k, face, h, key_w);
}

int __win_measure_cell(int k)
{
    if (k < 0 || k >= font_class_count)
        return 0;
    if (!(k & 1)) {
        k = ini_settings.gr_fieldfont;
        if (k < 0 || k >= font_class_count || !(k & 1))
            k = 1;
    }
    const plat::Font f = font_class_font[k];
    const plat::Window main = levels[0].window;
    if (f == plat::no_font || main == plat::no_window || !plat::window_exists(main))
        return 0;
    cell_width = plat::font_text_width(f, "MMMMMWWWWW") / 10;
    // The cell takes the height asked for, not that of the font; the font's own line height is
    // only returned, for the fitting loops to compare.
    cell_height = base_cell_height;
    const plat::font_metrics m = plat::font_get_metrics(f);
    if (m.variable_pitch) {
        // A variable-pitch face has no single cell width, so the grid uses the width asked for.
        cell_width = base_cell_width;
        fixed_pitch_grid = 0;
    } else {
        fixed_pitch_grid = 1;
    }
    const int field = ini_settings.gr_fieldfont;
    // Class 1 stands in when the field font class is proportional. Measuring other classes, as the
    // fitting does, leaves the margin alone.
    const bool field_class = k == field || (k == 1 && !(field & 1));
    if (field_class && !plat::is_minimised(main) && !fixed_height())
        // Centred in a wider window; a grid wider than the window (it
        // scrolls over it) starts at its left edge, never left of it.
        grid_left_margin = std::max(0, (plat::client_width(main) - cell_width * grid_cols) / 2);
    if (font_class_font[8] != plat::no_font)
        system_line_height = line_of(font_class_font[8]) + 2;
    return m.height + m.external_leading;
}

void __win_fonts_create(int h, int w, int which)
{
    // Points to pixels: 10 points at 96 dpi give 13, plus 3 makes 16. The h passed in is then
    // ignored, also in the comparison below.
    if (fixed_height())
        h = ini_settings.gr_fontheight * plat::screen().dpi_y / 72 + 3;
    if (h == last_h && w == last_w && last_prop_face == ini_settings.font && last_fixed_face == ini_settings.fontfixed) {
        __win_measure_cell(1);
        return;
    }
    win_zoom_font_free();
    last_h = h;
    last_w = w;
    base_cell_height = h;
    base_cell_width = w;
    if (!fixed_height())
        h -= 1;
    else
        base_cell_height = h + 3;
    if (which != 2) {
        __win_fonts_fixed(1, h, w);
        // Trying again makes sense only with a different face.
        if (font_class_font[1] == plat::no_font && std::strcmp(ini_settings.fontfixed, "Courier New") != 0) {
            set_face(ini_settings.fontfixed, "Courier New");
            __win_fonts_fixed(1, h, w);
        }
        if (!fixed_height()) {
            // The other classes are fitted to what class 1 really came out as, not to the size
            // asked for, so class 1 must be made first.
            h = __win_measure_cell(1);
            w = cell_width;
        }
        for (int k : {3, 5, 7})
            __win_fonts_fixed(k, h, w);
        if (system_font == plat::no_font) {
            plat::font_request r;
            r.height = 16;
            r.weight = 700;
            system_font = plat::font_create(r);
        }
        // set_class_font never deletes system_font, so it outlives every change of size.
        set_class_font(8, system_font);
        __win_fonts_fixed(12, h, w);
        __win_fonts_fixed(13, h, w);
        const int p = fixed_height() ? cell_height - 5 : cell_height - 2;
        const int cell_w = cell_width;
        __win_fonts_prop(0, p, cell_width);
        if (font_class_font[0] == plat::no_font && std::strcmp(ini_settings.font, "Arial") != 0) {
            set_face(ini_settings.font, "Arial");
            __win_fonts_prop(0, p, cell_width);
        }
        for (int k : {2, 4, 6})
            __win_fonts_prop(k, p, cell_w);
        // The smaller text font; this platform counts as a current system version.
        __win_fonts_prop(9, base_cell_height - 2, 0);
        // Without a width, only the line height of these classes is fitted.
        __win_fonts_prop(10, cell_height - 2, 0);
        __win_fonts_prop(11, cell_height - 2, 0);
    }
    if (which != 1) {
        const int b = keybar_button_width > 0 ? keybar_button_width : 25;
        // A button width of 25 gives heights of 12, 10 and 7. Very narrow buttons can give 0,
        // which is raised to 1 below.
        const int heights[3] = {b / 2, 3 * b / 7, 2 * b / 7};
        for (int i = 0; i < 3; ++i) {
            plat::font_delete(keybar_fonts[i]);
            plat::font_request r;
            r.face = ini_settings.font;
            r.height = heights[i] > 0 ? heights[i] : 1;
            r.weight = 0;
            keybar_fonts[i] = plat::font_create(r);
        }
    }
    plat::font_delete(status_font);
    plat::font_delete(tooltip_font);
    // Reset before remaking, since a height of 0 or less makes no font and would leave a deleted
    // handle behind. This part runs for every value of which.
    status_font = tooltip_font = plat::no_font;
    const int status_h = __win_status_height() - 2 * 3 - 1;
    if (status_h > 0)
        status_font = plat::font_create(plat::font_request{ini_settings.font, status_h});
    // Multiplied first, as 12 / 480 alone would be 0 in integers; a screen height of 1080 gives
    // 27.
    const int tip_h = plat::screen().height * 12 / 480;
    if (tip_h > 0)
        tooltip_font = plat::font_create(plat::font_request{ini_settings.font, tip_h});
    // Stored last, because fitting and the fall-backs may have replaced a face in the settings.
    // The next call must compare with the face really used.
    last_prop_face = ini_settings.font;
    last_fixed_face = ini_settings.fontfixed;
    // Swept only now that the classes hold their new fonts; cached fonts that were replaced on the
    // way are no longer in use and go.
    __win_fonts_delete();
    // Fitting classes 3, 5 and 7 left their own measures in the globals, so the field font class
    // is measured last.
    __win_measure_cell(ini_settings.gr_fieldfont);
}

void win_fonts_free()
{
    win_zoom_font_free();
    // The classes let go first: uncached fonts are deleted here, cached ones by the clearing
    // below, and the system font, exempt from both, after that.
    for (int k = 0; k < font_class_count; ++k)
        set_class_font(k, plat::no_font);
    win_font_cache_clear();
    if (system_font != plat::no_font)
        plat::font_delete(system_font);
    system_font = plat::no_font;
    for (plat::Font& f : keybar_fonts) {
        plat::font_delete(f);
        f = plat::no_font;
    }
    plat::font_delete(status_font);
    plat::font_delete(tooltip_font);
    status_font = tooltip_font = plat::no_font;
    // Without this, a later __win_fonts_create with the same size and faces would only measure and
    // make no fonts.
    last_h = last_w = -1;
    last_prop_face.clear();
    last_fixed_face.clear();
}

} // namespace wolm
