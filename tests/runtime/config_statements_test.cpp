/*
 * Drives the ini statements __ini_read and __ini_write against a small file that the fixture
 * writes anew before each test. Section, key, value and file name go in as str_obj views over
 * text_var buffers, and a read hands its result back through the variable it was given, shortening
 * its length. Reads are therefore checked through that variable's text, writes through the return
 * value and a byte comparison of the whole file on disk.
 */
#include "runtime/ini_statements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using test_support::read_file_bytes;
using test_support::write_file_bytes;

// A program text variable with its own buffer.
struct text_var {
    // Holds capacity + 1 bytes, zero-filled, so a NUL follows the text even when the text uses the
    // full capacity.
    std::string buffer;
    wolm::str_obj obj;
    // The text must be no longer than capacity; otherwise the length would exceed the capacity
    // recorded in obj.
    explicit text_var(const std::string& text, int capacity = 300) : buffer(static_cast<std::size_t>(capacity) + 1, '\0')
    {
        buffer.replace(0, text.size(), text);
        // obj.data points into this object's own buffer, so a copy would still refer to the
        // source's bytes. file() can return by value because C++17 builds the returned object
        // directly in the caller's variable.
        obj = {static_cast<int32_t>(text.size()), capacity, buffer.data()};
    }
    // Lets the tests write &f where a call wants a str_obj pointer; the address of the text_var
    // itself would need std::addressof.
    wolm::str_obj* operator&() { return &obj; }
    // Goes by the length and not by a NUL, so it shows exactly what the call left in len.
    std::string text() const { return std::string(obj.data, static_cast<std::size_t>(obj.len)); }
};

class IniStatements : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_file_bytes(dir_.file("qz4.ini"),
            "[Sonstige Parameter]\r\n"
            "Vertrag-Dokumentenpfad=C:\\Vertr\x84ge\r\n"
            "Sicherung nach Tagen=7\r\n"
            "Einzelpositionen erfassen= \r\n"
            "\r\n"
            "[Leer]\r\n"
            "; nichts\r\n"
            "[Beihilfe-Email]\r\n"
            "an=amt@example.org\r\n");
    }
    // The file as the application names it: program path, blank-padded.
    text_var file() { return text_var(dir_.path() + "\\qz4.ini   "); }
    std::string disk() { return read_file_bytes(dir_.file("qz4.ini")); }

    test_support::TempDir dir_;
};

TEST_F(IniStatements, ReadUsesTheVariableLengthAsBuffer)
{
    text_var f = file();
    text_var section("sonstige parameter");
    // blanks is the length of the variable before the call and so the buffer size, with one byte
    // going to the NUL: 2 blanks leave room for "7", 1 blank leaves room for nothing.
    struct {
        const char* key;
        int blanks;
        std::string expected;
    } cases[] = {
        {"Vertrag-Dokumentenpfad", 255, "C:\\Vertr\x84ge"},
        {"Vertrag-Dokumentenpfad", 5, "C:\\V"},  // 5 blanks: at most 4 characters
        {"Sicherung nach Tagen", 2, "7"},
        {"Sicherung nach Tagen", 1, ""},
        {"Einzelpositionen erfassen", 2, ""},  // a blank reads back empty
        {"Fehlt", 10, ""},
    };
    for (const auto& c : cases) {
        text_var key(c.key);
        text_var v(std::string(static_cast<std::size_t>(c.blanks), ' '));
        // The result is 1 for a missing key too, so a caller can't tell it from an empty value.
        // The section is found although its case differs from the file's.
        EXPECT_EQ(wolm::__ini_read(&f, &section, &key, &v), 1);
        EXPECT_EQ(v.text(), c.expected) << c.key << " " << c.blanks;
        EXPECT_EQ(v.obj.data[v.obj.len], '\0');
    }

    // An empty variable reads nothing; a missing file reads empty.
    text_var key("Sicherung nach Tagen");
    text_var empty("");
    wolm::__ini_read(&f, &section, &key, &empty);
    EXPECT_EQ(empty.text(), "");
    text_var missing(dir_.path() + "\\fehlt.ini");
    text_var v("     ");
    wolm::__ini_read(&missing, &section, &key, &v);
    EXPECT_EQ(v.text(), "");
}

TEST_F(IniStatements, EmptyKeyListsTheKeyNames)
{
    text_var f = file();
    text_var section("Sonstige Parameter");
    text_var no_key("");
    text_var v(std::string(100, ' '));
    wolm::__ini_read(&f, &section, &no_key, &v);
    // Each name ends with \x01, the last one included. The literal is split because the E of
    // "Einzelpositionen" would otherwise be read as another hex digit of \x01.
    EXPECT_EQ(v.text(), "Vertrag-Dokumentenpfad\x01Sicherung nach Tagen\x01" "Einzelpositionen erfassen\x01");

    text_var cut(std::string(12, ' '));
    wolm::__ini_read(&f, &section, &no_key, &cut);
    EXPECT_EQ(cut.text(), "Vertrag-Do");  // buffer of 12: ten bytes and two NULs

    text_var leer("Leer");
    text_var none(std::string(20, ' '));
    wolm::__ini_read(&f, &leer, &no_key, &none);
    EXPECT_EQ(none.text(), "");
}

TEST_F(IniStatements, WriteSetsDeletesKeysAndSections)
{
    text_var f = file();
    text_var section("Sonstige Parameter");
    text_var key("Sicherung nach Tagen");
    text_var value("14");
    // An existing key is replaced in its place, while a new one goes after the section's last
    // entry and before the blank line, as the comparison with disk() shows.
    EXPECT_EQ(wolm::__ini_write(&f, &section, &key, &value), 1);
    text_var fresh("Version_1_03");
    text_var ok("OK");
    EXPECT_EQ(wolm::__ini_write(&f, &section, &fresh, &ok), 1);
    // An empty value removes the key.
    text_var path_key("Vertrag-Dokumentenpfad");
    text_var empty("");
    EXPECT_EQ(wolm::__ini_write(&f, &section, &path_key, &empty), 1);
    // An empty key removes the section, whatever the value.
    text_var mail("beihilfe-email");
    EXPECT_EQ(wolm::__ini_write(&f, &mail, &empty, &value), 1);
    EXPECT_EQ(disk(),
              "[Sonstige Parameter]\r\n"
              "Sicherung nach Tagen=14\r\n"
              "Einzelpositionen erfassen= \r\n"
              "Version_1_03=OK\r\n"
              "\r\n"
              "[Leer]\r\n"
              "; nichts\r\n");

    // Nothing can be written: 0, and nothing changes.
    text_var bad_value("a\r\nb=c");
    // A line break inside a value would start a second line in the file, here "b=c", so the write
    // is refused.
    EXPECT_EQ(wolm::__ini_write(&f, &section, &key, &bad_value), 0);
    text_var nowhere(dir_.path() + "\\fehlt\\qz4.ini");
    EXPECT_EQ(wolm::__ini_write(&nowhere, &section, &key, &value), 0);
    // A missing folder makes the write fail; it is not created on the way.
    EXPECT_FALSE(std::filesystem::exists(dir_.file("fehlt")));
    EXPECT_NE(disk().find("Sicherung nach Tagen=14\r\n"), std::string::npos);
}

} // namespace
