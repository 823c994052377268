/*
 * Saves, restores and resets the state that text is drawn with, and sets colours from palette
 * entries or colour classes. The state lies in four places: the text_paint record, text_attribute,
 * the standard-colours setting and current_level. text_state_save gathers all four into one value
 * and text_state_restore writes the same four back, so a value added to one must be added to the
 * other.
 */
#include "win/paint_text_state.h"

#include "runtime/con_colour.h"
#include "runtime/config_settings.h"
#include "win/look_palette.h"
#include "win/win_level.h"

namespace wolm {

text_paint_set text_paint;

text_state text_state_save()
{
    text_state s;
    static_cast<text_paint_set&>(s) = text_paint;
    s.text_attribute_ = text_attribute;
    s.standard_colours = ini_settings.gr_standard_color;
    s.level = current_level;
    return s;
}

void text_state_restore(const text_state& s)
{
    // Assigns only the text_paint_set base of s; the three extra members go back to their own
    // globals below.
    text_paint = s;
    text_attribute = s.text_attribute_;
    ini_settings.gr_standard_color = s.standard_colours;
    current_level = s.level;
}

void text_state_reset() { text_paint = text_paint_set{}; }

void __win_attr_colours(plat::Dc& dc, int fg, int bg)
{
    if (fg < 0 || fg > 15 || bg < 0 || bg > 15)
        return;
    text_paint.out_text_rgb[0] = text_paint.out_text_rgb[1] = text_paint.out_text_rgb[2] = -1;
    dc.set_text_colour(palette[fg].brush);
    dc.set_bk_colour(palette[bg].brush);
}

void __win_class_colours(plat::Dc& dc, int k)
{
    if (k < 1 || k > 9)
        k = 1;
    const int fg = colour_class[k][0], bg = colour_class[k][1];
    __win_attr_colours(dc, fg % 16, bg);
    // Foreground 20 on background 1 gives 16 + 4 + 128 = 148.
    text_attribute = bg * 16 + (fg % 16) + (fg > 15 ? 128 : 0);
}

} // namespace wolm
