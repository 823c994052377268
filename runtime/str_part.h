#pragma once
// Parts of a text: LEFT$, RIGHT$, MID$ and RSTRIP.
//
// Results are temporaries of the pool. Rejected arguments show an error
// message naming the offending number and give empty_str, leaving the pool
// index unchanged. Lengths and positions count bytes.
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

// The first n characters; the whole text when n exceeds its length; an empty
// temporary for n = 0. n < 0: "Anzahl < 1 oder > 65534 bei LEFT$/RIGHT$: " + n.
str_obj* __str_left(const str_obj* s, int32_t n);

// The last n characters, otherwise as __str_left.
str_obj* __str_right(const str_obj* s, int32_t n);

// count characters from the 1-based start, cut to what is left. count -9999
// means up to the end (empty_str without a message when start lies beyond
// the end). start beyond the end or count 0 give empty_str without a
// message. start < 1 or count < 0: "Argument < 1 oder > 65534 bei MID$: "
// + the count when start lies in 1..65534, otherwise + the start.
constexpr int32_t mid_to_end = -9999;
str_obj* __str_mid(const str_obj* s, int32_t start, int32_t count);

// s without its last n characters (an empty temporary when n exceeds the
// length). n < 0: "Anzahl < 1 LSTRIP/RSTRIP/MSTRIP: " + n.
str_obj* __str_rstrip(const str_obj* s, int32_t n);

} // namespace wolm
