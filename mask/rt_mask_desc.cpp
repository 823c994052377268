// Converting a run-time descriptor into a field descriptor.
#include "mask/rt_mask_desc.h"

#include <cstdio>
#include <cstring>

#include "mask/field_desc.h"
#include "runtime/str_case.h"
#include "runtime/str_plain.h"
#include "win/win_level.h"

namespace wolm {

// Checks a short run-time descriptor and rewrites it as a fixed-column field descriptor in
// runtime_desc_buffer. The buffer is first filled with blanks up to the picture column, the
// checked values are then written over those blanks, and the picture is appended last. The first
// failed check returns its code at once and leaves the buffer partly filled, so its content counts
// only after a result of 0. As every conversion reuses this one buffer, a caller has to copy the
// text before the next field is converted.
std::string runtime_desc_buffer;

namespace {

bool numeric_form(int form) { return form == 2 || form == 4; }
bool checks_length(int form) { return form == 1 || form == 2; }
bool text_form(int form) { return form == 1 || form == 3; }

// The letter of a flag column, upper-cased; 0 when it is not one of allowed.
char flag(const char* text, int column, const char* allowed)
{
    const char c = str_upper_char(text[column]);
    return c != '\0' && std::strchr(allowed, c) ? c : '\0';
}

// Writes the value right-aligned with leading zeros and keeps just the last digits that fit, so
// the text never changes length: 7 in three digits gives "007", 1234 gives "234".
void put_number(std::string& out, int column, int digits, int value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", digits, value);
    out.replace(static_cast<size_t>(column), static_cast<size_t>(digits), buf + std::strlen(buf) - digits);
}

bool is_date_picture(const char* picture)
{
    return std::strcmp(picture, "^^.^^.^^") == 0 || std::strcmp(picture, "^^^^.^^.^^") == 0 ||
           std::strcmp(picture, "^^.^^.^^^^") == 0;
}

} // namespace

int __msk_parse_runtime_desc(const str_obj* descriptor, int form, int icon, const str_obj* variable,
                             const char* decimal_char, int entry_routine, int exit_routine)
{
    runtime_desc_buffer.clear();
    const char* in = descriptor && descriptor->data ? descriptor->data : "";
    const int length = descriptor && descriptor->data ? descriptor->len : 0;
    // The checks below read columns 0-35 directly, so a shorter text is refused before any of them
    // is touched.
    if (length < runtime_desc_min_length)
        return rt_bad_descriptor;
    std::string& out = runtime_desc_buffer;
    // With exactly fd_picture blanks in place, each replace below keeps the length and the final
    // append puts the picture at column fd_picture.
    out.assign(fd_picture, ' ');

    const int level = current_level;
    const int rows = level > 0 ? levels[level].rows : screen_rows;
    const int cols = level > 0 ? levels[level].cols : screen_cols;

    if (__str_atoi_n(in, 1, 2) > rows)
        return rt_bad_row;
    out.replace(fd_row, 2, in + 1, 2);
    if (__str_atoi_n(in, 3, 2) > cols)
        return rt_bad_column;
    out.replace(fd_column2, 2, in + 3, 2);
    // The column is stored twice, once as the two digits given and once as three digits with a
    // leading zero: "52" gives "52" and "052".
    out[fd_column] = '0';
    out.replace(fd_column + 1, 2, in + 3, 2);

    const char kind = in[0];
    // strchr also finds the terminating zero of the list, so an empty kind has to be ruled out
    // first.
    if (kind == '\0' || !std::strchr("ESBPRC", kind))
        return rt_bad_kind;
    out[fd_kind] = kind == 'E' ? (form == 3 || form == 4 ? field_kind_variable : field_kind_entry) : kind;

    const char* picture = in + runtime_desc_min_length;
    const char decimal = decimal_char && decimal_char[0] ? decimal_char[0] : '\0';
    int width = 0;
    int decimal_positions = 0;
    // A radio button or check box is one cell wide; the caption that follows in the picture does
    // not count.
    if (kind == 'R' || kind == 'C') {
        width = 1;
    } else {
        bool after_decimal = false;
        // Only the placeholders & # $ ^ count towards the width, other characters are literals.
        // With form 2 and the decimal mark ',' the picture "###,##" gives width 5 and 2 decimal
        // positions, so columns 5-6 must hold 02 and the variable must be 5 long.
        for (const char* p = picture; *p; ++p) {
            if (numeric_form(form) && decimal != '\0' && *p == decimal) {
                if (after_decimal)
                    return rt_decimal_twice;
                after_decimal = true;
            }
            if (*p == '&' || *p == '#' || *p == '$' || *p == '^')
                ++width;
            if (after_decimal && (*p == '#' || *p == '$'))
                ++decimal_positions;
        }
    }
    if (checks_length(form) && (variable ? variable->len : 0) != width)
        return rt_bad_length;
    put_number(out, fd_width, 3, width);

    int decimals = 0;
    if (numeric_form(form)) {
        decimals = __str_atoi_n(in, 5, 2);
        if (decimals > width)
            return rt_decimals_too_many;
        // Form 4 takes the stated decimals without comparing them with the picture; they are just
        // limited by the width.
        if (form == 2 && decimals != decimal_positions)
            return rt_decimals_differ;
    }
    put_number(out, fd_decimals, 2, decimals);

    if (numeric_form(form)) {
        const char c = flag(in, 7, "JN");
        if (!c)
            return rt_bad_negative;
        out[fd_negative] = c;
    }
    char c = flag(in, 8, "JN");
    if (!c)
        return rt_bad_blink;
    out[fd_blink] = c;
    if (!(c = flag(in, 9, "DEIMNSU")))
        return rt_bad_colour;
    out[fd_colour] = c;
    if (!(c = flag(in, 10, "JN")))
        return rt_bad_enabled;
    // A field showing today's date is stored as not enabled whatever the letter says, yet the
    // letter must still be J or N.
    out[fd_enabled] = kind == 'S' ? 'N' : c;
    if (!(c = flag(in, 11, "IA")))
        return rt_bad_io_mark;
    out[fd_io_mark] = c;
    if (!numeric_form(form)) {
        if (!(c = flag(in, 12, "AGK")))
            return rt_bad_case;
        out[fd_case] = c;
        if (!(c = flag(in, 13, "JN")))
            return rt_bad_char_class;
        out[fd_char_class] = c;
    }
    if (text_form(form)) {
        // The two area texts are copied together as soon as one of the twenty characters is not
        // blank.
        bool any = false;
        for (int i = 16; i < 36; ++i)
            any = any || in[i] != ' ';
        if (any) {
            out.replace(fd_allowed1, 10, in + 16, 10);
            out.replace(fd_allowed2, 10, in + 26, 10);
        }
    }
    if (form == 3 || form == 4) {
        const char digit = in[14];
        if (digit != ' ' && (digit < '0' || digit > '9'))
            return rt_bad_key_digit;
        out[fd_key_units] = digit;
    }
    out[fd_key_tens] = ' ';
    if (!(c = flag(in, 15, "JN")))
        return rt_bad_auto_leave;
    out[fd_auto_leave] = c;

    // The date field gets routine number 0 for both entry and exit, whatever the caller passed.
    put_number(out, fd_entry, 3, kind == 'S' ? 0 : entry_routine);
    put_number(out, fd_exit, 3, kind == 'S' ? 0 : exit_routine);
    const bool has_date_digit = std::memchr(in, '^', static_cast<size_t>(length)) != nullptr;
    char type = 'A';
    if (kind == 'S')
        type = 'N';
    else if (numeric_form(form))
        type = has_date_digit ? 'D' : 'N';
    // N for today's date, D for a numeric form with a '^' in it, N for other numeric forms and A
    // for the text forms.
    out[fd_type] = type;
    put_number(out, fd_file, 2, icon);
    out[fd_style] = out[fd_style + 1] = ' ';
    out.append(picture, static_cast<size_t>(length - runtime_desc_min_length));
    // This applies to text forms too: "^^.^^.^^" passes, while "^^/^^/^^" is refused although the
    // buffer is complete by then.
    if (has_date_digit && !is_date_picture(picture))
        return rt_bad_descriptor;
    return 0;
}

std::string msk_runtime_desc_at(const char* model, int column)
{
    std::string d = model ? model : "";
    if (d.size() < 5)
        return d;
    char digits[8];
    // 7 becomes "07" and 105 becomes "05", so the replacement always fits the two columns.
    std::snprintf(digits, sizeof digits, "%02d", column % 100);
    d.replace(3, 2, digits);
    return d;
}

} // namespace wolm
