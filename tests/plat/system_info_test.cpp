// Error texts, local time and the user name.
#include "plat/system_info.h"
#include "runtime/cp850_text.h"

#include <clocale>
#include <ctime>
#include <string>
#include <gtest/gtest.h>

namespace {

using namespace wolm::literals;

// The C library's texts in German and whole, whatever the user's language
// (the program speaks German), as code page 850.
TEST(SystemInfo, ErrorTextsAreGermanInAnyLanguage)
{
    // The numbers are Linux errno values. The text for 28 has umlauts and is therefore compared in
    // code page 850. Unknown numbers, negative ones included, give the bare text without the
    // number that the C library would add.
    struct Case {
        int number;
        const char* text;
    } cases[] = {
        {1, "Die Operation ist nicht erlaubt"},
        {2, "Datei oder Verzeichnis nicht gefunden"},
        {13, "Keine Berechtigung"},
        {28, "Auf dem Gerät ist kein Speicherplatz mehr verfügbar"_cp850},
        {9999, "Unbekannter Fehler"},
        {-5, "Unbekannter Fehler"},
    };
    for (const char* language : {"C", "C.UTF-8", "de_DE.UTF-8"}) {
        // A null result means that the locale is not installed; the test then stops here, as the
        // comparisons would say nothing about that language.
        const char* set = std::setlocale(LC_ALL, language);
        ASSERT_NE(set, nullptr) << language << " is missing (scripts/deps generates the German locale)";
        for (const Case& c : cases)
            EXPECT_EQ(plat::system_error_text(c.number), c.text) << language << " " << c.number;
    }
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, "C");
}

TEST(SystemInfo, LocalTimeMatchesTheCalendar)
{
    std::time_t now = std::time(nullptr);
    const std::tm* parts = std::localtime(&now);
    ASSERT_NE(parts, nullptr);
    // localtime returns a pointer to storage that a later call may overwrite. The copy keeps the
    // expected values intact while the tested function runs.
    std::tm expected = *parts;
    plat::local_time t = plat::to_local_time(static_cast<int64_t>(now));
    // The C structure counts years from 1900 and months from 0, so March 2024 is stored as 124 and
    // 2.
    EXPECT_EQ(t.year, expected.tm_year + 1900);
    EXPECT_EQ(t.month, expected.tm_mon + 1);
    EXPECT_EQ(t.day, expected.tm_mday);
    EXPECT_EQ(t.hour, expected.tm_hour);
    EXPECT_EQ(t.minute, expected.tm_min);
    EXPECT_EQ(t.second, expected.tm_sec);
    // The clock may move on to the next second during the test, so the value is held between a
    // reading before and one after it instead of being compared with one.
    const int64_t wall = plat::wall_clock_seconds();
    EXPECT_GE(wall, static_cast<int64_t>(now));
    EXPECT_LE(wall, static_cast<int64_t>(std::time(nullptr)));
}

TEST(SystemInfo, UserNameIsKnown)
{
    EXPECT_FALSE(plat::user_name().empty());
}

} // namespace
