// VAL, digit texts to numbers, integers written into buffers, byte copies.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "runtime/cp850_text.h"
#include "runtime/field_digits.h"
#include "runtime/msg_sink.h"
#include "runtime/num_bytes.h"
#include "runtime/num_convert.h"

namespace wolm {
namespace {

TEST(NumVal, ReadsTheNumberAtTheStartOfTheText)
{
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"", 0.0},         {"abc", 0.0},        {"2E3", 2.0},        {"1e5", 1.0},
        {"12abc", 12.0},   {" -3.5", -3.5},     {"1,5", 1.0},        {"+7", 7.0},
        {".5", 0.5},       {"5.", 5.0},         {"-", 0.0},          {".", 0.0},
        {"0x1A", 0.0},     {"inf", 0.0},        {"12.5.3", 12.5},    {"  42  ", 42.0},
        {"1234567.89", 1234567.89},
    };
    for (const Case& c : cases)
        EXPECT_EQ(__num_val(c.text), c.expected) << "\"" << c.text << "\"";
}

// Users run the program with LANG=de_DE.UTF-8, and a German process locale
// reads "123.45" as 123 in the C library's conversions: every conversion
// between number and text keeps "." as the point whatever the locale.
TEST(NumVal, IgnoresTheSystemLocale)
{
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    ASSERT_NE(german, nullptr) << "the German locale is missing (scripts/deps generates it)";
    EXPECT_EQ(__num_val("3.25"), 3.25);
    double out = 0;
    __num_digits_to_double("12345", 5, 2, &out);
    EXPECT_EQ(out, 123.45);
    // Field digits of ten and more places (amounts, factors of the export).
    EXPECT_EQ(__num_field_to_double("0000123456", 2), 1234.56);
    EXPECT_EQ(__num_field_to_double("-000000150", 2), -1.5);
    char digits[16];
    ASSERT_EQ(__num_to_field_digits(1234.56, digits, 12, 2), 1);
    EXPECT_STREQ(digits, "000000123456");
    std::vector<std::string> shown;
    static std::vector<std::string>* sink = nullptr;
    sink = &shown;
    msg_set_sink([](int, const char* text) { sink->push_back(text); });
    EXPECT_EQ(__num_to_field_digits(1234.5, digits, 4, 2), 0);
    msg_set_sink(nullptr);
    std::setlocale(LC_ALL, "C");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::string("Zahl zu groß für Feldbreite "_cp850) + "4: 1234.50");
}

TEST(NumDigitsToDouble, PutsThePointBeforeTheDecimals)
{
    double out = 0;
    EXPECT_EQ(__num_digits_to_double("12345", 5, 2, &out), 1);
    EXPECT_EQ(out, 123.45);
    __num_digits_to_double("-0001234", 8, 2, &out);
    EXPECT_EQ(out, -12.34);
    __num_digits_to_double("0042", 4, 0, &out);
    EXPECT_EQ(out, 42.0);
    __num_digits_to_double("123456789", 5, 2, &out);  // only the first n digits count
    EXPECT_EQ(out, 123.45);
    __num_digits_to_double("5", 1, 3, &out);  // more decimals than digits
    EXPECT_EQ(out, 0.5);
}

TEST(NumItoa, WritesIntegersPlainAndInFixedWidths)
{
    char buf[16];
    __num_itoa(-2147483647 - 1, buf);
    EXPECT_STREQ(buf, "-2147483648");
    __num_itoa2(0, buf);
    EXPECT_STREQ(buf, "0");

    struct Case {
        int32_t v, n;
        const char* expected;
    };
    const Case cases[] = {
        {5, 2, "05"}, {123, 2, "23"}, {-5, 3, "-05"}, {1234, 3, "234"},
        {0, 4, "0000"}, {-2147483647 - 1, 10, "-147483648"}, {7, 0, ""},
    };
    for (const Case& c : cases) {
        __num_itoa_width(c.v, buf, c.n);
        EXPECT_STREQ(buf, c.expected) << c.v << " n" << c.n;
        __num_itoa_width2(c.v, buf, c.n);
        EXPECT_STREQ(buf, c.expected);
    }
}

TEST(NumBytes, CopiesAndMovesAtOffsets)
{
    char buf[] = "abcdefgh";
    __str_copy_bytes(buf, 0, 3, "XYZ---", 0);
    EXPECT_STREQ(buf, "XYZdefgh");
    __str_copy_bytes(buf, 5, 2, "--12", 2);
    EXPECT_STREQ(buf, "XYZde12h");
    __str_copy_bytes(buf, 0, 0, "zzz", 0);
    EXPECT_STREQ(buf, "XYZde12h");
    __str_move_bytes(buf, 2, 5, buf, 0);  // overlapping, to the right
    EXPECT_STREQ(buf, "XYXYZdeh");
    __str_move_bytes(buf, 0, 5, buf, 3);  // overlapping, to the left
    EXPECT_STREQ(buf, "YZdehdeh");
}

} // namespace
} // namespace wolm
