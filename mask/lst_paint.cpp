// Drawing helpers of the list windows.
#include "mask/lst_paint.h"

#include <algorithm>

#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "win/grid_paint_text.h"
#include "win/look_palette.h"
#include "win/paint_text_state.h"
#include "win/win_level.h"

namespace wolm {

// The initialisers save the old state before the body changes the level and sizes. level is used
// as an index unchecked, so it must be a valid slot of levels.
lst_on_level::lst_on_level(int level)
    : state_(text_state_save()), rows_(current_rows), cols_(current_cols), colour_class_(current_colour_class),
      fg_(con_foreground), bg_(con_background)
{
    current_level = level;
    current_rows = levels[level].rows;
    current_cols = levels[level].cols;
}

lst_on_level::~lst_on_level()
{
    text_state_restore(state_);
    current_rows = rows_;
    current_cols = cols_;
    current_colour_class = colour_class_;
    con_foreground = fg_;
    con_background = bg_;
    // The attribute is not among the saved members; it is worked out again from the restored
    // colour pair.
    text_attribute = con_attribute(fg_, bg_);
}

void lst_set_rgb(int* out, int palette_index)
{
    // The mask keeps the index within 0 to 15, so 17 reads entry 1.
    const palette_entry& p = palette[palette_index & 15];
    for (int i = 0; i < 3; ++i)
        out[i] = p.rgb[i];
}

void lst_apply_class(int k)
{
    __con_color_class(k);
    const bool standard = ini_settings.gr_standard_color == 1;
    text_paint.out_mark = standard && k == 2;
    text_paint.out_highlight = standard && k == 3;
    // This drops overrides set earlier, so a caller that wants one calls lst_set_rgb after
    // lst_apply_class.
    for (int i = 0; i < 3; ++i)
        text_paint.out_text_rgb[i] = text_paint.out_back_rgb[i] = -1;
}

void lst_print(double row, double column, std::string_view t)
{
    if (!t.empty())
        __con_print_at(row, column, t.data(), static_cast<int32_t>(t.size()));
}

void lst_blanks(double row, double column, int n)
{
    // Longer runs are cut to 511 without notice; zero or a negative n draws nothing.
    n = std::min(n, 511);
    if (n > 0)
        lst_print(row, column, std::string(static_cast<size_t>(n), ' '));
}

double lst_measure(std::string_view text)
{
    return __win_text_width_cells(text, text_paint.out_font_attr, con_line_height / 100.0);
}

double lst_drawn_width(std::string_view text)
{
    const double natural = lst_measure(text);
    // Texts of another size, turned or right-aligned keep their width.
    if (text_paint.out_font_size != 100 || text_paint.out_rotation != 0 || text_paint.out_right_align)
        return natural;
    // Ten characters that measure 12.4 cells count as 10, while ten that measure 7.5 keep 7.5.
    return std::min(natural, static_cast<double>(text.size()));
}

std::string_view lst_cut_end(std::string_view t, double room)
{
    // The rest is measured again after each character taken off, since widths differ in a
    // proportional font. A room too small for one character gives an empty text.
    while (!t.empty() && lst_drawn_width(t) > room)
        t.remove_suffix(1);
    return t;
}

std::string_view lst_cut_start(std::string_view t, double room)
{
    while (!t.empty() && lst_drawn_width(t) > room)
        t.remove_prefix(1);
    return t;
}

} // namespace wolm
