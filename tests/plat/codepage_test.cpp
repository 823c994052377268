#include "plat/codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, Utf8RoundTripOfEveryByte)
{
    for (int c = 1; c < 256; ++c) {
        std::string one(1, static_cast<char>(c));
        EXPECT_EQ(plat::utf8_to_cp850(plat::cp850_to_utf8(one)), one) << "byte " << c;
    }
}

TEST(CodePage, KnownCharacters)
{
    EXPECT_EQ(plat::cp850_to_utf8("\x8E\x99\x9A\x84\x94\x81\xE1"), "ÄÖÜäöüß");
    EXPECT_EQ(plat::cp850_to_utf8("\x80"), "€");
    EXPECT_EQ(plat::cp850_to_utf8("\xC4\xB3\xDA"), "─│┌");
    EXPECT_EQ(plat::utf8_to_cp850("Tür €"), "T\x81r \x80");
    EXPECT_EQ(plat::utf8_to_cp850("Ç"), "\x80");  // the euro byte doubles as Ç
    EXPECT_EQ(plat::utf8_to_cp850("日"), "?");
    EXPECT_EQ(plat::utf8_to_cp850("a\xC3"), "a?");  // cut sequence
}

// OEM -> ANSI -> OEM keeps every byte that Windows-1252 can hold; the
// exceptions are the characters code page 850 has and 1252 lacks (lines,
// blocks, a few letters), which take look-alikes.
TEST(CodePage, AnsiRoundTripOfEveryByte)
{
    int exceptions = 0;
    for (int c = 0; c < 256; ++c) {
        auto b = static_cast<unsigned char>(c);
        unsigned char ansi = plat::cp850_to_ansi(b);
        bool representable = c < 0x80 || c == 0x80 || plat::cp850_to_unicode(b) < 0x100 ||
                             plat::cp850_to_unicode(b) == 0x0192;
        if (representable) {
            EXPECT_EQ(plat::ansi_to_cp850(ansi), b) << "byte " << c;
        } else {
            ++exceptions;
            EXPECT_LT(ansi, 0x80 + 0x40) << "byte " << c;  // a look-alike, not a letter
        }
    }
    // 29 line-drawing and block characters, "ı" and "‗".
    EXPECT_EQ(exceptions, 31);
}

TEST(CodePage, EuroByteIsNeverConverted)
{
    EXPECT_EQ(plat::cp850_to_ansi(0x80), 0x80);
    EXPECT_EQ(plat::ansi_to_cp850(0x80), 0x80);
    EXPECT_EQ(plat::ansi_to_cp850(0xC7), 0x80);  // ANSI "Ç" is code page 850's 0x80
    EXPECT_EQ(plat::cp850_to_ansi("\x8E"), "\xC4");  // Ä
    EXPECT_EQ(plat::ansi_to_cp850("\x84\x96"), "\"-");  // low quote, en dash
}

} // namespace

// Well-formed UTF-8 is told from Windows-1252 text that happens to hold
// bytes above 0x7F: cut, overlong and surrogate forms are not UTF-8.
TEST(CodePage, Utf8IsToldFromWindowsText)
{
    const struct {
        const char* text;
        bool utf8;
    } cases[] = {
        {"", true},
        {"Cholera;A00", true},
        {"Tür € 日 \xF0\x9F\x98\x80", true},
        {"T\xFCr", false},            // Latin-1 ü
        {"caf\xE9", false},           // Latin-1 é at the end
        {"\xC3", false},              // cut two-byte form
        {"\xE2\x82", false},          // cut three-byte form
        {"\xC0\xAF", false},          // overlong "/"
        {"\xE0\x80\xAF", false},      // overlong three-byte form
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\x80", false},              // a lone continuation byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::is_utf8(c.text), c.utf8) << c.text;
}
