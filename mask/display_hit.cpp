#include "mask/display_hit.h"

#include <algorithm>
#include <string_view>

#include "mask/display_cursor_x.h"
#include "mask/display_field.h"
#include "mask/display_tab_value.h"
#include "plat/dc.h"
#include "runtime/config_settings.h"
#include "win/draw_convert.h"
#include "win/font_classes.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_mouse.h"

namespace wolm {

int clicked_field = 0;

bool msk_text_hit(int click_row, int x, int text_row, int left, int right, int field_style)
{
    const int tol = field_style != 0 ? click_tolerance : 0;
    return click_row == text_row && x >= left - tol && x < right + tol;
}

namespace {

// The field's value formatted as the display shows it.
void shown_value(const field_desc& d, int option, const char* value, display_text& t)
{
    format_inputs in;
    in.value = value;
    in.max_length = option;
    in.proportional = msk_field_font_proportional();
    __msk_format_value(d, in, t);
}

} // namespace

int msk_pressed_column(const mask_dialog& dlg, int pos, int grid_column)
{
    if (dlg.tables.desc == nullptr || dlg.tables.tab_order == nullptr)
        return grid_column;
    char value[display_value_max + 1];
    int option = 0;
    const int f = msk_tab_value(dlg, pos, false, value, option);
    if (f == 0 || fld_desc_char(dlg.tables.desc[f], fd_type) != 'D')
        return grid_column;
    display_text t;
    shown_value(dlg.tables.desc[f], option, value, t);
    const int x = mouse_pos.pixel_x + (dlg.level == 0 ? grid_left_margin : 0);
    const int column = __msk_cursor_x(dlg, f, t.text, 0, x);
    return column > 0 ? column : grid_column;
}

int __msk_click_to_field(const mask_dialog& dlg, int row, int x)
{
    clicked_field = 0;
    // The caller's count belongs to the dialogue that runs, the one of the
    // current level; a dialogue below it (a nested one runs over the same
    // variables) kept its own count in its snapshot when it called the
    // routine that runs the one above.
    const bool live = current_level >= 0 && current_level < win_level_slots && levels[current_level].dialog == &dlg;
    const int count = live && dlg.refs.field_count != nullptr ? *dlg.refs.field_count : dlg.snapshot.field_count;
    if (dlg.tables.desc == nullptr || dlg.tables.tab_order == nullptr || dlg.level < 0 || dlg.level >= win_level_slots)
        return 0;
    plat::Dc dc = plat::Dc::for_window(levels[dlg.level].window);
    if (!dc.valid())
        return 0;
    const plat::Font font = win_class_font(ini_settings.gr_fieldfont);
    if (font != plat::no_font)
        dc.select_font(font);
    for (int pos = 1; pos <= count; ++pos) {
        char value[display_value_max + 1];
        int option = 0;
        const int f = msk_tab_value(dlg, pos, false, value, option);
        if (f == 0)
            continue;
        const field_desc& d = dlg.tables.desc[f];
        display_text t;
        shown_value(d, option, value, t);
        const int column = fld_desc_num(d, fd_column, 3);
        const int left = __win_col_to_x(column, dlg.level);
        // A text wider than its cells is drawn narrowed into them.
        int right = left + std::min(dc.text_width(std::string_view(t.text, static_cast<size_t>(t.length))),
                                    t.length * cell_width + 1);
        const char type = fld_desc_char(d, fd_type);
        if (type == 'N' || type == 'D') {
            // A number or date is laid out over its cells, an amount at
            // their end: in cells wider than its glyphs its digits stood
            // right of its measured width, where a click missed the field.
            const int cells = type == 'D' ? msk_date_cells(d, t.length) : 0;
            right = std::max(right, __win_col_to_x(column + (cells > 0 ? cells : t.length), dlg.level));
        }
        if (msk_text_hit(row, x, fld_desc_num(d, fd_row, 2), left, right, ini_settings.gr_fieldstyle)) {
            clicked_field = f;
            break;
        }
    }
    return clicked_field;
}

} // namespace wolm
