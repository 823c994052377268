// The values of a backup set's CSV file turned into the stored form of
// their fields: numbers with and without sign, point, leading and trailing
// zeros and at the edge of the field's width; dates in both forms; and what
// is refused, in words.
#include <gtest/gtest.h>

#include <string>

#include "app/admin/restore_values.h"
#include "runtime/cp850_text.h"

namespace {

using namespace wolm::literals;

// Each row passes through restore_number, which returns the fault in words, or an empty string
// once digits holds the result. The stored form has no point: "12.5" at width 8 with 2 decimals
// becomes 1250, padded with zeros to "00001250".
TEST(RestoreValues, NumbersInTheFieldsStoredForm)
{
    struct number_case {
        const char* value;
        int width;
        int decimals;
        const char* digits;  // or the fault
    };
    // A minus sign takes one of the width's places, so at width 5 "-9999" fits and "-99999" is
    // refused. Zero loses its sign. Surplus decimals pass only when they are zeros: "1.500" is
    // stored, "1.005" is not.
    const number_case cases[] = {
        {"12.5", 8, 2, "00001250"},
        {"1234.56", 6, 2, "123456"},
        {"-.5", 8, 2, "-0000050"},
        {"-0000012", 8, 0, "-0000012"},
        {"", 8, 2, "00000000"},
        {"0", 5, 0, "00000"},
        {"-0", 5, 0, "00000"},
        {"-0.00", 5, 2, "00000"},
        {"007.10", 6, 2, "000710"},
        {".05", 4, 2, "0005"},
        {"5.", 4, 2, "0500"},
        {"99999", 5, 0, "99999"},
        {"-9999", 5, 0, "-9999"},
        {"100000", 5, 0, "Zahl \"100000\" zu groß für das Feld (5 Stellen)"_cp850},
        {"-99999", 5, 0, "Zahl \"-99999\" zu groß für das Feld (5 Stellen)"_cp850},
        {"1.005", 8, 2, "\"1.005\" hat mehr als 2 Nachkommastellen"},
        {"1.500", 8, 2, "00000150"},
        {"12,50", 8, 2, "\"12,50\" ist keine Zahl"},
        {".", 8, 2, "\".\" ist keine Zahl"},
        {"-", 8, 2, "\"-\" ist keine Zahl"},
        {"1.2.3", 8, 2, "\"1.2.3\" ist keine Zahl"},
        {" 12", 8, 2, "\" 12\" ist keine Zahl"},
        {"+12", 8, 2, "\"+12\" ist keine Zahl"},
    };
    for (const number_case& c : cases) {
        SCOPED_TRACE(c.value);
        // Filled beforehand, so a call that reports success without writing digits fails the
        // comparison.
        std::string digits = "left over";
        const std::string fault = qz4::restore_number(c.value, c.width, c.decimals, digits);
        // The row doesn't say which outcome it expects, yet a wrong one still fails: a value
        // accepted by mistake has its digits compared with the message text.
        if (fault.empty())
            EXPECT_EQ(digits, c.digits);
        else
            EXPECT_EQ(fault, c.digits);
    }
}

TEST(RestoreValues, DatesInBothForms)
{
    struct date_case {
        const char* value;
        const char* digits;  // or the fault
    };
    // Both forms end as year, month, day. Empty and all-zero values give eight zeros, while 29
    // February passes for 2024 and is refused for 2023.
    const date_case cases[] = {
        {"20240229", "20240229"},
        {"29.02.2024", "20240229"},
        {"", "00000000"},
        {"0", "00000000"},
        {"00000000", "00000000"},
        {"00.00.0000", "00000000"},
        {"20230229", "\"20230229\" ist kein gültiges Datum"_cp850},
        {"31.04.2024", "\"31.04.2024\" ist kein gültiges Datum"_cp850},
        {"2024-02-29", "\"2024-02-29\" ist kein gültiges Datum"_cp850},
        {"2024229", "\"2024229\" ist kein gültiges Datum"_cp850},
    };
    for (const date_case& c : cases) {
        SCOPED_TRACE(c.value);
        std::string digits = "left over";
        const std::string fault = qz4::restore_date(c.value, digits);
        if (fault.empty())
            EXPECT_EQ(digits, c.digits);
        else
            EXPECT_EQ(fault, c.digits);
    }
}

} // namespace
