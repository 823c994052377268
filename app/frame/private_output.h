#pragma once
// An export file that holds personal data, created for the program's
// output statements: owner-only, on a channel.
#include <string>

namespace qz4 {

// Creates the file afresh, owner-only, and puts it on the channel for
// output. A file left by an earlier run is removed first, so the rights
// of the new file are never those of an old one. true when open.
bool app_open_private_output(int channel, const std::string& name);

} // namespace qz4
