#include "mask/edit_font.h"

#include "runtime/config_settings.h"

namespace wolm {

field_print_state current_field_print;

int msk_field_text_style(const field_desc* desc)
{
    if (desc == nullptr || desc->text == nullptr)
        return ini_settings.gr_fieldstyle;
    if (fld_desc_char(*desc, fd_style) == ' ' && fld_desc_char(*desc, fd_style + 1) == ' ')
        return ini_settings.gr_fieldstyle;
    const int style = fld_desc_num(*desc, fd_style, 2);
    // The grey panels fill a field's box in the grey of the mask window and
    // draw no edge around it: an entry field the user types into, or a date,
    // would show nothing while empty. It prints as the other fields do.
    const bool panel = style == 10 || style == 11;
    if (panel && fld_desc_char(*desc, fd_kind) == 'H' &&
        (fld_desc_char(*desc, fd_enabled) == 'J' || fld_desc_char(*desc, fd_type) == 'D'))
        return ini_settings.gr_fieldstyle;
    return style;
}

int msk_partner_style(int style)
{
    switch (style) {
    case 2: return 3;
    case 3: return 2;
    case 4: return 5;
    case 5: return 4;
    case 10: return 11;
    case 11: return 10;
    default: return style;
    }
}

int __msk_field_font(const field_desc* desc)
{
    current_field_print = {ini_settings.gr_fieldfont, msk_field_text_style(desc), 0};
    return 1;
}

int __msk_field_style(const field_desc* desc, int, int)
{
    current_field_print.highlight = 1;
    current_field_print.style = msk_partner_style(msk_field_text_style(desc));
    return 1;
}

int msk_text_font()
{
    current_field_print = {ini_settings.gr_textfont, 0, 0};
    return 1;
}

} // namespace wolm
