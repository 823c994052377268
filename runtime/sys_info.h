#pragma once
// Small built-ins about the running program: the user's name, the elapsed
// time, and the integer remainder MOD.
#include <cstdint>

#include "runtime/str_obj.h"

namespace wolm {

// The login name of the user (a temp_pool slot); empty_str when the system
// knows none or it is longer than 254 characters.
str_obj* __sys_user_name();

// Milliseconds elapsed since the program started (a monotonic clock: a
// change of the time of day does not disturb it).
int64_t __sys_clock();

// MOD: the remainder of a divided by b with the sign of a (-7 MOD 3 is -1);
// a itself when b is 0.
int32_t __num_mod(int32_t a, int32_t b);

} // namespace wolm
