#pragma once
// Where a date field shows its characters: the ten characters of
// "TT.MM.JJJJ" laid out over the field's cells as the painter lays them out
// (digits and separators of their own widths, not one to a cell), so that a
// test's click lands on the character the user sees.
#include <cstddef>
#include <string>
#include <vector>

#include "app/frame/masks_current.h"
#include "mask/display_field.h"
#include "mask/field_desc.h"
#include "plat/dc.h"
#include "runtime/config_settings.h"
#include "win/draw_convert.h"
#include "win/font_classes.h"
#include "win/grid_paint_text.h"
#include "win/win_level.h"

namespace date_layout {

// The client x of the middle of character `index` (0 to 9) of the date
// field `field` of the current mask, on level `level`.
inline int char_x(int field, int level, int index)
{
    const wolm::field_desc& d = qz4::cur_mask_tables.desc[field];
    const int column = wolm::fld_desc_num(d, wolm::fd_column, 3);
    const std::string shape = "00.00.0000";
    const int cells = wolm::msk_date_cells(d, static_cast<int>(shape.size()));
    plat::Dc dc = plat::Dc::for_window(wolm::levels[level].window);
    const plat::Font font = wolm::win_class_font(wolm::ini_settings.gr_fieldfont);
    if (font != plat::no_font)
        dc.select_font(font);
    const std::vector<int> at =
        wolm::__win_amount_x(dc, shape, true, wolm::__win_col_to_x(column, level) + 1,
                             wolm::__win_col_to_x(column + (cells > 0 ? cells : static_cast<int>(shape.size())), level));
    const std::size_t i = static_cast<std::size_t>(index);
    return (at[i] + at[i + 1]) / 2;
}

} // namespace date_layout
