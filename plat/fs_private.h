#pragma once
// Folders and files that hold personal data: reachable by their owner only.
//
// Paths are program text (code page 850, "\" or "/", drive letters as
// mapped by plat/path.h).
#include <string>

namespace plat {

// Takes every right of group and others away from an existing file or
// folder. 0 or -errno.
int restrict_to_owner(const std::string& path);

} // namespace plat
