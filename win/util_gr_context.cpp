/*
 * Answers a drawing layer's questions about font, colours and highlighting from the settings,
 * filling only the outputs whose pointers are given. The font class is derived from gr_textfont by
 * the style, then turned into a font and kept in the cache.
 */
#include "win/util_gr_context.h"

#include "runtime/config_settings.h"
#include "win/font_cache.h"
#include "win/font_classes.h"

namespace wolm {

int __win_gr_context(int style, plat::Font* font, int* font_class, int* standard,
                     const look_colour_set** colours, int* hilite_mode, int* charset)
{
    const int text = ini_settings.gr_textfont;
    if (font) {
        int k = text;
        if (style == 0)
            k = text & 5;
        else if (style == 1)
            k = (text & 5) | 2;
        else if (style == -2)
            k = 1;
        else if (style == -3 && font_class)
            k = *font_class;
        *font = win_class_font(k);
        win_font_cache_keep(*font, 1);
    }
    // Written only after the font is chosen, since style -3 reads the caller's class from the same
    // variable.
    if (font_class)
        *font_class = text;
    if (standard)
        *standard = ini_settings.gr_standard_color;
    if (colours)
        *colours = &look;
    if (hilite_mode)
        *hilite_mode = ini_settings.wolm_hilitemode >= 1 && ini_settings.wolm_hilitemode <= 7
                           ? ini_settings.wolm_hilitemode : 0;
    if (charset)
        *charset = 0;
    return 1;
}

} // namespace wolm
