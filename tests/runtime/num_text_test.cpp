// The 15-significant-digit number text.
#include <gtest/gtest.h>

#include <string>

#include "runtime/num_text.h"
#include "runtime/str_obj.h"

namespace wolm {
namespace {

// Checks the plain number text, which has at most 15 significant digits and no exponent. Each case
// goes through text(), which calls __num_str and copies the pooled result by its length. The pool
// is reset before each test, because the results are taken from it.
class NumText : public ::testing::Test {
protected:
    void SetUp() override { str_pool_init(); }
    static std::string text(int32_t flag, double x)
    {
        str_obj* s = __num_str(flag, x);
        return std::string(s->data, static_cast<std::size_t>(s->len));
    }
};

TEST_F(NumText, WritesFifteenSignificantDigitsWithoutExponent)
{
    struct Case {
        int32_t flag;
        double x;
        const char* expected;
    };
    // Flag 1 puts a blank before a number that is not negative; a minus takes that place
    // otherwise. The zero before the point stays in 0.5 but is dropped in -.5. Rounding to 15
    // digits turns 0.1 + 0.2 into 0.3.
    const Case cases[] = {
        {0, 0.0, "0"},
        {1, 0.0, " 0"},
        {0, 12.5, "12.5"},
        {0, 100.0, "100"},
        {0, 0.001234, "0.001234"},
        {0, -3.0, "-3"},
        {1, 7.0, " 7"},
        {0, 0.5, "0.5"},
        {1, 0.5, " 0.5"},
        {0, -0.5, "-.5"},
        {0, 0.1 + 0.2, "0.3"},
        {0, 1e20, "100000000000000000000"},
        {0, 123456789012345678.0, "123456789012346000"},
        {0, 1.0 / 3.0, "0.333333333333333"},
        {0, -2.0 / 3.0, "-.666666666666667"},
        {0, 1e-20, "0.000000000000000"},
        {0, 1234.5678, "1234.5678"},
        {0, 999999999999999.0, "999999999999999"},  // the largest whole number of 15 digits
        {1, 999999999999999.0, " 999999999999999"},
        {1, -20240131.0, "-20240131"},
        {0, 1e15, "1000000000000000"},
        {0, 1234567890123456.0, "1234567890123460"},  // 16 digits: the 15-digit form rounds
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(c.flag, c.x), c.expected) << c.x;
}

TEST_F(NumText, ValuesWithLargeExponentsKeepTheirDigits)
{
    // Large exponents keep every digit; tiny values show as zeros after the point.
    std::string big = text(0, 1e300);
    EXPECT_EQ(big.size(), 301u);
    EXPECT_EQ(big, "1" + std::string(300, '0'));
    // 2.5e240 is 25 followed by 239 zeros.
    EXPECT_EQ(text(0, -2.5e240), "-25" + std::string(239, '0'));
    // Fifteen digits round to 179769313486232; the sixteenth character is already a filling zero.
    EXPECT_EQ(text(0, 1.7976931348623157e308).substr(0, 16), "1797693134862320");
    EXPECT_EQ(text(0, 1e-300), "0.000000000000000");
    EXPECT_EQ(text(0, -1e-300), "-.000000000000000");
}

} // namespace
} // namespace wolm
