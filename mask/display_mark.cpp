/*
 * Draws the marked characters of the edited field over what is already in the window.
 * __msk_draw_input reads the shared edit_mark record, which has to describe the last print of that
 * field, and gives up before drawing when the mark or its level is unusable. Plain text is placed
 * by measured widths and drawn in one piece, numbers and dates one character at a time at computed
 * positions.
 */
#include "mask/display_mark.h"

#include <algorithm>
#include <string>
#include <vector>

#include "plat/dc.h"
#include "plat/dc_sys_colour.h"
#include "mask/display_state.h"
#include "runtime/config_settings.h"
#include "win/draw_convert.h"
#include "win/font_classes.h"
#include "win/grid_paint_text.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace wolm {

edit_mark_state edit_mark;

namespace {

// One negative component is enough to count the whole setting as unset and fall back to the system
// colour.
plat::colour mark_background()
{
    const int* c = ini_settings.gr_mark_backgroundcolor;
    if (c[0] < 0 || c[1] < 0 || c[2] < 0)
        return plat::system_colour(plat::sys_colour::highlight);
    return plat::make_rgb(c[0], c[1], c[2]);
}

} // namespace

// The limit is half of the largest sum, 765, rounded down: (255, 127, 0) adds up to 382 and gets
// white, (255, 128, 0) gets black.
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
    // The font has to be selected before anything is measured, because the widths and the height
    // below come from the device context.
    const plat::Font font = win_class_font(m.font);
    if (font != plat::no_font)
        dc.select_font(font);
    // Both ends of the mark are inclusive and count from 1. With 5 characters, a mark from 4 to 9
    // is cut to 4 to 5, and shown takes 2 characters from index 3.
    const int end = std::min(m.mark_end, len);
    const int top = __win_row_to_y(m.row, m.level) + 1;
    const int x = __win_col_to_x(m.column, m.level);
    const plat::colour back = mark_background();
    const std::string shown = m.text.substr(static_cast<size_t>(m.mark_start - 1), static_cast<size_t>(end - m.mark_start + 1));
    const int text_y = top + (cell_height - dc.metrics().height) / 2;
    if (!m.numeric) {
        // The text before the mark is measured with the same scale as the print: 40 pixels before
        // it at scale 0.5 put the mark 20 pixels after the inset.
        const int left = x + m.inset + static_cast<int>(dc.text_width(m.text.substr(0, static_cast<size_t>(m.mark_start - 1))) * m.scale);
        const int right = left + static_cast<int>(dc.text_width(shown) * m.scale);
        dc.fill_rect(plat::rect{left, top + 2, right, top + cell_height - 3}, back);
        dc.set_bk_mode(plat::bk_mode::transparent);
        dc.set_text_colour(msk_mark_text_colour(plat::red_of(back), plat::green_of(back), plat::blue_of(back)));
        dc.text_out_within(left, text_y, std::max(right - left, 1), shown);
        return 1;
    }
    // Numbers and dates stand where the painter lays them out; blanks take
    // the width of a digit and are not drawn.
    const std::vector<int> at =
        __win_amount_x(dc, m.text, m.date, x + m.inset, __win_col_to_x(m.column + (m.cells > 0 ? m.cells : len), m.level));
    // Entry i of at is the left edge of character i counted from 0. The right edge of the mark is
    // the entry after its last character, so at needs one entry more than the text has characters.
    const int left = at[static_cast<size_t>(m.mark_start - 1)];
    dc.fill_rect(plat::rect{left, top + 2, at[static_cast<size_t>(end)], top + cell_height - 3}, back);
    dc.set_bk_mode(plat::bk_mode::transparent);
    dc.set_text_colour(msk_mark_text_colour(plat::red_of(back), plat::green_of(back), plat::blue_of(back)));
    // Each character is fitted between its own edge and the next, which keeps marked digits on the
    // same pixels as the unmarked ones.
    for (int i = m.mark_start - 1; i < end; ++i)
        if (m.text[static_cast<size_t>(i)] != ' ')
            dc.text_out_within(at[static_cast<size_t>(i)], text_y,
                               std::max(at[static_cast<size_t>(i) + 1] - at[static_cast<size_t>(i)], 1),
                               std::string_view(&m.text[static_cast<size_t>(i)], 1));
    return 1;
}

} // namespace wolm
