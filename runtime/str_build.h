#pragma once
// Building texts: CHR$, STRING$/SPACE$ and integers as text. Results are
// temporaries of the pool; rejected arguments are reported as error messages.
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

// A one-character text holding byte n. n < 0 or n > 255 shows
// "Zahl < 0 oder > 255 in CHR$" and gives a one-character text holding byte 0.
str_obj* __str_chr(int32_t n);

// n copies of the first byte of c (n bytes 0 when c is empty); serves both
// STRING$ and SPACE$. n < 0: "Fehlerhafte Anzahl bei STRING$/SPACE$: " + n
// and empty_str.
str_obj* __str_string(int32_t n, const str_obj* c);

// v in decimal, "-" first when negative; flag 1 puts one blank before it.
str_obj* __str_from_int(int flag, int32_t v);

} // namespace wolm
