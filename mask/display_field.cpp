#include "mask/display_field.h"

#include <cstring>

#include "mask/edit_font.h"
#include "mask/mask_options.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "win/look_colours.h"
#include "win/paint_text_state.h"

namespace wolm {
namespace {

// Colour class number of a colour letter; 0 for a letter that names none.
int class_of_letter(char c)
{
    switch (c) {
    case 'N': return 1;
    case 'D': return 2;
    case 'I': return 3;
    case 'M': return 4;
    case 'S': return 5;
    case 'E': return 6;
    case 'U': return 7;
    default: return 0;
    }
}

void copy_rgb(int* to, int element)
{
    const int* c = win_gui_colour(element);
    for (int i = 0; i < 3; ++i)
        to[i] = c != nullptr ? c[i] : -1;
}

// The GUI colours of fields override the colour class: the field colours
// (unless the text is highlighted), and for a disabled field the disabled
// colours, each only when all three of its components are set.
void field_rgb_overrides(const field_desc& d)
{
    if (!text_paint.out_highlight) {
        copy_rgb(text_paint.out_text_rgb, gui_field_text);
        copy_rgb(text_paint.out_back_rgb, gui_field_background);
    }
    if (fld_desc_char(d, fd_enabled) == 'N') {
        if (win_gui_colour_set(gui_disabled_text))
            copy_rgb(text_paint.out_text_rgb, gui_disabled_text);
        if (win_gui_colour_set(gui_disabled_background))
            copy_rgb(text_paint.out_back_rgb, gui_disabled_background);
    }
}

} // namespace

int __fld_class_colours(const field_desc* d, int& foreground, int& background)
{
    const int k = d != nullptr ? class_of_letter(fld_desc_char(*d, fd_colour)) : 0;
    if (k == 0) {
        foreground = con_foreground;
        background = con_background;
    } else {
        foreground = colour_class[k][0];
        background = colour_class[k][1];
    }
    return 1;
}

bool msk_field_font_proportional() { return (ini_settings.gr_fieldfont & 1) == 0; }

int msk_date_cells(const field_desc& d, int length)
{
    const int digits = fld_desc_num(d, fd_width, 3);
    return digits > 0 && digits < length ? digits : 0;
}

int msk_print_field(const field_desc& d, int row, int column, const display_text& t, bool edited)
{
    const int saved_fg = con_foreground, saved_bg = con_background;
    {
        const text_state_kept kept;
        int fg = 0, bg = 0;
        __fld_class_colours(&d, fg, bg);
        __con_color(fg, bg);
        text_paint.out_font_attr = ini_settings.gr_fieldfont;
        // The field being edited shows the highlighted style the walk gave
        // it; every other field prints plain.
        const bool highlighted = edited && current_field_print.highlight != 0;
        text_paint.out_highlight = highlighted ? 1 : 0;
        text_paint.out_frame_style = highlighted ? current_field_print.style : msk_field_text_style(&d);
        text_paint.out_field_box = 1;
        text_paint.draw_blink = fld_desc_char(d, fd_blink) == 'J' && !edited ? 1 : 0;
        text_paint.out_amount_align = t.numeric ? 1 : 0;
        text_paint.out_date_field = t.date ? 1 : 0;
        text_paint.out_clip_field = t.scroll ? 1 : 0;
        text_paint.out_clip_width = t.scroll ? (t.cells > 0 ? t.cells : t.length) : t.numeric ? t.cells : 0;
        field_rgb_overrides(d);
        __con_print_at(row, column, t.text, t.length);
    }
    text_paint.draw_blink = 0;
    text_paint.out_field_box = 0;
    __con_color(saved_fg, saved_bg);
    return 1;
}

int msk_show_value(const field_desc& d, const char* value, int max_length, bool edited)
{
    if (d.text == nullptr || static_cast<int>(std::strlen(d.text)) < fd_picture)
        return 0;
    const char saved_fill = fill_char;
    if (fld_desc_char(d, fd_enabled) == 'N' || ini_settings.gr_standard_color == 1)
        fill_char = ' ';
    format_inputs in;
    in.value = value;
    in.max_length = max_length;
    in.proportional = msk_field_font_proportional();
    in.fill = fill_char;
    in.zero_dates_shown = mask_options.show_zero_dates;
    display_text t;
    __msk_format_value(d, in, t);
    if (fld_desc_char(d, fd_case) == 'P')
        msk_password_mask(t, fill_char);
    // A text field of an entry or display kind keeps to its picture's cells;
    // a longer value is cut there.
    const char kind = fld_desc_char(d, fd_kind);
    if (t.scroll && (kind == 'H' || kind == 'D' || kind == 'M'))
        t.cells = msk_picture_chars(d);
    else if (t.date)
        t.cells = msk_date_cells(d, t.length);
    msk_print_field(d, fld_desc_num(d, fd_row, 2), fld_desc_num(d, fd_column, 3), t, edited);
    fill_char = saved_fill;
    return 1;
}

} // namespace wolm
