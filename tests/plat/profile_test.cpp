/*
 * Checks the reading, listing, writing and deleting of keys in INI files by running the
 * plat::profile functions on files in a temporary folder. Lookups go through a local helper that
 * also checks the terminator. Changes are judged by comparing the whole file byte for byte,
 * because text that was not asked about must survive a write. The strings hold code page 850
 * bytes, so 0x81 and 0x9A are the small and the capital u umlaut and must match when case is
 * ignored. The later tests cover failures, the replacing of the file on disk and the way a file
 * name is turned into a path.
 */
#include "plat/profile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include "plat/profile_places.h"
#include "tests/support/env_guard.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::env_guard;
using test_support::read_file_bytes;
using test_support::write_file_bytes;

std::string read(const std::string& file, const std::string& section, const std::string& key,
                 int size = 128)
{
    // The buffer is one byte longer than the size passed on. If the function ever returned the
    // full size, the check below would meet an 'X' and fail; in a string of exactly that size it
    // would meet the string's own terminator and pass.
    std::string buffer(static_cast<std::size_t>(size) + 1, 'X');
    int n = plat::profile_get_string(file, section, key, "<none>", buffer.data(), size);
    EXPECT_EQ(buffer[static_cast<std::size_t>(n)], '\0');
    return buffer.substr(0, static_cast<std::size_t>(n));
}

// One file that carries the awkward cases together: a key before any section, a repeated key in
// another case, a quote that is never closed, a line without "=", an empty value and a second
// section whose name differs only in case. Both the lookup and the listing tests use it, so a
// changed line here also changes the byte counts expected there.
const char* const sample =
    "; settings\r\n"
    "stray=before any section\r\n"
    "[Farben]\r\n"
    "  Rot = 255 \r\n"
    "gr\x81n=\"  10 \"\r\n"
    "blau='7'\r\n"
    "quote=\"only one\r\n"
    ";rot=commented\r\n"
    "text without equals\r\n"
    "ROT=second spelling\r\n"
    "leer=\r\n"
    "\r\n"
    "[ Gr\x9A" "ne Werte ]\r\n"
    "a=1\r\n"
    "[farben]\r\n"
    "rot=second section\r\n"
    "extra=only here\r\n";

TEST(Profile, LookupRules)
{
    test_support::TempDir dir;
    std::string file = dir.file("a.ini");
    write_file_bytes(file, sample);
    // Each row is one lookup in the sample. For "FARBEN" and "rOT" the first matching section is
    // [Farben] and its first matching key is "  Rot = 255 ", so the answer is "255" and neither
    // "second spelling" nor "second section".
    struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Farben", "Rot", "255"},              // blanks around name and value ignored
        {"FARBEN", "rOT", "255"},              // any case; first spelling wins
        {" farben ", " rot ", "255"},          // blanks around the asked names too
        {"Farben", "GR\x9AN", "  10 "},        // umlauts fold; quotes go, inner blanks stay
        {"Farben", "blau", "7"},               // single quotes
        {"Farben", "quote", "\"only one"},     // unmatched quote stays
        {"Farben", "leer", ""},                // present but empty
        {"Farben", "extra", "<none>"},         // only the first section counts
        {"Farben", ";rot", "<none>"},          // comments are not keys
        {"Farben", "text without equals", "<none>"},
        {"Farben", "stray", "<none>"},         // lines before any section
        {"gr\x81ne werte", "A", "1"},          // section name inside blanks
        {"Fehlt", "a", "<none>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(file, c.section, c.key), c.expected) << c.section << "/" << c.key;
    // A file that does not exist reads like a file without the key: the fallback comes back and no
    // error is reported.
    EXPECT_EQ(read(dir.file("missing.ini"), "Farben", "Rot"), "<none>");
}

TEST(Profile, ValueIsCutToTheBuffer)
{
    test_support::TempDir dir;
    std::string file = dir.file("a.ini");
    write_file_bytes(file, "[s]\nk=abcdefgh\n");
    // The size includes the terminator. With 5 bytes there is room for four characters, so
    // "abcdefgh" becomes "abcd"; with 9 it just fits, and with 1 the terminator alone is stored.
    EXPECT_EQ(read(file, "s", "k", 5), "abcd");
    EXPECT_EQ(read(file, "s", "k", 9), "abcdefgh");
    EXPECT_EQ(read(file, "s", "k", 1), "");
    // With size 0 there is no room even for the terminator, so the result is 0 and the byte must
    // keep its 'X'.
    char untouched = 'X';
    EXPECT_EQ(plat::profile_get_string(file, "s", "k", "", &untouched, 0), 0);
    EXPECT_EQ(untouched, 'X');
    // The fallback is cut the same way.
    EXPECT_EQ(read(file, "s", "absent", 4), "<no");
}

TEST(Profile, ListsKeysAndSections)
{
    test_support::TempDir dir;
    std::string file = dir.file("a.ini");
    write_file_bytes(file, sample);

    char buffer[200];
    // A list is a run of names, each ended by a NUL, with one more NUL after the last. The result
    // leaves out that final NUL: the five names take 4 + 5 + 5 + 6 + 5 = 25 bytes, so n is 25 and
    // n + 1 = 26 bytes are compared. The explicit length is needed because a plain C string would
    // end at the first NUL. "ROT" does not appear again, since the first spelling stands for the
    // key.
    int n = plat::profile_get_keys(file, "farben", buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n) + 1),
              std::string("Rot\0gr\x81n\0blau\0quote\0leer\0\0", 26));

    // The second [farben] is not listed again, and the blanks inside the brackets are dropped from
    // the other name: 7 + 12 = 19 bytes plus the final NUL.
    n = plat::profile_get_sections(file, buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n) + 1),
              std::string("Farben\0Gr\x9Ane Werte\0\0", 20));

    // A section that holds just a comment and a section that does not exist both give 0, so a
    // caller cannot tell them apart by the result.
    write_file_bytes(file, "[empty]\n; nothing\n[other]\nx=1\n");
    n = plat::profile_get_keys(file, "empty", buffer, sizeof buffer);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(buffer[0], '\0');
    n = plat::profile_get_keys(file, "absent", buffer, sizeof buffer);
    EXPECT_EQ(n, 0);
}

TEST(Profile, ListIsCutWithTwoNuls)
{
    test_support::TempDir dir;
    std::string file = dir.file("a.ini");
    write_file_bytes(file, "[s]\nabc=1\ndef=2\n");
    // "abc" and "def" need 4 + 4 + 1 = 9 bytes. When they fit, the result is size - 1; in the rows
    // with less room it is size - 2, because the last two bytes are then both NUL. With size 8
    // this leaves six bytes of names, "abc", its NUL and "de", so a cut can fall inside a name.
    struct {
        int size;
        int result;
        std::string bytes;  // the first result + 2 bytes of the buffer
    } cases[] = {
        {9, 8, std::string("abc\0def\0\0", 9)},  // fits exactly
        {8, 6, std::string("abc\0de\0\0", 8)},   // last name cut
        {6, 4, std::string("abc\0\0\0", 6)},
        {5, 3, std::string("abc\0\0", 5)},
        {3, 1, std::string("a\0\0", 3)},
        {2, 0, std::string("\0\0", 2)},
    };
    for (const auto& c : cases) {
        // The buffer is longer than the largest size in the table, so the byte just behind the
        // permitted part exists and can be checked for its 'X'.
        std::string buffer(12, 'X');
        EXPECT_EQ(plat::profile_get_keys(file, "s", buffer.data(), c.size), c.result) << c.size;
        EXPECT_EQ(buffer.substr(0, c.bytes.size()), c.bytes) << c.size;
        EXPECT_EQ(buffer[static_cast<std::size_t>(c.size)], 'X') << c.size;  // nothing beyond
    }
    // One byte cannot hold two NULs; it gets a single one and the result is 0.
    char one = 'X';
    EXPECT_EQ(plat::profile_get_keys(file, "s", &one, 1), 0);
    EXPECT_EQ(one, '\0');
}

TEST(Profile, WritingKeepsTheRestByteForByte)
{
    test_support::TempDir dir;
    std::string file = dir.file("a.ini");
    write_file_bytes(file,
        "; Kommentar\r\n"
        "[eins]\r\n"
        "Alt = 1\r\n"
        "; am Ende\r\n"
        "\r\n"
        "[zwei]\r\n"
        "x=y");
    // The line is rewritten with the key as the file spells it, "Alt" and not "alt", and without
    // the blanks around "=".
    EXPECT_EQ(plat::profile_write_string(file, "EINS", "alt", "neu"), 0);
    // A new key goes behind the last line of its section that is not blank, here the comment, so
    // the empty line still separates the sections.
    EXPECT_EQ(plat::profile_write_string(file, "eins", "dazu", "2"), 0);
    // The last line "x=y" has no line end. It must get one first, or the new key would be glued to
    // its value.
    EXPECT_EQ(plat::profile_write_string(file, "zwei", "z", "3"), 0);
    // An unknown section is added at the end of the file. The value is written with its trailing
    // blank, but reading strips blanks that are not inside quotes, so "v w" comes back further
    // down.
    EXPECT_EQ(plat::profile_write_string(file, "drei", "k", "v w "), 0);
    EXPECT_EQ(read_file_bytes(file),
              "; Kommentar\r\n"
              "[eins]\r\n"
              "Alt=neu\r\n"
              "; am Ende\r\n"
              "dazu=2\r\n"
              "\r\n"
              "[zwei]\r\n"
              "x=y\r\n"
              "z=3\r\n"
              "[drei]\r\n"
              "k=v w \r\n");
    EXPECT_EQ(read(file, "drei", "k"), "v w");

    // A file with LF line ends gets LF lines; a new file too.
    std::string lf = dir.file("lf.ini");
    write_file_bytes(lf, "[a]\nb=c\n");
    EXPECT_EQ(plat::profile_write_string(lf, "a", "d", "e"), 0);
    EXPECT_EQ(read_file_bytes(lf), "[a]\nb=c\nd=e\n");
    std::string fresh = dir.file("fresh.ini");
    EXPECT_EQ(plat::profile_write_string(fresh, "Sonstige Parameter", "Version_1_03", "OK"), 0);
    EXPECT_EQ(read_file_bytes(fresh), "[Sonstige Parameter]\nVersion_1_03=OK\n");
}

TEST(Profile, DeletesKeysAndSections)
{
    test_support::TempDir dir;
    std::string file = dir.file("a.ini");
    // "k" stands twice in [a], and the section name "b" stands twice in the file, each time in
    // another case. One delete has to remove both, or the second one would come to light as the
    // first match of the next lookup.
    const std::string start =
        "[a]\r\nk=1\r\nrest=2\r\nK = 3\r\n\r\n[b]\r\n;c\r\nx=1\r\n\r\n[c]\r\ny=2\r\n[B]\r\nz=3\r\n";
    write_file_bytes(file, start);
    EXPECT_EQ(plat::profile_delete_key(file, "A", "k"), 0);
    EXPECT_EQ(read(file, "a", "k"), "<none>");  // the second spelling went too
    // The section goes with everything up to the next header, including its comment and the blank
    // line at its end. The blank line before [b] belongs to [a] and stays.
    EXPECT_EQ(plat::profile_delete_section(file, "b"), 0);
    EXPECT_EQ(read_file_bytes(file), "[a]\r\nrest=2\r\n\r\n[c]\r\ny=2\r\n");

    // Nothing to delete: the file stays as it is; a missing file stays missing.
    EXPECT_EQ(plat::profile_delete_key(file, "a", "absent"), 0);
    EXPECT_EQ(plat::profile_delete_section(file, "absent"), 0);
    EXPECT_EQ(read_file_bytes(file), "[a]\r\nrest=2\r\n\r\n[c]\r\ny=2\r\n");
    EXPECT_EQ(plat::profile_delete_section(dir.file("none.ini"), "a"), 0);
    EXPECT_FALSE(fs::exists(dir.file("none.ini")));
}

TEST(Profile, RefusesTextsThatWouldNotReadBack)
{
    test_support::TempDir dir;
    std::string file = dir.file("a.ini");
    write_file_bytes(file, "[s]\nk=1\n");
    // Each row would change the structure of the file when read again. A line break in a value
    // could open a new section, "a=b" would be split at its first "=", a leading ";" would make a
    // comment, and a key of blanks would be empty once trimmed.
    const char* bad[][3] = {
        {"s", "k", "a\r\n[evil]"}, {"s", "k", "a\nb"}, {"s\n", "k", "v"},
        {"s", "a=b", "v"},         {"s", "[x", "v"},   {"s", ";x", "v"},  {"", "k", "v"},
        {"s", "  ", "v"},
    };
    for (const auto& b : bad)
        EXPECT_EQ(plat::profile_write_string(file, b[0], b[1], b[2]), -EINVAL) << b[1] << b[2];
    // All eight refusals must come before the file is touched, so it is compared once after the
    // loop.
    EXPECT_EQ(read_file_bytes(file), "[s]\nk=1\n");
}

TEST(Profile, FailuresLeaveFilesAlone)
{
    test_support::TempDir dir;
    // Folders missing from a full path are not created; the write fails with a negative errno
    // value.
    EXPECT_EQ(plat::profile_write_string(dir.file("no/such/a.ini"), "s", "k", "v"), -ENOENT);
    // A name that cannot be read is never replaced.
    fs::create_directory(dir.file("folder.ini"));
    EXPECT_EQ(plat::profile_write_string(dir.file("folder.ini"), "s", "k", "v"), -EISDIR);
    EXPECT_TRUE(fs::is_directory(dir.file("folder.ini")));
}

TEST(Profile, ReplacesTheFileAtomically)
{
    test_support::TempDir dir;
    std::string file = dir.file("a.ini");
    write_file_bytes(file, "[s]\nk=1\n");
    // A mode other than the 0644 that a new file gets under the usual umask of 022, so that a lost
    // mode would show.
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    ASSERT_EQ(plat::profile_write_string(file, "s", "k", "2"), 0);
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino);  // a new file was renamed into place
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    int entries = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);  // no temporary file left behind

    // Through a symbolic link the linked file changes and the link stays.
    std::string link = dir.file("link.ini");
    // Renaming onto the name of the link would put a plain file in its place and leave the linked
    // file with its old value. The target must therefore be found first.
    fs::create_symlink(file, link);
    ASSERT_EQ(plat::profile_write_string(link, "s", "k", "3"), 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_file_bytes(file), "[s]\nk=3\n");
}

TEST(Profile, ProgramPathsAndBareNames)
{
    test_support::TempDir dir;
    // Both variables are changed below and belong to the whole process, so what is set here must
    // not reach the tests that run later.
    env_guard xdg("XDG_CONFIG_HOME");
    env_guard home("HOME");

    // Program paths: "\" separators and code page 850 names.
    fs::create_directory(dir.file("Müller"));
    // The folder was created under its UTF-8 name, while this path spells the umlaut as the single
    // byte 0x81. The write succeeds only if both the separators and the characters are converted.
    std::string program = dir.path() + "\\M\x81ller\\x.ini";
    ASSERT_EQ(plat::profile_write_string(program, "s", "k", "v"), 0);
    EXPECT_EQ(read_file_bytes(dir.file("Müller/x.ini")), "[s]\nk=v\n");

    // A bare name lives in the user's configuration folder, made on first write.
    setenv("XDG_CONFIG_HOME", dir.file("cfg").c_str(), 1);
    EXPECT_EQ(plat::profile_bare_name_folder(), dir.file("cfg/vestrana"));
    // Neither "cfg" nor the folder below it exists yet. A bare name gets its folder made, unlike
    // the full path with missing folders, which fails with -ENOENT.
    ASSERT_EQ(plat::profile_write_string("boot.ini", "wolm", "path", "C:\\QZ4"), 0);
    EXPECT_EQ(read_file_bytes(dir.file("cfg/vestrana/boot.ini")), "[wolm]\npath=C:\\QZ4\n");
    EXPECT_EQ(read("BOOT.INI" + std::string(), "WOLM", "PATH"), "<none>");  // file names keep their case
    EXPECT_EQ(read("boot.ini", "WOLM", "PATH"), "C:\\QZ4");

    // Without XDG_CONFIG_HOME (or with a relative one) it is ~/.config.
    setenv("HOME", dir.path().c_str(), 1);
    // The XDG rules want an absolute path here, so a relative value counts as if the variable were
    // not set.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(plat::profile_bare_name_folder(), dir.file(".config/vestrana"));
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(plat::profile_bare_name_folder(), dir.file(".config/vestrana"));
}

} // namespace
