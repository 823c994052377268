#pragma once
// Files made afresh under a name where a link may have been planted.
//
// The bytes go into a temporary file beside the name, created exclusively
// (never through a link) and readable by its owner only; the finished file
// then takes the name by a rename, which replaces whatever lies at the
// name, a link included, instead of writing through it. Until then the
// name keeps what it held, so a write that fails leaves nothing half done.
//
// Paths are program text (code page 850, "\" or "/", drive letters as
// mapped by plat/path.h). Every function that can fail returns -errno.
#include <string>

namespace plat {

struct fresh_file {
    int handle = -1;     // handle of plat/file.h, open for writing; -1 when closed
    std::string temp;    // native path of the temporary file
    std::string target;  // native path of the name it takes
};

// Creates the temporary file beside path and opens it for writing. 0 or
// -errno (nothing is made then).
int fresh_file_open(const std::string& path, fresh_file& file);

// Closes the handle (when still open) and gives the file its name. 0 or
// -errno; on failure the temporary file is removed and the name keeps what
// it held.
int fresh_file_commit(fresh_file& file);

// Closes the handle (when still open) and removes the temporary file: the
// name keeps what it held.
void fresh_file_discard(fresh_file& file);

} // namespace plat
