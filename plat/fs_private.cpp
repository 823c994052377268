#include "plat/fs_private.h"

#include <cerrno>
#include <sys/stat.h>

#include "plat/path.h"

namespace plat {

int restrict_to_owner(const std::string& path)
{
    const std::string native = native_path(path);
    struct stat st;
    if (::stat(native.c_str(), &st) != 0)
        return -errno;
    if ((st.st_mode & 077) == 0)
        return 0;
    if (::chmod(native.c_str(), st.st_mode & 07700) != 0)
        return -errno;
    return 0;
}

} // namespace plat
