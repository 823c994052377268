// Program texts written as UTF-8 literals arrive as code page 850 bytes,
// converted while compiling, and agree with the run-time conversion.
#include <gtest/gtest.h>

#include <string>

#include "plat/codepage.h"
#include "runtime/cp850_text.h"

using namespace wolm::literals;

TEST(Cp850Text, UmlautsSharpSEuroAndLineDrawingTakeTheirCodePageBytes)
{
    EXPECT_EQ(std::string("Tabellenüberlauf"_cp850), "Tabellen\x81" "berlauf");
    EXPECT_EQ(std::string("Zahl zu groß für"_cp850), "Zahl zu gro\xE1 f\x81r");
    EXPECT_EQ(std::string("ÄÖÜäöü€"_cp850), "\x8E\x99\x9A\x84\x94\x81\x80");
    EXPECT_EQ(std::string("┌─┐"_cp850), "\xDA\xC4\xBF");
    EXPECT_EQ(std::string(""_cp850), "");
}

TEST(Cp850Text, EveryCharacterOfTheUpperHalfTakesItsOwnByte)
{
    // Bytes 0x81 to 0xFF in order, written as UTF-8 (0x80 is the euro sign).
    const std::string all = "üéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø×ƒáíóúñÑªº¿®¬½¼¡«»"
                            "░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐└┴┬├─┼ãÃ╚╔╩╦╠═╬¤ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀"
                            "ÓßÔÒõÕµþÞÚÛÙýÝ¯´\u00AD±‗¾¶§÷¸°¨·¹³²■\u00A0"_cp850;
    ASSERT_EQ(all.size(), 127u);
    for (int c = 0x81; c <= 0xFF; ++c)
        EXPECT_EQ(static_cast<unsigned char>(all[c - 0x81]), c) << "byte " << c;
    EXPECT_EQ(plat::utf8_to_cp850(plat::cp850_to_utf8(all)), all);
}
