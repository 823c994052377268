/*
 * Cuts a descriptor string into a rep_field by fixed character positions. Numbers go through
 * rep_digits_at and single characters through a lookup that yields a blank past the end, so a
 * short descriptor gives zeros, blanks and false flags instead of reading beyond its terminator.
 */
#include "print/report/rep_layout.h"

#include <cstring>

namespace wolm {

namespace {
constexpr std::size_t picture_start = 38;
} // namespace

int rep_digits_at(const char* text, std::size_t at, std::size_t count)
{
    const std::size_t length = std::strlen(text);
    int value = 0;
    // A blank counts as a digit 0, so numbers must be right-aligned: " 7" gives 7, but "7 " gives
    // 70.
    for (std::size_t k = at; k < at + count && k < length; ++k)
        value = value * 10 + (text[k] >= '0' && text[k] <= '9' ? text[k] - '0' : 0);
    return value;
}

rep_field rep_parse_field(const char* d)
{
    const std::size_t length = std::strlen(d);
    auto at = [&](std::size_t k) { return k < length ? d[k] : ' '; };
    rep_field f;
    f.line = rep_digits_at(d, 0, 2);
    f.width = rep_digits_at(d, 4, 3);
    f.decimals = rep_digits_at(d, 7, 2);
    f.kind = at(11);
    f.group = at(12) == 'J';
    f.section = at(17);
    f.column = rep_digits_at(d, 18, 3);
    f.routine = rep_digits_at(d, 29, 3);
    f.bold = at(32) == 'J';
    f.italic = at(33) == 'J';
    f.underline = at(34) == 'J';
    f.type = at(35);
    f.group_lines = rep_digits_at(d, 36, 2);
    if (length > picture_start) {
        const char* picture = d + picture_start;
        const char* blank = std::strchr(picture, ' ');
        f.picture.assign(picture, blank ? static_cast<std::size_t>(blank - picture) : std::strlen(picture));
        // The extension has no fixed position: it is counted from the blank that ends the picture,
        // so a picture can hold no blank itself.
        if (blank) {
            const std::size_t ext = static_cast<std::size_t>(blank - d) + 1;
            f.has_extension = true;
            f.ext_line_height = rep_digits_at(d, ext, 4);
            f.ext_char_width = rep_digits_at(d, ext + 4, 4);
            f.ext_right = at(ext + 8) == 'J';
            f.ext_centred = at(ext + 9) == 'J';
            if (length > ext + 10)
                f.ext_face.assign(d + ext + 10);
            while (!f.ext_face.empty() && f.ext_face.back() == ' ')
                f.ext_face.pop_back();
        }
    }
    return f;
}

} // namespace wolm
