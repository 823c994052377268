#pragma once
// What a shell command prints on its standard output.
#include <cstdio>
#include <string>

namespace test_support {

// The command's standard output; ok (when given) tells whether it ran and
// ended with status 0.
inline std::string command_output(const std::string& command, bool* ok = nullptr)
{
    FILE* p = popen(command.c_str(), "r");
    if (!p) {
        if (ok)
            *ok = false;
        return "";
    }
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p))
        out += buf;
    const int status = pclose(p);
    if (ok)
        *ok = status == 0;
    return out;
}

} // namespace test_support
