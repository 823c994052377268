#pragma once
// Directory listing.
//
// Paths are program text (code page 850, "\" or "/", drive letters as
// mapped by plat/path.h); entry names come back as code page 850 (characters
// the code page lacks become '?').
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct dir_entry {
    std::string name;       // code page 850; "." and ".." included
    bool is_dir = false;    // a directory (a link is judged by what it points to)
    bool is_link = false;   // a symbolic link (descending into it could loop)
    int64_t size = 0;       // bytes; 0 for directories
    int64_t modified = 0;   // time of the last change, seconds since 1970-01-01 UTC
};

// Every entry of the directory, "." and ".." first, the others ordered by
// name with ASCII letters compared without case (the order listings of the
// program have always shown). An entry whose status cannot be read (a
// dangling link) is listed as a file of size 0 with the link's own time.
// Result: 0 with entries replaced, or -errno (entries then empty).
int dir_read(const std::string& program_path, std::vector<dir_entry>& entries);

} // namespace plat
