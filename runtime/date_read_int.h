#pragma once
// Reading the number parts of a date (day, month, year) from text.
#include <cstdint>

namespace wolm {

// At most n characters of text as an integer: leading blanks, an optional
// sign, then digits up to the first other character; 0 when there are no
// digits. Reading stops once the value has reached 100000000, so that no
// digit string can overflow; every date part is far below that.
// text must hold at least n characters (it need not be NUL-terminated).
int32_t dat_read_int(const char* text, int32_t n);

} // namespace wolm
