#pragma once
// REPLACE on texts.
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

// s with its first n non-overlapping occurrences of t replaced by u,
// scanning left to right, as a temporary; n <= 0 or n at least the number
// of occurrences replaces all; an empty t replaces nothing (a copy of s).
// Out of memory ends the program.
str_obj* __str_replace(const str_obj* s, const str_obj* t, const str_obj* u, int32_t n);

} // namespace wolm
