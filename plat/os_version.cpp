/*
 * Splits the release string that uname gives: the leading digits become the major number, those
 * after the first dot the minor one, which stays 0 without a dot.
 */
#include "plat/os_version.h"

#include <sys/utsname.h>

#include <cstdlib>

namespace plat {

bool os_version(os_version_info& info)
{
    info = os_version_info{};
    utsname names{};
    if (uname(&names) != 0)
        return false;
    char* rest = nullptr;
    long major = std::strtol(names.release, &rest, 10);
    if (rest == names.release)
        return false;
    long minor = 0;
    if (*rest == '.')
        minor = std::strtol(rest + 1, nullptr, 10);
    info.major = static_cast<int>(major);
    info.minor = static_cast<int>(minor);
    return true;
}

} // namespace plat
