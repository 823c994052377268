#pragma once
// Editing a text variable in place: length fixing and trimming.
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

// Pads the variable with blanks to n characters or cuts it to n (n < 0 counts
// as 0). A variable that is too small grows by the assignment rule (capacity
// exactly n). pool_index is left as it was on entry. 1.
int __str_set_length(str_obj* var, int32_t n);

// flag non-zero: removes trailing blanks; flag 0: removes leading blanks and
// shifts the text left. Only the blank (0x20) counts. 1.
int __str_trim_in_place(int flag, str_obj* var);

} // namespace wolm
