#include "runtime/sys_info.h"

#include <string>

#include "plat/clock_wait.h"
#include "plat/system_info.h"

namespace wolm {

namespace {
constexpr std::size_t max_user_name = 254;
// Taken while the program starts, before any routine runs.
const int64_t program_start_ms = plat::monotonic_ms();
} // namespace

str_obj* __sys_user_name()
{
    std::string name = plat::user_name();
    if (name.empty() || name.size() > max_user_name)
        return &empty_str;
    return str_temp_n(name.data(), static_cast<int32_t>(name.size()));
}

int64_t __sys_clock()
{
    return plat::monotonic_ms() - program_start_ms;
}

int32_t __num_mod(int32_t a, int32_t b)
{
    if (b == 0)
        return a;
    // -1 divides everything; INT32_MIN % -1 would overflow.
    if (b == -1)
        return 0;
    return a % b;
}

} // namespace wolm
