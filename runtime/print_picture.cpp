/*
 * Works on a picture by byte offsets: picture_item_start finds where an item's part begins, and a
 * formatter then works from that offset. The skip functions only measure, while
 * picture_copy_literal and picture_format_text append to a print_text. Both sides must agree on
 * where literals and fields end, or an item would start inside its neighbour's part. No state is
 * kept, so each lookup walks the picture again from its beginning.
 */
#include "runtime/print_picture.h"


namespace wolm {

namespace {

bool is_number_field_char(char c)
{
    return c == '#' || c == '*' || c == '+' || c == '$';
}

bool is_text_field_char(char c)
{
    return c == '!' || c == '\\' || c == '&';
}

bool is_field_char(char c)
{
    return is_number_field_char(c) || is_text_field_char(c);
}

// Offset behind literal text starting at at: up to the next field
// character or the end, "_" escaping the character after it.
int32_t skip_literal(const char* picture, int32_t at)
{
    while (picture[at] != 0 && !is_field_char(picture[at])) {
        // "_#" is passed as a pair, so its "#" opens no field. A "_" at the very end has nothing
        // to escape and counts as itself.
        if (picture[at] == '_' && picture[at + 1] != 0)
            ++at;
        ++at;
    }
    return at;
}

// Offset behind the "\...\" field that opens at at.
int32_t skip_backslash_field(const char* picture, int32_t at)
{
    int32_t i = at + 1;
    while (picture[i] != 0 && picture[i] != '\\')
        ++i;
    return picture[i] == '\\' ? i + 1 : i;
}

// Offset behind the field that begins at at (a field character).
int32_t skip_field(const char* picture, int32_t at)
{
    char c = picture[at];
    if (c == '\\')
        return skip_backslash_field(picture, at);
    if (c == '!' || c == '&')
        return at + 1;
    int32_t end = picture_parse_number(picture, at).end;
    return end > at ? end : at + 1;
}

} // namespace

int32_t picture_item_start(const char* picture, int32_t n)
{
    int32_t at = 0;
    if (picture[0] == 0)
        return 0;
    // Each round passes one item's part, including the literal behind its field, because that text
    // is printed with the item. With "A# B#" item 2 starts at offset 4, on the second "#"; passing
    // that field reaches the end, so item 3 starts at 0 again. A picture without a field gives 0
    // for every item.
    for (int32_t item = 1; item < n; ++item) {
        at = skip_literal(picture, at);
        if (picture[at] == 0)
            at = 0;
        else
            at = skip_field(picture, at);
        if (picture[at] != 0)
            at = skip_literal(picture, at);
        if (picture[at] == 0)
            at = 0;
    }
    return at;
}

// Reads strictly left to right, each part optional. "$$##.##-" gives places 6, decimals 2,
// dollar_sign, trailing_sign '-' and an end 8 behind at; the point itself takes no place.
picture_number_field picture_parse_number(const char* picture, int32_t at)
{
    picture_number_field f;
    f.start = at;
    const char* p = picture;
    int32_t i = at;
    if (p[i] == '+') {
        f.leading_plus = true;
        ++f.places;
        ++i;
    }
    // Must be tested before the plain "**", which would otherwise match and leave the "$" to count
    // as an ordinary place.
    if (p[i] == '*' && p[i + 1] == '*' && p[i + 2] == '$') {
        f.asterisk_fill = true;
        f.dollar_sign = true;
        f.places += 3;
        i += 3;
    } else if (p[i] == '*' && p[i + 1] == '*') {
        f.asterisk_fill = true;
        f.places += 2;
        i += 2;
    }
    while (p[i] == '#' || p[i] == '$' || p[i] == '*') {
        if (p[i] == '$' && p[i + 1] == '$') {
            f.dollar_sign = true;
            f.places += 2;
            i += 2;
        } else {
            ++f.places;
            ++i;
        }
    }
    // A comma belongs to the field only directly before the point; anywhere else it ends the
    // field, so "#,###" parses as one "#".
    if (p[i] == ',' && p[i + 1] == '.') {
        f.thousands = true;
        f.has_point = true;
        ++f.places;
        i += 2;
    } else if (p[i] == '.') {
        f.has_point = true;
        ++i;
    }
    if (f.has_point) {
        while (p[i] == '#') {
            ++f.decimals;
            ++f.places;
            ++i;
        }
    }
    if (!f.leading_plus && (p[i] == '-' || p[i] == '+')) {
        f.trailing_sign = p[i];
        ++i;
    }
    f.end = i;
    return f;
}

int32_t picture_copy_literal(const char* picture, int32_t at, bool stop_at_point, print_text* out)
{
    while (picture[at] != 0 && !is_field_char(picture[at]) && !(stop_at_point && picture[at] == '.')) {
        if (picture[at] == '_' && picture[at + 1] != 0)
            ++at;
        out->add(picture[at]);
        ++at;
    }
    return at;
}

void picture_format_text(const char* picture, int32_t at, const char* item, int32_t item_len, print_text* out)
{
    // Before the field, number field characters and "_" are plain literals.
    while (picture[at] != 0 && !is_text_field_char(picture[at]))
        out->add(picture[at++]);
    if (picture[at] == 0)
        return;
    char c = picture[at];
    if (c == '!') {
        out->add(item_len > 0 ? item[0] : ' ');
        ++at;
    } else if (c == '&') {
        out->add(item, item_len);
        ++at;
    } else {
        int32_t end = skip_backslash_field(picture, at);
        // The width counts both backslashes: a pair with two blanks between is 4 wide, cuts a
        // 6-byte item to 4 bytes and pads a 1-byte item with 3 blanks.
        int32_t width = end - at;
        int32_t taken = item_len < width ? item_len : width;
        out->add(item, taken);
        out->add_repeated(' ', width - taken);
        at = end;
    }
    picture_copy_literal(picture, at, true, out);
}

} // namespace wolm
