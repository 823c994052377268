// Error texts, local time and the user name.
#include "plat/system_info.h"
#include "runtime/cp850_text.h"

#include <clocale>
#include <ctime>
#include <string>
#include <gtest/gtest.h>

namespace {

using namespace wolm::literals;

TEST(SystemInfo, ErrorTexts)
{
    struct Case {
        int number;
        const char* text;
    } cases[] = {
        {1, "Operation not permitted"},  {2, "No such file or directory"}, {13, "Permission denied"},
        {24, "Too many open files"},     {28, "No space left on device"},  {0, "Success"},
        {9999, "Unknown error"},         {-5, "Unknown error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::system_error_text(c.number), c.text) << c.number;
}

// Users run the program with LANG=de_DE.UTF-8: the C library's texts then
// come in German as UTF-8, and the messages that show them are code page 850.
TEST(SystemInfo, GermanErrorTextsArriveAsCodePage850)
{
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    ASSERT_NE(german, nullptr) << "the German locale is missing (scripts/deps generates it)";
    const std::string full = plat::system_error_text(28);
    const std::string unknown = plat::system_error_text(9999);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(full, "Auf dem Gerät ist kein Speicherplatz mehr verfügbar"_cp850);
    EXPECT_EQ(unknown, "Unknown error");
}

TEST(SystemInfo, LocalTimeMatchesTheCalendar)
{
    std::time_t now = std::time(nullptr);
    const std::tm* parts = std::localtime(&now);
    ASSERT_NE(parts, nullptr);
    std::tm expected = *parts;
    plat::local_time t = plat::to_local_time(static_cast<int64_t>(now));
    EXPECT_EQ(t.year, expected.tm_year + 1900);
    EXPECT_EQ(t.month, expected.tm_mon + 1);
    EXPECT_EQ(t.day, expected.tm_mday);
    EXPECT_EQ(t.hour, expected.tm_hour);
    EXPECT_EQ(t.minute, expected.tm_min);
    EXPECT_EQ(t.second, expected.tm_sec);
    const int64_t wall = plat::wall_clock_seconds();
    EXPECT_GE(wall, static_cast<int64_t>(now));
    EXPECT_LE(wall, static_cast<int64_t>(std::time(nullptr)));
}

TEST(SystemInfo, UserNameIsKnown)
{
    EXPECT_FALSE(plat::user_name().empty());
}

} // namespace
