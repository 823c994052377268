/*
 * Turns a field's value into the characters shown on screen by merging it into the descriptor's
 * picture. __msk_format_value is the entry: it clears the result, picks one formatter by data type
 * first and field kind second, and ends the text. The formatters append through put, so the buffer
 * limit is kept in one place, and leave layout flags for the printing code. msk_password_mask
 * works on a finished text, so it has to run after formatting.
 */
#include "mask/display_format.h"
#include "runtime/cp850_text.h"

#include <cstring>

namespace wolm {
namespace {

bool is_digit_place(char c) { return c == '$' || c == '#' || c == '^'; }

// Appends one character unless the buffer is full.
void put(display_text& t, char c)
{
    // The last byte stays free for the ending zero that __msk_format_value writes at out.length;
    // characters beyond it are dropped.
    if (t.length < display_buffer_size - 1)
        t.text[t.length++] = c;
}

// Stops at display_value_max even without an ending zero, so the counted characters fit a buffer
// of display_value_max + 1.
int bounded_length(const char* s)
{
    int n = 0;
    while (n < display_value_max && s[n] != 0)
        ++n;
    return n;
}

// Buttons shown as text: the caption without leading blanks and "&",
// centred in the picture length; the character after the first "&" is the
// accelerator.
void format_button(const char* value, int pic_len, display_text& out)
{
    char caption[display_buffer_size];
    int n = 0, hotkey = 0;
    const char* p = value;
    while (*p == ' ')
        ++p;
    for (int i = 0; p[i] != 0 && i < display_value_max && n < display_buffer_size - 1; ++i) {
        if (p[i] == '&') {
            if (hotkey == 0)
                hotkey = n + 1;
            continue;
        }
        caption[n++] = p[i];
    }
    if (n > pic_len)
        n = pic_len;
    while (n > 0 && caption[n - 1] == ' ')
        --n;
    // An odd spare blank goes to the right. "&Save" in 10 places has n = 4, left = 3 and hotkey 1,
    // so hotkey_pos becomes 4, the S.
    int left = (pic_len - n) / 2;
    for (int i = 0; i < left; ++i)
        put(out, ' ');
    for (int i = 0; i < n; ++i)
        put(out, caption[i]);
    while (out.length < pic_len && out.length < display_buffer_size - 1)
        put(out, ' ');
    // No accelerator is set when the "&" ended the caption or its character was lost to the cut at
    // pic_len.
    if (hotkey > 0 && hotkey <= n) {
        out.hotkey_pos = left + hotkey;
        out.hotkey_char = caption[hotkey - 1];
    }
}

// Check boxes and radio buttons shown as text: one character.
void format_choice(const field_desc& d, const char* value, display_text& out)
{
    if (fld_desc_char(d, fd_kind) == field_kind_check)
        put(out, value[0] != 0 ? value[0] : ' ');
    else
        put(out, value[0] != 0 && value[0] == fld_desc_char(d, fd_allowed1) ? "■"_cp850[0] : ' ');
}

// Text fields: the value with its trailing blanks filled, merged into the
// "&" places of the picture.
void format_text(const char* picture, const format_inputs& in, display_text& out)
{
    char value[display_value_max + 1];
    int n = bounded_length(in.value);
    std::memcpy(value, in.value, n);
    int used_end = n;
    while (used_end > 0 && value[used_end - 1] == ' ')
        --used_end;
    // Only trailing blanks take the fill: "A B  " with fill "_" becomes "A B__".
    for (int i = used_end; i < n; ++i)
        value[i] = in.fill;
    int next = 0;
    for (const char* p = picture; *p != 0; ++p) {
        if (in.max_length > 0 && next >= in.max_length)
            break;
        if (*p == '&')
            put(out, next < n ? value[next++] : in.fill);
        else
            put(out, *p);
    }
    // A picture shorter than the option length does not cut the value: "&&&" with max_length 5 and
    // "ABCDE" gives ABC from the picture and DE here.
    if (in.max_length > 0)
        while (next < in.max_length && next < n)
            put(out, value[next++]);
    out.scroll = true;
}

// 1 when the integer part of field digits with d implied decimals is 0.
bool integer_part_zero(const char* v, int n, int d)
{
    for (int i = 0; i < n - d; ++i)
        if (v[i] >= '1' && v[i] <= '9')
            return false;
    return true;
}

// Walks the picture, spending one value character per digit place and replacing leading zeros at
// "$" places by the fill. The number "001234" with two decimals in "$$$#,##" and a blank fill
// gives "  12,34".
void format_digits(const field_desc& d, const char* picture, const format_inputs& in, display_text& out)
{
    const bool date = fld_desc_char(d, fd_type) == 'D';
    const char* v = in.value;
    const int n = bounded_length(v);
    int decimals = fld_desc_num(d, fd_decimals, 2);
    // With no digit 1 to 9 before the decimals, setting this to 0 lifts the distance test below,
    // so zeros at "$" places are suppressed even near the end of the picture.
    if (integer_part_zero(v, n, decimals))
        decimals = 0;
    const int pic_len = static_cast<int>(std::strlen(picture));
    bool significant = false;
    int next = 0;
    for (int i = 0; i < pic_len; ++i) {
        const char p = picture[i];
        if (is_digit_place(p)) {
            const char c = next < n ? v[next++] : ' ';
            if (significant || date) {
                // Date digits always show; once one stands, so do the separators.
                put(out, c);
                significant = significant || (date && c != ' ');
            } else if ((c == '0' || c == ' ') && p == '$' && (decimals == 0 || pic_len - i > decimals + 2)) {
                put(out, in.fill);
            } else {
                put(out, c);
                // A minus sign does not end the suppression: "-00005" in "$$$$$#" with a blank
                // fill gives "-    5".
                if (c != '-')
                    significant = true;
            }
        } else if (significant || in.fill != ' ' || in.proportional) {
            // A literal ahead of the first digit is blanked only when the fill is blank and the
            // font is not proportional.
            put(out, p);
        } else {
            put(out, ' ');
        }
    }
    if (n > 0 && v[0] == '-' && out.length > 0)
        out.text[0] = '-';
    if (date && in.zero_dates_shown == 0) {
        // Only zeros and separators: no digit 1 to 9 anywhere.
        bool zero = true;
        for (int i = 0; i < out.length && zero; ++i)
            zero = out.text[i] < '1' || out.text[i] > '9';
        if (zero)
            for (int i = 0; i < out.length; ++i)
                out.text[i] = ' ';
    }
    if (in.proportional) {
        out.numeric = true;
        out.date = date;
    }
}

} // namespace

int msk_picture_chars(const field_desc& d)
{
    if (d.text == nullptr)
        return 0;
    const int n = static_cast<int>(std::strlen(d.text)) - fd_picture;
    return n > 0 ? n : 0;
}

int __msk_format_value(const field_desc& d, const format_inputs& in, display_text& out)
{
    out = display_text{};
    if (d.text == nullptr || static_cast<int>(std::strlen(d.text)) < fd_picture)
        return 0;
    const char kind = fld_desc_char(d, fd_kind);
    if (shows_own_value(kind))
        return 1;
    const char* picture = d.text + fd_picture;
    const char* value = in.value != nullptr ? in.value : "";
    format_inputs safe = in;
    safe.value = value;
    const char type = fld_desc_char(d, fd_type);
    // The data type is tested before the kind, so a number or date never reaches the button or
    // choice formatters.
    if (type == 'N' || type == 'D')
        format_digits(d, picture, safe, out);
    else if (is_push_button(kind))
        format_button(value, msk_picture_chars(d), out);
    else if (kind == field_kind_check || kind == field_kind_radio)
        format_choice(d, value, out);
    else
        format_text(picture, safe, out);
    out.text[out.length] = 0;
    return 1;
}

void msk_password_mask(display_text& t, char fill)
{
    // Blanks inside the text are masked too, while the trailing run stays: "AB C__" with fill "_"
    // becomes "****__".
    int last = t.length;
    while (last > 0 && (t.text[last - 1] == ' ' || t.text[last - 1] == fill))
        --last;
    for (int i = 0; i < last; ++i)
        t.text[i] = '*';
}

} // namespace wolm
