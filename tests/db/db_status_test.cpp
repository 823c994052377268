/*
 * Checks which message a pair of status code and sub-code turns into when __db_error_text appends
 * it to a text already in a buffer. Tables of pairs run through appended(), which supplies the
 * starting text and hands back just the added part. The expected texts are kept in UTF-8 and
 * converted to code page 850 before the comparison, because the function writes its text in that
 * encoding. The last test calls the function directly, with buffers that are too small,
 * unterminated or null.
 */
#include "db/db_status.h"

#include "plat/codepage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The expectations in here do not end the test, so a damaged start text or a result other than 1
// is reported and the caller's comparison still runs.
std::string appended(int32_t code, int32_t sub_code)
{
    char buffer[256] = "Fehler bei Datei-OPEN x 1 2.";
    // Must be measured before the call: afterwards strlen covers the added text too.
    std::size_t before = std::strlen(buffer);
    EXPECT_EQ(wolm::__db_error_text(buffer, sizeof buffer, code, sub_code), 1);
    EXPECT_EQ(std::strncmp(buffer, "Fehler bei Datei-OPEN x 1 2.", before), 0);
    return std::string(buffer + before);
}

struct pair_case {
    int32_t code;
    int32_t sub_code;
    const char* text;  // UTF-8, as the user reads it
};

// Every reason and code text, byte for byte.
TEST(DbStatusText, TextsOfReasonsAndCodes)
{
    const pair_case cases[] = {
        {1071, 901, " Datei bereits offen."},
        {1071, 902, " Datei nicht offen."},
        {1041, 903, " Schlüssellänge falsch."},
        {1042, 905, " Knotengröße>1024"},
        {1071, 906, " Kollision bei CREATE."},
        {1071, 907, " Datei ist exklusiv gesperrt."},
        {1071, 908, " <datei>.wlm ist defekt."},
        {1041, 909, " Syntax-Fehler."},
        {1041, 910, " Falsches Kommando."},
        {1014, 911, " Kein Hauptspeicher mehr vorhanden."},
        {1090, 912, " Indexdatei ist defekt."},
        {1071, 914, " Datei-Struktur hat sich geändert."},
        {1071, 915, " <datei>.wlm nicht gefunden."},
        {1071, 916, " Dateityp WOLM/dBASE/C-ISAM stimmt nicht überein."},
        {1090, 917, " Reorganisation wurde abgebrochen."},
        {1071, 918, " dBASE-Dateistruktur ist falsch."},
        {1031, 919, " Ungültige Dateinummer."},
        {1071, 920, " Datendatei <datei> nicht vorhanden."},
        {1041, 921, " Sekundär-Key existiert nicht."},
        {1905, 922, " Datensatz enthält CHR$(0)."},
        {1065, 926, " Datensatz wurde inzwischen verändert."},
        {1065, 927, " Datensatz wurde inzwischen gelöscht."},
        {1062, 0, " Datensatz ist nicht gesperrt."},
        {1063, 0, " Nur Lesezugriffe möglich."},
        {1098, 0, " Lesezugriff abgebrochen."},
    };
    for (const pair_case& c : cases)
        EXPECT_EQ(appended(c.code, c.sub_code), plat::utf8_to_cp850(c.text)) << c.code << "/" << c.sub_code;
}

// The order of the rules decides between texts a pair could have.
TEST(DbStatusText, FirstRuleThatAppliesWins)
{
    // A system code is 2000 plus the error number, so 2013 is read as error 13 and its sub-code
    // 926 is ignored. A sub-code in the nine hundreds that has no text, such as 904 or 999, adds
    // nothing, while 803 falls through to the plain numbers.
    const pair_case cases[] = {
        {2028, 28, " Auf dem Gerät ist kein Speicherplatz mehr verfügbar"},       // system code before sub-code
        {2002, 0, " Datei oder Verzeichnis nicht gefunden"},
        {2013, 926, " Keine Berechtigung"},            // system code before reason
        {1071, 2, " Datei oder Verzeichnis nicht gefunden"},       // system sub-code
        {1901, 11, " Die Ressource ist zur Zeit nicht verfügbar"},
        {1062, 926, " Datensatz wurde inzwischen verändert."},  // reason before code text
        {1071, 904, ""},                               // reasons without a text
        {1071, 925, ""},
        {1041, 999, ""},
        {1051, 0, " Fehler 1051 0"},                    // no text: the numbers
        {1061, 0, " Fehler 1061 0"},
        {1021, 0, " Fehler 1021 0"},
        {1051, 803, " Fehler 1051 803"},
        {2000, 0, " Fehler 2000 0"},                    // 2000 itself is no system code
        {2100, 0, " Fehler 2100 0"},
        {1901, 0, " Fehler 1901 0"},
        {1062, 100, " Datensatz ist nicht gesperrt."},  // 100 is neither errno nor reason
        {1065, -1, " Fehler 1065 -1"},
    };
    for (const pair_case& c : cases)
        EXPECT_EQ(appended(c.code, c.sub_code), plat::utf8_to_cp850(c.text)) << c.code << "/" << c.sub_code;
}

TEST(DbStatusText, AppendsOnlyWhatFits)
{
    // Twelve bytes hold the 7 characters of the start text, 4 more and the NUL, so " Indexdatei
    // ist defekt." is cut to " Ind".
    char buffer[12] = "Fehler ";
    wolm::__db_error_text(buffer, sizeof buffer, 1071, 912);
    EXPECT_STREQ(buffer, "Fehler  Ind");

    // Compared by length below, because a string comparison would run past the array looking for a
    // NUL.
    char full[4] = {'a', 'b', 'c', 'd'};  // no NUL: left alone
    wolm::__db_error_text(full, sizeof full, 1071, 912);
    EXPECT_EQ(std::string(full, 4), "abcd");

    char empty[1] = {'\0'};
    wolm::__db_error_text(empty, sizeof empty, 1071, 912);
    EXPECT_EQ(empty[0], '\0');
    // With a null buffer the result is still 1, whatever size is passed.
    EXPECT_EQ(wolm::__db_error_text(nullptr, 10, 1071, 912), 1);
}

} // namespace
