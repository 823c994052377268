/*
 * Checks the table that gives each byte its sort weight, and the two in-place conversions between
 * key text and weights. The fixture gives files 1 to 3 a type, and that type decides whether the
 * conversion to weights touches a text. The tests go from single weights to the shape of the whole
 * table, then to the order of German words. The way back comes last; it is not exact, because two
 * bytes share a weight.
 */
#include "db/key_collation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "db/db_file_ops.h"

using namespace wolm;

namespace {

// Takes the text by value, as the conversion overwrites its buffer. No length is passed, so the
// text must not hold a 0x00 of its own.
std::string collate(std::string text, int upper, int file = 1)
{
    __db_key_collate(text.data(), upper, file);
    return text;
}

class KeyCollation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // File 4 gets no type here; a later test relies on that.
        db_init_file_tables();
        db_file[1].type = 'D';
        db_file[2].type = 'E';
        db_file[3].type = 'X';
    }
};

} // namespace

TEST_F(KeyCollation, NamedWeights)
{
    struct Case {
        uint8_t byte;
        uint8_t weight;
    };
    const Case cases[] = {
        {0x00, 0x00}, {0x20, 0x20}, {0x30, 0x30}, {0x40, 0x40}, {0x41, 0x41},
        {0x8E, 0x42}, {0x42, 0x43}, {0x4F, 0x50}, {0x99, 0x51}, {0x50, 0x52},
        {0x55, 0x57}, {0x9A, 0x58}, {0x56, 0x59}, {0x5A, 0x5D}, {0x5B, 0x5E},
        {0x60, 0x63}, {0x61, 0x64}, {0x84, 0x65}, {0x62, 0x66}, {0x6F, 0x73},
        {0x94, 0x74}, {0x73, 0x78}, {0xE1, 0x79}, {0x74, 0x7A}, {0x75, 0x7B},
        {0x81, 0x7D}, {0x76, 0x7E}, {0x7A, 0x82}, {0x80, 0x88}, {0x82, 0x89},
        {0x83, 0x8A}, {0x85, 0x8B}, {0xE0, 0xE2}, {0xE2, 0xE3}, {0xFD, 0xFE},
        {0xFE, 0xFF}, {0xFF, 0xFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(key_collation_weight(c.byte), c.weight) << "byte " << int(c.byte);
}

// The table's shape: bytes up to "A" weigh themselves; every other byte's
// weight is above 0x41; no byte weighs 0x7C; only 0xFE and 0xFF share one.
TEST_F(KeyCollation, TableShape)
{
    std::vector<int> owners(256, 0);
    for (int b = 0; b < 256; ++b) {
        const int w = key_collation_weight(static_cast<uint8_t>(b));
        if (b <= 0x41)
            EXPECT_EQ(w, b);
        else
            EXPECT_GT(w, 0x41);
        ++owners[w];
    }
    for (int w = 0; w < 256; ++w) {
        // The counts add up to the 256 bytes: 254 weights with one owner, 0xFF with two and 0x7C
        // with none.
        const int expected = w == 0xFF ? 2 : w == 0x7C ? 0 : 1;
        EXPECT_EQ(owners[w], expected) << "weight " << w;
    }
}

TEST_F(KeyCollation, GermanOrder)
{
    // T\x81r = Tür; ß = 0xE1.
    EXPECT_EQ(collate("T\x81r", 1), std::string("\x56\x58\x54"));
    // U weighs 0x57, Ü 0x58 and V 0x59, so Ü falls between its neighbours.
    EXPECT_LT(collate("Tur", 1), collate("T\x81r", 1));
    EXPECT_GT(collate("Tvr", 1), collate("T\x81r", 1));
    // Straße: ß is never upper-cased and sorts after every capital letter.
    EXPECT_EQ(collate("Stra\xE1" "e", 1), collate("STRA\xE1" "E", 0));
    EXPECT_EQ(static_cast<uint8_t>(collate("\xE1", 1)[0]), 0x79);
    EXPECT_GT(collate("STRA\xE1", 1), collate("STRAZ", 1));
    EXPECT_LT(collate("STRAs", 0), collate("STRA\xE1", 0));
    EXPECT_LT(collate("STRA\xE1", 0), collate("STRAt", 0));
    // Without upper-casing small letters stay after all capitals.
    EXPECT_GT(collate("a", 0), collate("Z", 0));
    EXPECT_EQ(collate("a", 1), collate("A", 0));
    EXPECT_EQ(collate("\x84\x94\x81", 1), collate("\x8E\x99\x9A", 0));
}

TEST_F(KeyCollation, OnlyDbaseAndOwnLayoutFilesAreCollated)
{
    std::string text = "abc";
    // The return value tells whether the text was converted. B becomes 0x43, not 0x42, because Ä
    // holds 0x42.
    EXPECT_EQ(__db_key_collate(text.data(), 1, 2), 1);
    EXPECT_EQ(text, std::string("\x41\x43\x44"));
    text = "abc";
    EXPECT_EQ(__db_key_collate(text.data(), 1, 3), 0);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(__db_key_collate(text.data(), 1, 4), 0);  // no type at all
    EXPECT_EQ(__db_key_collate(text.data(), 1, 251), 0);
    EXPECT_EQ(__db_key_collate(text.data(), 1, -1), 0);
    EXPECT_EQ(text, "abc");
}

TEST_F(KeyCollation, UncollateGivesTheSmallestByteOfEachWeight)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    std::string text = collate(all, 0);
    // The object points into text's own buffer, so the result is read from text afterwards.
    str_obj obj{static_cast<int32_t>(text.size()), static_cast<int32_t>(text.size()), text.data()};
    EXPECT_EQ(__db_key_uncollate(&obj), 1);
    std::string expected = all;
    expected.back() = '\xFE';  // 0xFF shares its weight with 0xFE
    EXPECT_EQ(text, expected);

    // 0x7C is no byte's weight; 0x00 stays too.
    char odd[] = {'\x7C', '\x00', '\x58', '\x7D'};
    // The length counts here, not a terminator: 0x58 and 0x7D behind the 0x00 are still turned
    // into 0x9A and 0x81.
    str_obj odd_obj{4, 4, odd};
    __db_key_uncollate(&odd_obj);
    EXPECT_EQ(std::string(odd, 4), std::string("\x7C\x00\x9A\x81", 4));
}
