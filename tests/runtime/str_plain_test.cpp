// Plain-text helpers, blank tests and the table lookups.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/str_obj.h"
#include "runtime/str_plain.h"
#include "runtime/str_table.h"

using namespace wolm;

namespace {

class StrPlain : public ::testing::Test {
protected:
    void SetUp() override { str_pool_init(); }
};

TEST_F(StrPlain, CopyingIntoCallerBuffers)
{
    char buffer[32];
    // The number is a minimum width: "ab" is filled up to five characters, but "abcd" is not cut
    // to two.
    __str_pad_copy(5, buffer, "ab");
    EXPECT_STREQ(buffer, "ab   ");
    __str_pad_copy(2, buffer, "abcd");
    EXPECT_STREQ(buffer, "abcd");

    __str_cat_list(buffer, {"one", "-", "two"});
    EXPECT_STREQ(buffer, "one-two");
    __str_cat_list(buffer, {buffer, "+", "three"}); // the buffer itself first: appended to
    EXPECT_STREQ(buffer, "one-two+three");

    // The buffer still holds the longer text from above, so reading back just "abc" proves that a
    // terminator is written after the third byte.
    __str_ncopy(buffer, "abcdef", 3);
    EXPECT_STREQ(buffer, "abc");
    __str_ncopy(buffer, "ab", 3);
    EXPECT_STREQ(buffer, "ab");

    std::strcpy(buffer, "  a b  ");
    __str_rtrim_c(buffer);
    EXPECT_STREQ(buffer, "  a b");
    std::strcpy(buffer, "   ");
    __str_rtrim_c(buffer);
    EXPECT_STREQ(buffer, "");
}

// At most n bytes are compared, so "abc" and "abd" are equal for 2 and differ for 3. The result is
// -1, 0 or 1.
TEST_F(StrPlain, ComparingAndMeasuring)
{
    EXPECT_EQ(__str_compare_n("abc", "abd", 2), 0);
    EXPECT_EQ(__str_compare_n("abc", "abd", 3), -1);
    EXPECT_EQ(__str_compare_n("\x81", "z", 1), 1); // unsigned bytes
    EXPECT_EQ(__num_max(3, -4), 3);
    EXPECT_EQ(__num_max(-3, -2), -2);
    EXPECT_EQ(__str_len_trimmed("ab  "), 2);
    EXPECT_EQ(__str_len_trimmed("  "), 0);
    // A tab is not a blank and counts towards the length.
    EXPECT_EQ(__str_len_trimmed("a\t"), 2);
}

TEST_F(StrPlain, BlankTests)
{
    EXPECT_EQ(__str_is_blank(__str_temp("")), 1);
    EXPECT_EQ(__str_is_blank(__str_temp("   ")), 1);
    EXPECT_EQ(__str_is_blank(__str_temp(" x ")), 0);
    EXPECT_EQ(__str_is_blank(__str_temp("\t")), 0);
    // The plain variant takes a null pointer as blank.
    EXPECT_EQ(__str_is_blank_c(nullptr), 1);
    EXPECT_EQ(__str_is_blank_c(""), 1);
    EXPECT_EQ(__str_is_blank_c("  "), 1);
    EXPECT_EQ(__str_is_blank_c(" 0"), 0);
}

// The offset counts from 0 and n is the column width, so offset 2 and width 3 in "0012345" cut out
// "123". A column may reach past the end of the text, but an offset behind the end or below 0
// gives 0. Reading stops at the first character after the digits, so "1 2" is 1, and a number too
// large is held at INT32_MAX.
TEST_F(StrPlain, IntegerOfAFixedColumn)
{
    struct Case {
        const char* text;
        int32_t offset;
        int32_t n;
        int32_t expected;
    } cases[] = {
        {"0012345", 2, 3, 123},   {"  -42xyz", 0, 8, -42}, {"  +7", 0, 4, 7},     {"12345", 3, 10, 45},
        {"     ", 0, 5, 0},       {"abc", 0, 3, 0},        {"123", 5, 2, 0},      {"123", -1, 2, 0},
        {"9999999999999", 0, 13, INT32_MAX}, {"1 2", 0, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(__str_atoi_n(c.text, c.offset, c.n), c.expected) << c.text << " " << c.offset << " " << c.n;
}

TEST_F(StrPlain, DuplicateAndZeroKeys)
{
    char* copy = __str_dup("Beihilfe");
    EXPECT_STREQ(copy, "Beihilfe");
    // The copy belongs to the caller and is released with free.
    std::free(copy);
    EXPECT_EQ(__str_dup(nullptr), nullptr);

    const char* date = "20240131";
    // Compares addresses, not texts: a key that needs no change comes back as the very pointer
    // passed in.
    EXPECT_EQ(__str_zero_key_blank(date), date);
    EXPECT_STREQ(__str_zero_key_blank("00000000"), "        ");
    EXPECT_STREQ(__str_zero_key_blank(""), "        ");
    EXPECT_STREQ(__str_zero_key_blank("0"), "        ");
    // A blank among the zeros is enough for the key to come back unchanged.
    EXPECT_STREQ(__str_zero_key_blank("00 0"), "00 0");
}

TEST_F(StrPlain, CountedListAndTripleLookup)
{
    // The first element is the count, 3, and the items follow from index 1. Positions 0 and 4 give
    // 0, so neither the count nor memory behind the list is returned as an item.
    const int32_t masks[] = {3, 1, 22, 100};
    EXPECT_EQ(__str_list_item(masks, 1), 1);
    EXPECT_EQ(__str_list_item(masks, 3), 100);
    EXPECT_EQ(__str_list_item(masks, 0), 0);
    EXPECT_EQ(__str_list_item(masks, 4), 0);

    // An entry reads "a,b,text". Entries without both commas are skipped: "15,4" has the right
    // numbers but no text, so the search goes on to the next one. The first full match wins, so
    // "SECOND" is not found.
    const char* const fields[] = {"5,1,H_MASKE$", "no comma", "15,4", "15,4,ABR.BEL.NR", "10,17,\"Vertrag\"",
                                  "15,4,SECOND", ""};
    auto lookup = [&](int32_t a, int32_t b) {
        str_obj* s = __str_lookup_triple(fields, a, b);
        return std::string(s->data, static_cast<std::size_t>(s->len));
    };
    EXPECT_EQ(lookup(5, 1), "H_MASKE$");
    EXPECT_EQ(lookup(15, 4), "ABR.BEL.NR");
    EXPECT_EQ(lookup(10, 17), "\"Vertrag\"");
    EXPECT_EQ(__str_lookup_triple(fields, 5, 2), &empty_str);
    // The order of the numbers matters: 1,5 does not match the entry 5,1.
    EXPECT_EQ(__str_lookup_triple(fields, 1, 5), &empty_str);
}

} // namespace
