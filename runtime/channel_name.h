#pragma once

// Channel and device names as the program hands them over: blank-padded
// fixed-length texts, compared case-blind against the device names.

#include <string>

namespace wolm {

// The name up to its last non-blank character. `name` must be a
// NUL-terminated text; only trailing spaces are removed.
std::string ch_name_trimmed(const char* name);

// `s` with the ASCII capitals A-Z lowered; every other byte unchanged.
std::string ch_name_lowered(std::string s);

} // namespace wolm
