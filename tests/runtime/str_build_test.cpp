// CHR$, STRING$/SPACE$, integers as text, trimming and case conversion.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/msg_sink.h"
#include "runtime/str_build.h"
#include "runtime/str_case.h"
#include "runtime/str_obj.h"
#include "runtime/str_trim.h"
#include "tests/support/message_log.h"
#include "tests/support/str_text.h"

using namespace wolm;

namespace {

using test_support::messages;
using test_support::record_message;
using test_support::text_of;

// Starts every test with a fresh pool and an empty message list, so pool indexes and message
// counts can be checked as absolute numbers.
class StrBuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        messages.clear();
        msg_set_sink(record_message);
    }
    void TearDown() override { msg_set_sink(nullptr); }
};

TEST_F(StrBuild, ChrGivesOneByteAndByteZeroAfterTheMessageOutOfRange)
{
    EXPECT_EQ(text_of(__str_chr(65)), "A");
    EXPECT_EQ(text_of(__str_chr(0x81)), "\x81");
    EXPECT_EQ(text_of(__str_chr(255)), "\xFF");
    EXPECT_TRUE(messages.empty());

    // The values just outside both ends, -1 and 256, are rejected like 300. The result still has
    // length 1 and its own slot, so code that expects one character keeps working after the
    // message.
    for (int32_t bad : {300, -1, 256}) {
        // Cleared for each value, because the check below expects exactly one message per call.
        messages.clear();
        str_obj* result = __str_chr(bad);
        EXPECT_EQ(result->len, 1) << bad;
        EXPECT_EQ(result->data[0], 0) << bad;
        EXPECT_NE(result, &empty_str);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], (std::pair<int, std::string>{msg_error, "Zahl < 0 oder > 255 in CHR$"}));
    }
}

TEST_F(StrBuild, StringRepeatsTheFirstByte)
{
    // The second character shows that only the first byte is repeated.
    str_obj* star = __str_temp("*#");
    str_obj* empty = __str_temp("");
    EXPECT_EQ(text_of(__str_string(4, star)), "****");
    EXPECT_EQ(text_of(__str_string(0, star)), "");
    // An empty source has no first byte to repeat; the result is three zero bytes, not an empty
    // text.
    EXPECT_EQ(text_of(__str_string(3, empty)), std::string(3, '\0'));
    EXPECT_TRUE(messages.empty());

    int32_t before = temp_pool.pool_index;
    // A negative count returns the shared `empty_str` and takes no slot, so the pool index must
    // not move. Count 0 above is valid and gives no message.
    EXPECT_EQ(__str_string(-2, star), &empty_str);
    EXPECT_EQ(temp_pool.pool_index, before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].second, "Fehlerhafte Anzahl bei STRING$/SPACE$: -2");
}

// Flag 1 puts a blank where the minus sign would stand, so 42 becomes " 42" while -7 reads the
// same with both flags. INT32_MIN is included because its magnitude does not fit into a positive
// int32_t.
TEST_F(StrBuild, IntegersAsText)
{
    struct Case {
        int flag;
        int32_t v;
        const char* expected;
    } cases[] = {
        {0, 0, "0"}, {1, 0, " 0"}, {0, 42, "42"}, {1, 42, " 42"}, {0, -7, "-7"}, {1, -7, " -7"},
        {0, INT32_MIN, "-2147483648"}, {0, INT32_MAX, "2147483647"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text_of(__str_from_int(c.flag, c.v)), c.expected) << c.flag << " " << c.v;
}

// Flag 1 trims the right end and flag 0 the left. Tabs are kept, and a text of blanks shrinks to
// nothing with either flag.
TEST_F(StrBuild, TrimCountsOnlyTheBlank)
{
    struct Case {
        int flag;
        const char* text;
        const char* expected;
    } cases[] = {
        {1, "  ab  ", "  ab"}, {0, "  ab  ", "ab  "}, {1, "    ", ""}, {0, "    ", ""},
        {1, "ab\t", "ab\t"},   {0, "\tab", "\tab"},   {1, "", ""},
    };
    for (const Case& c : cases) {
        str_obj* s = __str_temp(c.text);
        str_obj* result = __str_trim(c.flag, s);
        EXPECT_EQ(text_of(result), c.expected) << c.flag << " '" << c.text << "'";
        // Trimming makes a new string; the source must stay as it was.
        EXPECT_EQ(text_of(s), c.text);
    }
}

// Texts are code page bytes, so ß is E1 and has no capital. Literals such as "\xE1" "e" are split
// because the e would otherwise be read as a hex digit of the escape.
TEST_F(StrBuild, CaseMappingIsFixedAndLocaleFree)
{
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"Stra\xE1" "e", "STRA\xE1" "E", "stra\xE1" "e"},             // ß stays
        {"\x84\x94\x81\xE1", "\x8E\x99\x9A\xE1", "\x84\x94\x81\xE1"}, // äöüß
        {"\x8E\x99\x9A", "\x8E\x99\x9A", "\x84\x94\x81"},             // ÄÖÜ
        {"\x90\x82\x87\x80", "\x90\x82\x87\x80", "\x90\x82\x87\x80"}, // É é ç Ç unchanged
        {"aZ09-[`{@", "AZ09-[`{@", "az09-[`{@"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_of(__str_ucase(__str_temp(c.text))), c.upper) << c.text;
        EXPECT_EQ(text_of(__str_lcase(__str_temp(c.text))), c.lower) << c.text;
        // One buffer serves both in-place calls, so lower-casing starts from the upper-cased bytes
        // and not from the original text.
        std::string in_place = c.text;
        EXPECT_EQ(__str_upper_c(in_place.data()), 1);
        EXPECT_EQ(in_place, c.upper);
        EXPECT_EQ(__str_lower_c(in_place.data()), 1);
        EXPECT_EQ(in_place, c.lower); // every case here lower-cases back to c.lower
    }
    // Every byte outside A-Z, a-z and the three umlaut pairs maps to itself.
    const std::string changing = "\x8E\x99\x9A\x84\x94\x81";
    // Counts in int, because a char counter could not reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || changing.find(c) != std::string::npos;
        if (!letter) {
            EXPECT_EQ(str_upper_char(c), c) << b;
            EXPECT_EQ(__str_lower_char(c), c) << b;
        }
    }
    // The loop above skips the letters, so the three capital umlauts are checked one by one here.
    EXPECT_EQ(__str_lower_char('\x8E'), '\x84');
    EXPECT_EQ(__str_lower_char('\x99'), '\x94');
    EXPECT_EQ(__str_lower_char('\x9A'), '\x81');
}

} // namespace
