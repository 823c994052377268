#include "plat/system_info.h"

#include <clocale>
#include <cstring>
#include <locale.h>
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

namespace {

// The C library's texts in German, whatever the user's language: the
// program speaks German throughout. Without the German locale the user's
// language stands in.
locale_t german_messages()
{
    static const locale_t german = ::newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    return german;
}

} // namespace

std::string system_error_text(int errno_value)
{
    // A number without a text of its own is "Unbekannter Fehler": the C
    // library would add the number, which the program's messages add
    // themselves.
    static const char unknown[] = "Unbekannter Fehler";
    if (::strerrordesc_np(errno_value) == nullptr)
        return unknown;
    // The whole text, as UTF-8; messages are code page 850.
    if (const locale_t german = german_messages())
        return utf8_to_cp850(::strerror_l(errno_value, german));
    char buffer[1024];
    const char* text = ::strerror_r(errno_value, buffer, sizeof buffer);
    return text ? utf8_to_cp850(text) : std::string(unknown);
}

} // namespace plat
