/*
 * Converts a pixel position into the text cursor's screen column in a field. Numbers and dates use
 * the character positions of __win_amount_x when a valid device context exists; the rest goes
 * through msk_cursor_chars with a measuring function. For a field that msk_show_edited drew
 * narrowed, the scale comes from edit_mark.
 */
#include "mask/display_cursor_x.h"

#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "mask/display_cursor.h"
#include "mask/display_field.h"
#include "mask/display_mark.h"
#include "mask/field_desc.h"
#include "plat/dc.h"
#include "runtime/config_settings.h"
#include "win/draw_convert.h"
#include "win/font_classes.h"
#include "win/grid_paint_text.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace wolm {

int __msk_cursor_x(const mask_dialog& dlg, int field, const char* shown, int offset, int mouse_x)
{
    const int count = dlg.refs.field_count != nullptr ? *dlg.refs.field_count : 0;
    if (dlg.tables.desc == nullptr || field < 1 || field > count || dlg.tables.desc[field].text == nullptr)
        return 0;
    const field_desc& d = dlg.tables.desc[field];
    const int column = fld_desc_num(d, fd_column, 3);
    const char type = fld_desc_char(d, fd_type);
    if (shown == nullptr)
        shown = "";
    const int length = static_cast<int>(std::strlen(shown));
    // The offset is held within the text so that the view below cannot start behind its end; this
    // limited value is also what the result adds.
    if (offset < 0)
        offset = 0;
    if (offset > length)
        offset = length;
    const std::string_view text(shown + offset, static_cast<size_t>(length - offset));

    std::optional<plat::Dc> dc;
    // For a level outside the table dc stays empty, and widths are then counted in cell_width.
    if (dlg.level >= 0 && dlg.level < win_level_slots) {
        dc.emplace(plat::Dc::for_window(levels[dlg.level].window));
        const plat::Font font = win_class_font(ini_settings.gr_fieldfont);
        if (dc->valid() && font != plat::no_font)
            dc->select_font(font);
    }
    const int left = __win_col_to_x(column, dlg.level);
    const bool numeric = type == 'N' || type == 'D';
    if (numeric && dc && dc->valid()) {
        // The characters stand where the painter lays the number out.
        const int date_cells = type == 'D' ? msk_date_cells(d, static_cast<int>(text.size())) : 0;
        const double cells = date_cells > 0 ? date_cells : static_cast<double>(text.size());
        const std::vector<int> at = __win_amount_x(*dc, text, type == 'D', left + 1, __win_col_to_x(column + cells, dlg.level));
        int n = static_cast<int>(text.size());
        // With column 10, offset 0, boundaries at 101, 109 and 117 and the mouse at 112, n drops
        // from 2 to 1 and the answer is 11.
        while (n > 0 && at[static_cast<size_t>(n)] > mouse_x)
            --n;
        return column + n + offset;
    }
    // A text narrowed to fit the edited field is measured narrowed.
    const double scale = edit_mark.valid && edit_mark.level == dlg.level && edit_mark.column == column &&
                                 edit_mark.row == fld_desc_num(d, fd_row, 2)
                             ? edit_mark.scale
                             : 1.0;
    auto measure = [&dc, scale](std::string_view s) {
        return dc && dc->valid() ? static_cast<int>(dc->text_width(s) * scale) : static_cast<int>(s.size()) * cell_width;
    };
    // A number or date gets here only without a valid device context. Each character then measures
    // one cell_width, so a text within display_value_max fills field_px exactly and is not
    // shifted.
    const int field_px = static_cast<int>(text.size()) * cell_width;
    return column + msk_cursor_chars(text, mouse_x - left, numeric, field_px, measure) + offset;
}

} // namespace wolm
