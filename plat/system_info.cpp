#include "plat/system_info.h"

#include <cstring>
#include <ctime>
#include <pwd.h>
#include <unistd.h>
#include <vector>

#include "plat/codepage.h"

namespace plat {

std::string user_name()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found
        && found->pw_name)
        return utf8_to_cp850(found->pw_name);
    return std::string();
}

local_time to_local_time(int64_t epoch_seconds)
{
    std::time_t t = static_cast<std::time_t>(epoch_seconds);
    std::tm parts {};
    local_time result;
    if (::localtime_r(&t, &parts) == nullptr)
        return result;
    result.year = parts.tm_year + 1900;
    result.month = parts.tm_mon + 1;
    result.day = parts.tm_mday;
    result.hour = parts.tm_hour;
    result.minute = parts.tm_min;
    result.second = parts.tm_sec;
    return result;
}

int64_t wall_clock_seconds()
{
    return static_cast<int64_t>(std::time(nullptr));
}

std::string system_error_text(int errno_value)
{
    // The C library names unknown numbers "Unknown error <n>"; the program
    // shows the plain text without the number, which its messages add
    // themselves.
    static const char unknown[] = "Unknown error";
    char buffer[256];
    const char* text = ::strerror_r(errno_value, buffer, sizeof buffer);
    if (!text || std::strncmp(text, unknown, sizeof unknown - 1) == 0)
        return unknown;
    return text;
}

} // namespace plat
