#pragma once
// A recording "xdg-email" put first on PATH, where the program looks for the
// desktop's mail program: every argument it is started with is kept, each
// ended by a NUL byte, in its log file; it takes every mail (exit code 0).
// PATH is restored when it goes.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/env_guard.h"
#include "tests/support/file_bytes.h"

namespace test_support {

class fake_xdg_email {
public:
    // The program and its log are made in folder (bin/xdg-email, argv).
    explicit fake_xdg_email(const std::string& folder) : path_guard_("PATH"), log(folder + "/argv")
    {
        const std::string bin = folder + "/bin";
        std::filesystem::create_directories(bin);
        write_file_bytes(bin + "/xdg-email",
                         "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + log + "'\n");
        std::filesystem::permissions(bin + "/xdg-email", std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        setenv("PATH", (bin + ":" + (path != nullptr ? path : "")).c_str(), 1);
    }
    // Whether it ran since the log was last removed.
    bool ran() const { return std::filesystem::exists(log); }
    void forget() const { std::filesystem::remove(log); }
    // The arguments of its last run.
    std::vector<std::string> args() const { return read_nul_ended(log); }

private:
    env_guard path_guard_;

public:
    const std::string log;
};

} // namespace test_support
