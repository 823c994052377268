// Classifying the picture of an input line.
#include "mask/input_line_picture.h"

#include <cstring>

namespace wolm {

// Decides from its placeholders whether a picture edits text, a number or a date. The first pass
// finds the kind and stops at a mixture; a date is settled at its first "^" by comparing the whole
// picture. Numbers then get a second pass for digit order and the decimal character. An empty
// picture stays invalid.
int __msk_classify_picture(const str_obj* picture, char decimal)
{
    const char* p = picture && picture->data ? picture->data : "";
    const int n = picture && picture->data ? picture->len : 0;
    int kind = picture_invalid;
    for (int i = 0; i < n; ++i) {
        const char c = p[i];
        int here = picture_invalid;
        if (c == '&')
            here = picture_text;
        else if (c == '#' || c == '$')
            here = picture_number;
        else if (c == '^')
            here = picture_date;
        if (here == picture_invalid)
            continue;
        if (kind != picture_invalid && kind != here)
            return picture_invalid;
        if (here == picture_date) {
            const bool whole = (n == 10 && std::memcmp(p, "^^.^^.^^^^", 10) == 0) ||
                               (n == 8 && std::memcmp(p, "^^.^^.^^", 8) == 0);
            return whole ? picture_date : picture_invalid;
        }
        kind = here;
    }
    if (kind == picture_number) {
        // "$$#.##" passes, but "#.$$" fails, because the order also counts across the decimal
        // character.
        bool hash_seen = false;
        int decimals = 0;
        for (int i = 0; i < n; ++i) {
            if (p[i] == '#')
                hash_seen = true;
            else if (p[i] == '$' && hash_seen)
                return picture_invalid;
            if (decimal != '\0' && p[i] == decimal && ++decimals > 1)
                return picture_invalid;
        }
    }
    return kind;
}

} // namespace wolm
