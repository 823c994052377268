// Reading field descriptors column by column.
#include "mask/field_desc.h"

#include <cstring>

#include "runtime/str_plain.h"

namespace wolm {

namespace {

// A missing text counts as length 0, so the column readers fall back to 0 or a blank without a
// null test of their own.
int text_length(const field_desc& d) { return d.text ? static_cast<int>(std::strlen(d.text)) : 0; }

// Allowed characters: the twenty-character list of columns 17-26 and 42-51;
// its trailing blanks are padding, not allowed characters.
void read_allowed(const field_desc& d, char* out)
{
    int n = 0;
    for (int c = fd_allowed1; c < fd_allowed1 + 10; ++c)
        out[n++] = fld_desc_char(d, c);
    for (int c = fd_allowed2; c < fd_allowed2 + 10; ++c)
        out[n++] = fld_desc_char(d, c);
    // Blanks inside the list stay allowed characters. A list of nothing but blanks becomes "",
    // which text entry takes as no restriction.
    while (n > 0 && out[n - 1] == ' ')
        --n;
    out[n] = '\0';
}

} // namespace

int32_t fld_desc_num(const field_desc& d, int column, int width)
{
    // The number must lie wholly inside the text: in 56 characters, two columns from 55 would end
    // at 57, so the result is 0.
    if (column + width > text_length(d))
        return 0;
    return __str_atoi_n(d.text, column, width);
}

char fld_desc_char(const field_desc& d, int column)
{
    if (column < 0 || column >= text_length(d))
        return ' ';
    return d.text[column];
}

int fld_desc_read(const field_desc& d, field_info& info)
{
    // Reset before the length check, so that a failed read leaves defaults and not the values of
    // the field read before.
    info = field_info{};
    if (text_length(d) < field_desc_min_length)
        return 0;
    info.row = fld_desc_num(d, fd_row, 2);
    info.column = fld_desc_num(d, fd_column, 3);
    info.width = fld_desc_num(d, fd_width, 3);
    info.decimals = fld_desc_num(d, fd_decimals, 2);
    info.negative = fld_desc_char(d, fd_negative);
    info.blink = fld_desc_char(d, fd_blink);
    info.kind = fld_desc_char(d, fd_kind);
    info.colour = fld_desc_char(d, fd_colour);
    info.enabled = fld_desc_char(d, fd_enabled) == 'J';
    info.case_mode = fld_desc_char(d, fd_case);
    info.char_class = fld_desc_char(d, fd_char_class);
    read_allowed(d, info.allowed);
    // The two digits stand apart: '1' in column 40 and '2' in column 27 give 12.
    info.key_number = fld_desc_num(d, fd_key_tens, 1) * 10 + fld_desc_num(d, fd_key_units, 1);
    info.auto_leave = fld_desc_char(d, fd_auto_leave) == 'J';
    info.entry_routine = fld_desc_num(d, fd_entry, 3);
    info.exit_routine = fld_desc_num(d, fd_exit, 3);
    info.data_type = fld_desc_char(d, fd_type);
    info.file_number = fld_desc_num(d, fd_file, 2);
    // Two blanks would read as 0 like "00", so they are tested first to keep the default style
    // (-1) apart from style 0.
    const bool default_style = fld_desc_char(d, fd_style) == ' ' && fld_desc_char(d, fd_style + 1) == ' ';
    info.text_style = default_style ? -1 : fld_desc_num(d, fd_style, 2);
    // The picture points into the descriptor and is valid only as long as that text; the length
    // check above guarantees that column 55 exists.
    info.picture = d.text + fd_picture;
    return 1;
}

int __fld_is_control(const field_desc* d)
{
    if (!d || !d->text)
        return 0;
    const char k = fld_desc_char(*d, fd_kind);
    return k != ' ' && std::strchr("BPCORLIET", k) ? 1 : 0;
}

const char* fld_caption(const field_desc& d)
{
    if (d.caption && d.caption->data)
        return d.caption->data;
    // A text of exactly 56 characters ends at column 55, hence "<=" and an empty caption.
    if (text_length(d) <= fd_caption_text)
        return "";
    return d.text + fd_caption_text;
}

} // namespace wolm
