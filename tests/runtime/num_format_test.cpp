// Formatted numbers, separator stripping and numbers stored as text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/num_format.h"
#include "runtime/str_obj.h"

namespace wolm {
namespace {

// Checks three runtime functions: formatting a number into a fixed width, stripping thousands
// separators, and storing a number into a text variable. SetUp resets the string pool first,
// because arguments and results are pool temporaries. format() copies its result out at once, so
// no comparison depends on the pool. Tests that need a variable build it with variable() and read
// it back with var_text(); it lives in var_, whose heap buffer TearDown frees.
class NumFormat : public ::testing::Test {
protected:
    void SetUp() override { str_pool_init(); }
    void TearDown() override
    {
        std::free(var_.data);
        var_ = str_obj{};
    }

    static std::string format(double x, int32_t w, int32_t d, const char* dec, const char* sep, int32_t minus_first,
                              int32_t blank_mode)
    {
        str_obj* s = __num_format(x, w, d, __str_temp(dec), __str_temp(sep), minus_first, blank_mode);
        // The copy goes by len, so a wrong length shows up as a failure.
        return std::string(s->data, static_cast<std::size_t>(s->len));
    }
    // A text variable holding text, as the program's variables are made.
    str_obj* variable(const char* text)
    {
        std::size_t n = std::strlen(text);
        // The extra byte holds the terminator, which capacity does not count. Call this once per
        // test: var_ is the only pointer to the buffer that TearDown frees.
        var_.data = static_cast<char*>(std::malloc(n + 1));
        std::memcpy(var_.data, text, n + 1);
        var_.len = var_.capacity = static_cast<int32_t>(n);
        return &var_;
    }
    std::string var_text() const { return std::string(var_.data, static_cast<std::size_t>(var_.len)); }

    str_obj var_{};
};

TEST_F(NumFormat, WritesFixedWidthsWithSeparatorsAndSigns)
{
    struct Case {
        double x;
        int32_t w, d;
        const char *dec, *sep;
        int32_t minus_first, blank_mode;
        const char* expected;
    };
    // In the last argument, 1 pads with blanks, 0 pads with zeros and -1 trims. The argument
    // before it moves the minus to the first column. An empty decimal mark still writes a point,
    // as in 00012.34.
    const Case cases[] = {
        {1234567.89, 13, 2, ",", ".", 0, 1, " 1.234.567,89"},
        {-1234567.89, 13, 2, ",", ".", 0, 1, "-1.234.567,89"},
        {-1234.5, 13, 2, ",", ".", 0, 1, "    -1.234,50"},
        {-1234.5, 13, 2, ",", ".", 1, 1, "-    1.234,50"},
        {123.0, 10, 2, ",", ".", 0, 1, "    123,00"},
        {0.0, 6, 2, ".", "", 0, 1, "  0.00"},
        {-5.0, 6, 0, ".", "", 0, 1, "    -5"},
        {-0.5, 8, 2, ",", "", 0, 1, "   -0,50"},
        {12.34, 8, 2, "", "", 0, 0, "00012.34"},
        {12.34, 8, 2, ",", "", 0, -1, "12,34"},
        {-12.34, 8, 2, ",", "", 0, -1, "-12,34"},
        {1000.0, 8, 0, ".", ".", 0, -1, "1.000"},
        {999.0, 8, 0, ".", ".", 0, 1, "     999"},
        {42.0, 5, 0, ".", "", 0, 0, "00042"},
        {0.004, 6, 2, ".", "", 0, 1, "  0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format(c.x, c.w, c.d, c.dec, c.sep, c.minus_first, c.blank_mode), c.expected)
            << c.x << " w" << c.w << " d" << c.d;
}

TEST_F(NumFormat, NumbersThatDoNotFitAreMarkedNotCut)
{
    // A number must never show as another one (123456 cut to 23456).
    EXPECT_EQ(format(123456.0, 5, 0, ".", "", 0, 1), "%%%%%");
    EXPECT_EQ(format(12345.0, 5, 0, ".", "", 0, 1), "12345");
    EXPECT_EQ(format(-12345.0, 5, 0, ".", "", 0, 1), "%%%%%");   // no place for the sign
    EXPECT_EQ(format(-1234.0, 5, 0, ".", "", 0, 1), "-1234");
    // Two decimals and the mark leave 6 - 3 = 3 integer places. 1234 needs four, so those three
    // are marked and the decimals stay.
    EXPECT_EQ(format(1234.5, 6, 2, ",", "", 0, 1), "%%%,50");
    EXPECT_EQ(format(123.5, 6, 2, ",", "", 0, -1), "123,50");
    EXPECT_EQ(format(1234.0, 4, 0, ".", ".", 0, 1), "%%%%");      // the separator needs a place
    EXPECT_EQ(format(1234.0, 5, 0, ".", ".", 0, -1), "1.234");
    // 17 - 3 = 14 integer places are marked; trimming does not shorten the marks.
    EXPECT_EQ(format(1e300, 17, 2, ".", "", 0, -1), "%%%%%%%%%%%%%%.00");
}

TEST_F(NumFormat, StripsSeparatorsForReading)
{
    // With 1 the points are dropped and the comma becomes a point; with 0 only the commas go.
    str_obj* german = __num_strip_separators(1, __str_temp("1.234.567,89"));
    EXPECT_STREQ(german->data, "1234567.89");
    str_obj* english = __num_strip_separators(0, __str_temp("1,234,567.89"));
    EXPECT_STREQ(english->data, "1234567.89");
    EXPECT_EQ(english->len, 10);
}

TEST_F(NumFormat, StoresNumbersIntoTextVariables)
{
    int32_t index = temp_pool.pool_index;
    str_obj* v = variable("          ");  // ten characters: right-aligned in ten
    // "-12,50" has six characters, so four blanks go in front.
    __num_to_field_text(2, v, -12.5, 2, ",");
    EXPECT_EQ(var_text(), "    -12,50");
    EXPECT_EQ(temp_pool.pool_index, index);

    __num_to_field_text(2, v, 1234567890.5, 2, ",");  // longer than the variable: the trimmed text
    EXPECT_EQ(var_text(), "1234567890,50");

    // Kind 3 stores the plain number text: no padding, and the fraction stays although decimals is
    // 0.
    __num_to_field_text(3, v, 0.5, 0, "");
    EXPECT_EQ(var_text(), "0.5");
    // Kind 7 stores nothing, so the text from the call before remains.
    __num_to_field_text(7, v, 99.0, 0, "");
    EXPECT_EQ(var_text(), "0.5");
    EXPECT_EQ(temp_pool.pool_index, index);
}

} // namespace
} // namespace wolm
