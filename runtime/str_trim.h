#pragma once
// RTRIM and LTRIM as temporaries. Only the blank (0x20) counts.
#include "runtime/str_obj.h"

namespace wolm {

// flag non-zero: s without trailing blanks; flag 0: s without leading blanks.
// empty_str when the pool is full.
str_obj* __str_trim(int flag, const str_obj* s);

} // namespace wolm
