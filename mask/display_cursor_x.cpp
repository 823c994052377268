#include "mask/display_cursor_x.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "mask/display_cursor.h"
#include "mask/field_desc.h"
#include "plat/dc.h"
#include "runtime/config_settings.h"
#include "win/draw_convert.h"
#include "win/font_classes.h"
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
    if (offset < 0)
        offset = 0;
    if (offset > length)
        offset = length;
    const std::string_view text(shown + offset, static_cast<size_t>(length - offset));

    std::optional<plat::Dc> dc;
    if (dlg.level >= 0 && dlg.level < win_level_slots) {
        dc.emplace(plat::Dc::for_window(levels[dlg.level].window));
        const plat::Font font = win_class_font(ini_settings.gr_fieldfont);
        if (dc->valid() && font != plat::no_font)
            dc->select_font(font);
    }
    auto measure = [&dc](std::string_view s) {
        return dc && dc->valid() ? dc->text_width(s) : static_cast<int>(s.size()) * cell_width;
    };
    const int available = mouse_x - __win_col_to_x(column, dlg.level);
    const bool numeric = type == 'N' || type == 'D';
    const int field_px = static_cast<int>(text.size()) * cell_width;
    return column + msk_cursor_chars(text, available, numeric, field_px, measure) + offset;
}

} // namespace wolm
