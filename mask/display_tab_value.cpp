/*
 * Resolves a tab position to a field number and the text it shows, returning early for empty
 * positions, controls and unshowable fields.
 */
#include "mask/display_tab_value.h"

#include "mask/display_field.h"
#include "mask/display_redisplay.h"

namespace wolm {

int msk_tab_value(const mask_dialog& dlg, int pos, bool store_hidden, char (&value)[display_value_max + 1],
                  int& option)
{
    const int f = dlg.tables.tab_order[pos];
    if (f <= 0)
        return 0;
    const field_desc& d = dlg.tables.desc[f];
    if (d.text == nullptr || __fld_is_control(&d))
        return 0;
    int length = fld_desc_num(d, fd_width, 3);
    option = fld_desc_char(d, fd_type) == 'A' ? msk_option_length(dlg, f) : 0;
    if (option > 0)
        length = option;
    // Without a variable table an empty field_var goes to msk_value_text, whose negative result
    // then means nothing to show.
    const field_var var = dlg.tables.var != nullptr ? dlg.tables.var[f] : field_var{};
    if (msk_value_text(d, var, length, value, sizeof value, store_hidden) < 0)
        return 0;
    return f;
}

} // namespace wolm
