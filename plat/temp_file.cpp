/*
 * Chooses the folder, has mkstemp complete and create the name there, and closes the file at once,
 * so the caller gets only a path and has to open and remove the file itself.
 */
#include "plat/temp_file.h"

#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "plat/codepage.h"

namespace plat {

std::string make_temp_file(const std::string& prefix)
{
    const char* dir = std::getenv("TMPDIR");
    std::string folder = dir != nullptr && dir[0] != 0 ? dir : "/tmp";
    if (folder.back() != '/')
        folder += '/';
    std::string pattern = folder + prefix + "XXXXXX";
    // mkstemp overwrites the six X in place, so it needs a writable copy ending in a zero.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    const int fd = ::mkstemp(name.data());  // creates the file 0600
    if (fd < 0)
        return std::string();
    ::close(fd);
    return utf8_to_cp850(name.data());
}

} // namespace plat
