// Caption fonts of tile controls and the natural widths of tiles.
#include "mask/tile_geometry.h"

#include <algorithm>

#include "runtime/config_settings.h"
#include "win/font_classes.h"
#include "win/look_query.h"
#include "win/win_grid.h"

namespace wolm {

namespace {

// TABCONTROL_HEADERFONT: bit 0 fixed pitch, bit 1 bold, bit 2 italic; 8 the
// system font.
constexpr int header_system_font = 8;

// Keeps a control's caption fonts in step with cell size and face, and measures captions with
// them. Measuring goes through __tile_fonts first, which renews outdated fonts through
// __tile_font_new; the face chosen here is stored in each font and later compared to notice a
// change. A set tile_face_name wins over the configured header font.
std::string current_face()
{
    if (!tile_face_name.empty())
        return tile_face_name;
    return (look_tab_header_font & 1) ? "Courier New" : "Arial";
}

} // namespace

std::string tile_face_name;

tile_font __tile_font_new(double scale, int weight_mode)
{
    // Size and face are recorded for shared fonts too, because __tile_fonts compares them whoever
    // owns the handle. With cell_height 16 and scale 1.5 the height is 14 * 1.5 = 21.
    tile_font f;
    const int header = look_tab_header_font;
    f.height = static_cast<int>((cell_height - 2) * scale);
    f.weight_mode = weight_mode;
    f.made_cw = cell_width;
    f.made_ch = cell_height;
    f.face = current_face();
    // The shared fonts are the look's faces; a face of its own is made.
    if (header == header_system_font && tile_face_name.empty()) {
        f.handle = font_class_font[8];
        f.shared = true;
        return f;
    }
    if (scale == 1.0 && header == ini_settings.gr_textfont && header >= 0 && header < 8 && tile_face_name.empty()) {
        int font_class = header;
        // Mode -1 leaves the class alone; header 5 with mode 1 gives class 7, header 3 with mode 0
        // gives class 1.
        if (weight_mode == 0)
            font_class &= ~2;
        else if (weight_mode == 1)
            font_class |= 2;
        f.handle = font_class_font[font_class];
        f.shared = true;
        return f;
    }
    plat::font_request q;
    q.face = f.face;
    q.height = f.height;
    q.weight = ((header & 2) || weight_mode == 1) ? 700 : 400;
    q.italic = (header & 4) != 0;
    f.handle = plat::font_create(q);
    return f;
}

void tile_font_free(tile_font& f)
{
    // Shared handles belong to font_class_font and stay alive for their other users.
    if (!f.shared && f.handle != plat::no_font)
        plat::font_delete(f.handle);
    f = tile_font{};
}

void __tile_fonts(tile_menu& t)
{
    const std::string face = current_face();
    // Only t.font is tested; bold_font is made and dropped together with it.
    if (t.font.handle != plat::no_font &&
        (t.font.made_cw != cell_width || t.font.made_ch != cell_height || t.font.face != face)) {
        tile_font_free(t.font);
        tile_font_free(t.bold_font);
    }
    if (t.font.handle != plat::no_font)
        return;
    if (t.style == 2) {
        t.font = __tile_font_new(t.font_scale, 0);
        t.bold_font = __tile_font_new(t.font_scale, 1);
    } else {
        t.font = __tile_font_new(t.font_scale, -1);
    }
}

int tile_text_width(const tile_font& f, const std::string& caption)
{
    return plat::font_text_width(f.handle, caption);
}

int __tile_item_width(tile_menu& t, const tile_item& item)
{
    __tile_fonts(t);
    int w = tile_text_width(t.font, item.caption);
    if (t.style == 2)
        w = std::max(w, tile_text_width(t.bold_font, item.caption));
    // One cell of padding on either side: cw 8, widths 50 and 56, picture area 20 give 56 + 16 +
    // 20 = 92 in style 2.
    return w + 2 * cell_width + item.picture_area;
}

void __tile_measure(tile_menu& t, int* widest, int* total)
{
    __tile_fonts(t);
    *widest = 0;
    *total = 0;
    for (const tile_item& item : t.items) {
        const int w = tile_text_width(t.font, item.caption) + 2 * cell_width + item.picture_area;
        *widest = std::max(*widest, w);
        *total += w;
    }
}

} // namespace wolm
