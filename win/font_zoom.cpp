/*
 * Chooses and caches the fonts that text items are drawn with. A request for 100 percent without
 * rotation gets the ready-made class font; other requests share a single cached zoom font, which
 * is deleted and rebuilt whenever its class, size, rotation or base cell height no longer matches.
 * The remaining functions store a new face, width percentage or input field class in ini_settings
 * and then refresh what depends on it: fonts, levels, control layout or caret.
 */
#include "win/font_zoom.h"

#include <cmath>
#include <cstring>
#include <string>

#include "plat/codepage.h"
#include "plat/screen.h"
#include "runtime/config_settings.h"
#include "runtime/str_case.h"
#include "win/font_cache.h"
#include "win/font_classes.h"
#include "win/paint_invalidate.h"
#include "win/paint_text_state.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_proc_state.h"

namespace wolm {
namespace {

struct zoom_font_rec {
    plat::Font font = plat::no_font;
    int font_class = 0, size = 0, base_height = 0, rotation = 0;
};
zoom_font_rec zoom;

plat::Font make_zoom(int k, int height, int width, int rotation)
{
    plat::font_request r;
    r.face = win_class_face(k);
    r.height = height;
    r.width = width;
    // Class 7, for example, comes out bold, italic and fixed pitch, while class 4 is italic only,
    // at weight 400.
    r.weight = (k == 2 || k == 3 || k == 6 || k == 7) ? 700 : 400;
    r.italic = k >= 4 && k <= 7;
    r.escapement = rotation * 10;
    r.fixed_pitch = (k & 1) != 0;
    if (k == 12)
        r.charset = plat::font_charset::oem;
    if (k == 13)
        r.charset = plat::font_charset::symbol;
    return plat::font_create(r);
}

std::string trimmed(const char* text, size_t n)
{
    std::string s(text, n);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

void relayout()
{
    if (win_services.relayout)
        win_services.relayout(1, -1, -1);
}

} // namespace

plat::Font win_zoom_font() { return zoom.font; }

void win_zoom_font_free()
{
    if (zoom.font != plat::no_font)
        plat::font_delete(zoom.font);
    zoom = zoom_font_rec{};
}

plat::Font __win_font_get(plat::Dc& dc, int k, int s, int a)
{
    if (s == 0)
        s = 100;
    if (s == 100 && a == 0)
        return dc.select_font(win_class_font(k));
    if (zoom.font != plat::no_font && zoom.font_class == k && zoom.size == s &&
        zoom.base_height == base_cell_height && zoom.rotation == a)
        return dc.select_font(zoom.font);
    const bool has_zoom = (k >= 0 && k <= 7) || k == 12 || k == 13;
    // Leaves before the cached font is freed, so a request for a class without zoom does not cost
    // the existing one.
    if (!has_zoom)
        return plat::no_font;
    win_zoom_font_free();
    int height = 0, width = 0;
    if (s > 0) {
        // Integer arithmetic: a base cell height of 16 at 150 percent gives 16 * 150 / 100 - 1 =
        // 23.
        height = base_cell_height * s / 100 - 1;
        if ((k & 1) && fixed_pitch_grid == 1)
            width = base_cell_width * s / 100;
        else
            width = static_cast<int>(base_cell_width * s / 100.0 * ini_settings.gr_fontwidth / 100.0);
        if (s == 101)
            width = 0;
    } else {
        // A size in points, as a character height; one pixel more when the
        // height converted back falls short of the points asked for.
        const int dpi = plat::screen().dpi_y > 0 ? plat::screen().dpi_y : 96;
        height = s * dpi / 72;
        // For s = -10 at 96 dpi the division truncates to -13, which converts back to only 9
        // points, so the height becomes -14.
        if (std::abs(height * 72 / dpi) < -s)
            --height;
    }
    plat::Font f = make_zoom(k, height, width, a);
    const int target = base_cell_height * s / 100 - 1;
    // Percentage sizes must fit their cell row: the font is remade one pixel lower until its real
    // height plus external leading is within target. Point sizes skip this, and the height and
    // round limits end the search if nothing fits.
    for (int round = 0; f != plat::no_font && s > 0 && height >= 2 && round < 256; ++round) {
        const plat::font_metrics m = plat::font_get_metrics(f);
        if (m.height + m.external_leading <= target)
            break;
        plat::font_delete(f);
        f = make_zoom(k, --height, width, a);
    }
    // A failed creation is recorded too, but the lookup above requires a real font, so the next
    // request tries again.
    zoom = zoom_font_rec{f, k, s, base_cell_height, a};
    if (f == plat::no_font)
        return plat::no_font;
    return dc.select_font(f);
}

int __win_set_font_face(int kind, const str_obj* face)
{
    char* current = kind == 1 ? ini_settings.fontfixed : ini_settings.font;
    const std::string wanted = face && face->data ? trimmed(face->data, static_cast<size_t>(face->len)) : std::string();
    const std::string now = trimmed(current, std::strlen(current));
    if (wanted == now)
        return 1;
    std::strncpy(current, wanted.c_str(), ini_font_name_size - 1);
    current[ini_font_name_size - 1] = 0;
    __win_fonts_create(base_cell_height, base_cell_width, 0);
    win_invalidate_all_levels();
    relayout();
    return 1;
}

int __win_set_font_zoom(int redraw, double z)
{
    // The small addition offsets binary rounding: 1.15 * 100 is slightly below 115 and would
    // otherwise be cut to 114.
    const int value = static_cast<int>(z * 100 + 0.0001);
    const bool changed = value != ini_settings.gr_fontwidth;
    ini_settings.gr_fontwidth = value;
    if (!changed || redraw == 0)
        return 1;
    for (int k : {0, 2, 4, 6})
        __win_fonts_prop(k, cell_height - 2, cell_width);
    __win_fonts_delete();
    win_invalidate_all_levels();
    relayout();
    return 1;
}

int __win_set_field_font(int k)
{
    ini_settings.gr_fieldfont = k >= 0 && k <= 8 ? k : 0;
    // The old caret goes first; a new one is made only when the current level is a valid slot with
    // a window.
    if (win_services.caret_destroy)
        win_services.caret_destroy();
    if (win_services.caret_create && current_level >= 0 && current_level < win_level_slots &&
        levels[current_level].window != plat::no_window)
        win_services.caret_create(levels[current_level].window);
    return 1;
}

int __str_face_normalise(char* text)
{
    // Upper-casing has to come before the conversion, while the bytes are still in code page 850.
    __str_upper_c(text);
    for (char* p = text; *p; ++p)
        *p = static_cast<char>(plat::cp850_to_ansi(static_cast<unsigned char>(*p)));
    return 1;
}

} // namespace wolm
