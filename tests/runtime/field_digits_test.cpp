// The text form of numeric record fields: writer, reader, round trips, and
// the overflow that must never store another amount.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/field_digits.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"
#include "runtime/val_alloc.h"
#include "tests/support/message_log.h"

using namespace wolm;

namespace {

using test_support::messages;
using test_support::record_message;

// Routes messages into a cleared log for each test, so a count of messages covers that test alone,
// and removes the sink afterwards.
class FieldDigits : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        messages.clear();
        msg_set_sink(record_message);
    }
    void TearDown() override { msg_set_sink(nullptr); }
};

std::string digits_of(double x, int32_t w, int32_t d)
{
    char buffer[64];
    // The filler makes a missing terminator visible: without a NUL written at position w, the
    // check below would find '#'.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(__num_to_field_digits(x, buffer, w, d), 1) << x;
    EXPECT_EQ(buffer[w], 0);
    return buffer;
}

TEST_F(FieldDigits, WritingInRange)
{
    // w counts all characters, the sign included, and d says how many of the digits are decimals.
    // 12.34 with w 8 and d 2 becomes 1234 padded to "00001234". A negative value keeps its sign
    // even when its digits are all zero, as -0.004 gives "-000".
    struct Case {
        double x;
        int32_t w;
        int32_t d;
        const char* expected;
    } cases[] = {
        {12.34, 8, 2, "00001234"},
        {-12.34, 8, 2, "-0001234"},
        {0.004, 4, 2, "0000"},
        {-0.004, 4, 2, "-000"},
        {0.0, 5, 0, "00000"},
        {0.29, 4, 2, "0029"},          // 28.999999999999996 scaled: rounding carries
        {1.15, 5, 2, "00115"},
        {12.999, 5, 2, "01299"},       // decimals beyond d are dropped
        {-12.999, 5, 2, "-1299"},
        {9999.0, 4, 0, "9999"},
        {-999.0, 4, 0, "-999"},
        {20240131.0, 8, 0, "20240131"}, // dates are eight digits
        {123456789012.34, 16, 2, "0012345678901234"},
        {-98765432.1, 12, 1, "-00987654321"},
        {7.0, 1, 0, "7"},
        {0.5, 3, 0, "000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(digits_of(c.x, c.w, c.d), c.expected) << c.x << " " << c.w << "." << c.d;
    EXPECT_TRUE(messages.empty());
}

TEST_F(FieldDigits, AValueTooWideIsReportedAndLeavesTheFieldUnchanged)
{
    // The sign takes a place, so -1234 needs five characters and fails at width 4. 100000 with two
    // decimals has eight digits and fails at 7. 9999.96 without decimals carries to 10000 and is
    // refused, although 9999 would fit. The message shows the value with the field's decimals.
    struct Case {
        double x;
        int32_t w;
        int32_t d;
        const char* message;
    } cases[] = {
        {-1234.0, 4, 0, "Zahl zu gro\xE1 f\x81r Feldbreite 4: -1234"},
        {123456.0, 4, 0, "Zahl zu gro\xE1 f\x81r Feldbreite 4: 123456"},
        {100000.0, 7, 2, "Zahl zu gro\xE1 f\x81r Feldbreite 7: 100000.00"},
        {-99999.99, 7, 2, "Zahl zu gro\xE1 f\x81r Feldbreite 7: -99999.99"},
        {9999.96, 4, 0, "Zahl zu gro\xE1 f\x81r Feldbreite 4: 10000"},
        {std::numeric_limits<double>::quiet_NaN(), 5, 0, "Zahl zu gro\xE1 f\x81r Feldbreite 5: NaN"},
        {std::numeric_limits<double>::infinity(), 5, 0, "Zahl zu gro\xE1 f\x81r Feldbreite 5: Inf"},
    };
    for (const Case& c : cases) {
        messages.clear();
        // Known text in the field shows that a refused value writes nothing, not even some of its
        // digits.
        char buffer[16] = "untouched";
        EXPECT_EQ(__num_to_field_digits(c.x, buffer, c.w, c.d), 0) << c.x;
        EXPECT_STREQ(buffer, "untouched");
        ASSERT_EQ(messages.size(), 1u) << c.x;
        EXPECT_EQ(messages[0].first, msg_error);
        EXPECT_EQ(messages[0].second, c.message);
    }
}

TEST_F(FieldDigits, StoringIntoAVariableKeepsItsLengthAndResetsThePool)
{
    str_obj* amount = __val_new_string(7, 0); // an 8.2 field holds 7 digits
    // Leaves a temporary string pending, so that the index of 0 afterwards shows the store's reset
    // of the pool, on success and on failure alike.
    __str_temp("pending");
    EXPECT_EQ(__num_store_field(amount, 7, 2, -45.5), 1);
    EXPECT_STREQ(amount->data, "-004550");
    EXPECT_EQ(amount->len, 7);
    EXPECT_EQ(temp_pool.pool_index, 0);

    __str_temp("pending");
    EXPECT_EQ(__num_store_field(amount, 7, 2, 123456.78), 0);
    EXPECT_STREQ(amount->data, "-004550"); // the old amount, not "2345678"
    EXPECT_EQ(temp_pool.pool_index, 0);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(FieldDigits, TheDigitWriterForFormattingKeepsTheLowestDigits)
{
    char buffer[16];
    // Unlike __num_to_field_digits, this one writes into the buffer on overflow too: -1234 in four
    // places keeps its sign and the lowest three digits. The result 0 is the sole sign of the
    // loss, as no message is sent.
    EXPECT_EQ(num_field_digits_lowest(-1234.0, buffer, 4, 0), 0);
    EXPECT_STREQ(buffer, "-234");
    EXPECT_EQ(num_field_digits_lowest(123456.0, buffer, 4, 0), 0);
    EXPECT_STREQ(buffer, "3456");
    EXPECT_EQ(num_field_digits_lowest(12.34, buffer, 8, 2), 1);
    EXPECT_STREQ(buffer, "00001234");
    EXPECT_TRUE(messages.empty());
}

TEST_F(FieldDigits, Reading)
{
    // The last d characters are decimals, so "-0001234" with d 2 is -12.34. A field of blanks
    // reads as 0.
    struct Case {
        const char* text;
        int32_t d;
        double expected;
    } cases[] = {
        {"-0001234", 2, -12.34},      {"0000012345", 2, 123.45}, {"-000012345", 2, -123.45},
        {"00000000", 0, 0.0},         {"20240131", 0, 20240131.0}, {"    ", 2, 0.0},
        {"0123456789012345", 2, 1234567890123.45}, {"5", 0, 5.0}, {"0000000000", 0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(__num_field_to_double(c.text, c.d), c.expected) << c.text;
}

TEST_F(FieldDigits, AmountsSurviveTheRoundTrip)
{
    // The fixed seed makes each run test the same amounts.
    std::mt19937 random(20240131);
    // Bounds chosen to fit the narrower width: 9999999 cents have seven digits, and -999999 cents
    // need seven places with the sign, both within 8.
    std::uniform_int_distribution<int64_t> cents(-999999, 9999999);
    for (int32_t w : {8, 12}) {
        for (int i = 0; i < 2000; ++i) {
            int64_t k = cents(random);
            double amount = static_cast<double>(k) / 100.0;
            char buffer[16];
            ASSERT_EQ(__num_to_field_digits(amount, buffer, w, 2), 1) << amount;
            // Compares for exact equality, so the reader must arrive at the very double that k /
            // 100.0 gives, not just one close to it.
            ASSERT_EQ(__num_field_to_double(buffer, 2), amount) << buffer;
        }
    }
    // Amounts computed in floating point land on the cent they stand for.
    char buffer[16];
    // The sum is slightly above 0.3 in binary; scaled by 100 and cut, it must still give 30 cents.
    double sum = 0.1 + 0.2;
    __num_to_field_digits(sum, buffer, 8, 2);
    EXPECT_STREQ(buffer, "00000030");
    EXPECT_TRUE(messages.empty());
}

// Every field text of up to 16 characters reads as the decimal number it
// stands for, the point before its last d digits, as the text itself would
// be read; whole values are written as their digits, also near 2^53 where
// a double stops holding every whole number.
TEST_F(FieldDigits, FieldTextsReadAndWriteAsTheirDecimalDigits)
{
    std::mt19937 random(4711);
    for (int i = 0; i < 20000; ++i) {
        // 10 to 16 characters, the sign included, so at least nine digits remain and d, at most 6,
        // never exceeds them.
        const int length = 10 + static_cast<int>(random() % 7);
        std::string text;
        const bool negative = random() % 4 == 0;
        if (negative)
            text += '-';
        while (static_cast<int>(text.size()) < length)
            text += static_cast<char>('0' + random() % 10);
        const int digits = length - (negative ? 1 : 0);
        const int d = static_cast<int>(random() % 7);
        std::string decimal = text.substr(negative ? 1 : 0);
        // Builds the expected decimal text by hand: "-000012345" with d 2 loses its sign and
        // becomes "0000123.45", which from_chars reads without regard to the locale.
        decimal.insert(decimal.size() - static_cast<std::size_t>(std::min(d, digits)), ".");
        double expected = 0;
        std::from_chars(decimal.data(), decimal.data() + decimal.size(), expected);
        ASSERT_EQ(__num_field_to_double(text.c_str(), d), negative ? -expected : expected) << text << " " << d;
    }
    const int64_t whole[] = {0, 7, 1234567890, 999999999999999, 9007199254740991, 9007199254740992, 12345678901234567};
    for (const int64_t n : whole) {
        char buffer[24], expected[24];
        ASSERT_EQ(__num_to_field_digits(static_cast<double>(n), buffer, 17, 0), 1) << n;
        // The expected text goes through double as well, because 12345678901234567 lies above 2^53
        // and can't be held exactly; both sides then show 12345678901234568.
        std::snprintf(expected, sizeof expected, "%017lld", static_cast<long long>(static_cast<double>(n)));
        EXPECT_STREQ(buffer, expected) << n;
    }
    EXPECT_TRUE(messages.empty());
}

// Users run with a German locale, whose decimal mark is ",": long fields
// are still read with their decimals.
TEST(FieldDigitsLocale, ReadingIgnoresTheProcessLocale)
{
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // Copies the name, since a later setlocale call may overwrite the string that the query
    // returned.
    const std::string kept = before ? before : "C";
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
        << "the German locale is missing (scripts/deps generates it)";
    EXPECT_DOUBLE_EQ(__num_field_to_double("0002300000", 6), 2.3);
    EXPECT_DOUBLE_EQ(__num_field_to_double("-000001072", 2), -10.72);
    // The locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    std::setlocale(LC_NUMERIC, kept.c_str());
}

} // namespace
