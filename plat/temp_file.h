#pragma once
// Fresh temporary files.
#include <string>

namespace plat {

// Creates a new, empty file readable by its owner only, whose name begins
// with prefix, in the system's temporary folder ($TMPDIR when set, else
// /tmp), and returns its path as program text (code page 850). The name is
// unique there because the file is created exclusively. Returns an empty
// text when no file can be made.
std::string make_temp_file(const std::string& prefix);

} // namespace plat
