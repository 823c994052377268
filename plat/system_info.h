#pragma once
// The user, the time of day and the texts of system error numbers.
#include <cstdint>
#include <string>

namespace plat {

// The login name of the user the program runs as (code page 850), or an
// empty text when the system knows none.
std::string user_name();

// A moment as local time of day.
struct local_time {
    int year = 0;    // four digits
    int month = 0;   // 1..12
    int day = 0;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..60
};

// Seconds since 1970-01-01 UTC as local time (the system's time zone).
// A moment the system cannot convert gives all fields 0.
local_time to_local_time(int64_t epoch_seconds);

// Now, in seconds since 1970-01-01 UTC.
int64_t wall_clock_seconds();

// The system's text for an error number in the user's language, as code
// page 850 ("No such file or directory" for 2 in English, "Datei oder
// Verzeichnis nicht gefunden" under a German locale); "Unknown error" for a
// number without a text of its own.
std::string system_error_text(int errno_value);

} // namespace plat
