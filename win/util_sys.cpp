#include "win/util_sys.h"

#include <cstring>

#include "plat/os_version.h"

namespace wolm {

namespace {

// Where the system keeps the programs every installation has, the place a
// statement looks for a system program.
constexpr char system_dir[] = "/usr/bin";

} // namespace

int __win_os_version(int* nt, int* major, int* minor)
{
    plat::os_version_info info;
    plat::os_version(info);
    if (nt != nullptr)
        *nt = 1;
    if (major != nullptr)
        *major = info.major;
    if (minor != nullptr)
        *minor = info.minor;
    return 1;
}

int __sys_system_dir(str_obj* dir)
{
    if (dir == nullptr || dir->data == nullptr)
        return 1;
    const int32_t n = static_cast<int32_t>(std::strlen(system_dir));
    if (n > dir->capacity) {
        dir->len = 0;
        dir->data[0] = '\0';
        return 1;
    }
    std::memcpy(dir->data, system_dir, static_cast<size_t>(n) + 1);
    dir->len = n;
    return 1;
}

} // namespace wolm
