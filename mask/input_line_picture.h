#pragma once
// The kind of value an input-line picture edits.
//   1 text    "&" (any character)
//   2 number  "#" and "$" (digits) with the decimal character; no "$" after a
//             "#", the decimal character at most once
//   3 date    "^": the whole picture "^^.^^.^^^^" or "^^.^^.^^"
// Other characters are literals. A picture that mixes kinds, breaks one of
// the rules or has no placeholder is invalid.
#include "runtime/str_obj.h"

namespace wolm {

constexpr int picture_invalid = 0;
constexpr int picture_text = 1;
constexpr int picture_number = 2;
constexpr int picture_date = 3;

// The picture's kind (picture_invalid when it is not valid); decimal: the
// decimal character of number pictures.
int __msk_classify_picture(const str_obj* picture, char decimal);

} // namespace wolm
