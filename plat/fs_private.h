#pragma once
// Folders and files that hold personal data: reachable by their owner only.
//
// Paths are program text (code page 850, "\" or "/", drive letters as
// mapped by plat/path.h). A symbolic link is never followed or changed:
// what it points at is not this program's to change.
#include <string>

namespace plat {

// Takes every right of group and others away from an existing file or
// folder. 0 or -errno; changed (when given) is counted up when the rights
// were changed.
int restrict_to_owner(const std::string& path, int* changed = nullptr);

// The same for a folder, every folder beneath it and every file in them.
// Goes on past a failure; 0 or the first -errno.
int restrict_tree_to_owner(const std::string& folder, int* changed = nullptr);

} // namespace plat
