#pragma once
// The version of the operating system the program runs on.

namespace plat {

struct os_version_info {
    int major = 0;  // first number of the kernel release ("6" of "6.1.0-13")
    int minor = 0;  // second number ("1" of "6.1.0-13")
};

// Reads the kernel release. false, with both numbers 0, when the system
// does not tell it.
bool os_version(os_version_info& info);

} // namespace plat
