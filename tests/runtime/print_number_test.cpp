// PRINT USING: number texts and number pictures.
#include <gtest/gtest.h>

#include <string>

#include "runtime/print_number.h"
#include "runtime/print_text.h"

namespace wolm {
namespace {

// Checks how a number is written through a picture, or as plain text when the picture is empty.
// The two helpers wrap a double (kind 1) or an integer (kind 2) in a print_value, let
// print_number_format fill a local print_text, and return its bytes as a string. The item number n
// selects the picture field to use, so successive items can be tested by separate calls.
std::string formatted(const char* picture, double x, int32_t n = 1)
{
    print_text out;
    print_number_format(picture, n, print_value{1, x, 0}, &out);
    // data() can be null when nothing was written, and a std::string must not be built from null.
    return std::string(out.data() != nullptr ? out.data() : "", static_cast<std::size_t>(out.length()));
}

std::string formatted_int(const char* picture, int32_t v)
{
    print_text out;
    print_number_format(picture, 1, print_value{2, 0.0, v}, &out);
    return std::string(out.data(), static_cast<std::size_t>(out.length()));
}

struct Case {
    const char* picture;
    double x;
    const char* expected;
};

TEST(PrintNumber, WithoutPictureWritesTheNumberTextAndABlank)
{
    // Unlike the text from __num_str, the zero before the point is dropped for positive numbers
    // too, and a blank always follows.
    const Case cases[] = {
        {"", 5.0, " 5 "},
        {"", 0.5, " .5 "},
        {"", -3.0, "-3 "},
        {"", 0.0, " 0 "},
        {"", -0.25, "-.25 "},
        {"", 1234.5, " 1234.5 "},
        {"", 1e20, " 100000000000000000000 "},
        {"", 0.001, " .001 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatted(c.picture, c.x), c.expected) << c.x;
    EXPECT_EQ(formatted_int("", 42), " 42 ");
    EXPECT_EQ(formatted_int("", -42), "-42 ");
}

TEST(PrintNumber, FillsNumberFields)
{
    // Surplus decimals are cut, not rounded: 0.7 in ### gives 0. A minus uses one place, so -123
    // in ### leaves two marks. The comma counts as a place: seven # and the comma make eight, but
    // 1,234,567 needs nine. An underscore makes the next character plain text.
    const Case cases[] = {
        {"###.##", 12.345, " 12.34"},
        {"###.##", -1.5, " -1.50"},
        {"###.##", 0.5, "  0.50"},
        {"###.##", 2.675, "  2.67"},
        {"###.##", 0.0, "  0.00"},
        {"###", 0.7, "  0"},
        {"###", 1234.0, "%%%"},
        {"###", -12.0, "-12"},
        {"###", -123.0, "-%%"},
        {"##.##", -0.5, "-0.50"},
        {"+###.##", 5.0, "  +5.00"},
        {"+###.##", -5.0, "  -5.00"},
        {"###.##-", -5.0, "  5.00-"},
        {"###.##-", 5.0, "  5.00 "},
        {"###.##+", 5.0, "  5.00+"},
        {"**###.##", 5.0, "****5.00"},
        {"**###.##", -5.0, "***-5.00"},
        {"$$###.##", 5.0, "   $5.00"},
        {"$$###.##", -5.0, "  $-5.00"},
        {"**$##.##", 5.0, "***$5.00"},
        {"#######,.##", 1234.5, "   1,234.50"},
        {"#######,.##", 1234567.0, "%%%%%%%%.00"},
        {"##########,.##", 1234567.0, "  1,234,567.00"},
        {"Summe: ###.## EUR", 42.0, "Summe:  42.00 EUR"},
        {"Nr_# ##", 7.0, "Nr#  7"},
        {".##", 0.5, ".50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatted(c.picture, c.x), c.expected) << c.picture << " " << c.x;
    EXPECT_EQ(formatted_int("#####", 123), "  123");
    EXPECT_EQ(formatted_int("#####", -123), " -123");
}

TEST(PrintNumber, ItemsUseTheFieldsInTurn)
{
    const char* picture = "A ## B ###.#";
    // The first item also writes the text up to the next field, so the second begins directly with
    // its digits.
    EXPECT_EQ(formatted(picture, 7.0, 1), "A  7 B ");
    EXPECT_EQ(formatted(picture, 7.25, 2), "  7.2");
    EXPECT_EQ(formatted(picture, 8.0, 3), "A  8 B ");  // the picture starts over
    EXPECT_EQ(formatted(picture, 9.0, 4), "  9.0");
}

TEST(PrintNumber, HugeAndTinyValuesKeepTheirDigits)
{
    // One blank for the sign, 301 digits and the closing blank make 303.
    EXPECT_EQ(formatted("", 1e300).size(), 303u);
    EXPECT_EQ(formatted("#.##", 1e-300), "0.00");
    EXPECT_EQ(formatted("####", 1e240), "%%%%");
}

} // namespace
} // namespace wolm
