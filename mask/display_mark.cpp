#include "mask/display_mark.h"

#include <algorithm>

#include "plat/dc.h"
#include "plat/dc_sys_colour.h"
#include "mask/display_state.h"
#include "runtime/config_settings.h"
#include "win/draw_convert.h"
#include "win/font_classes.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace wolm {

edit_mark_state edit_mark;

namespace {

// Numbers and dates are measured with their blanks (and a leading minus)
// as "9", the width of a digit, as the painter lays them out.
std::string measured(const edit_mark_state& m, int from, int to)
{
    std::string s = m.text.substr(static_cast<size_t>(from), static_cast<size_t>(std::max(0, to - from)));
    if (m.numeric)
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i] == ' ' || (s[i] == '-' && from + i == 0))
                s[i] = '9';
    return s;
}

plat::colour mark_background()
{
    const int* c = ini_settings.gr_mark_backgroundcolor;
    if (c[0] < 0 || c[1] < 0 || c[2] < 0)
        return plat::system_colour(plat::sys_colour::highlight);
    return plat::make_rgb(c[0], c[1], c[2]);
}

} // namespace

unsigned msk_mark_text_colour(int red, int green, int blue)
{
    return red + green + blue > 382 ? 0x000000u : 0xFFFFFFu;
}

int __msk_draw_input()
{
    edit_mark_state& m = edit_mark;
    const int len = static_cast<int>(m.text.size());
    if (!m.valid || m.mark_end < m.mark_start || m.mark_start < 1 || m.mark_start > len)
        return 0;
    if (m.level < 0 || m.level >= win_level_slots)
        return 0;
    plat::Dc dc = plat::Dc::for_window(levels[m.level].window);
    if (!dc.valid())
        return 0;
    const plat::Font font = win_class_font(m.font);
    if (font != plat::no_font)
        dc.select_font(font);
    const int end = std::min(m.mark_end, len);
    const int top = __win_row_to_y(m.row, m.level) + 1;
    int x = __win_col_to_x(m.column, m.level);
    if (m.numeric) {
        // Numbers stand where the painter shifted them within their cells.
        const int shift = len * cell_width - dc.text_width(measured(m, 0, len));
        if (numeric_align == 1 || (numeric_align == 0 && shift > 0))
            x += shift;
    }
    const int left = x + m.inset + dc.text_width(measured(m, 0, m.mark_start - 1));
    const std::string part = measured(m, m.mark_start - 1, end);
    const int right = left + dc.text_width(part);
    const plat::colour back = mark_background();
    dc.fill_rect(plat::rect{left, top + 2, right, top + cell_height - 3}, back);
    dc.set_bk_mode(plat::bk_mode::transparent);
    dc.set_text_colour(msk_mark_text_colour(plat::red_of(back), plat::green_of(back), plat::blue_of(back)));
    const std::string shown = m.text.substr(static_cast<size_t>(m.mark_start - 1), static_cast<size_t>(end - m.mark_start + 1));
    const int text_y = top + (cell_height - dc.metrics().height) / 2;
    if (!m.numeric) {
        dc.text_out(left, text_y, shown);
        return 1;
    }
    // Numbers: blanks take the width of a digit and are not drawn.
    int cx = left;
    for (size_t i = 0; i < shown.size(); ++i) {
        const std::string c = measured(m, m.mark_start - 1 + static_cast<int>(i), m.mark_start + static_cast<int>(i));
        if (shown[i] != ' ')
            dc.text_out(cx, text_y, std::string_view(&shown[i], 1));
        cx += dc.text_width(c);
    }
    return 1;
}

} // namespace wolm
