// Formatting print fields: digit texts brought to their width (never
// another number), pictures of amounts, dates and texts, control codes.
#include <gtest/gtest.h>

#include "print/report/rep_format.h"
#include "runtime/cp850_text.h"

namespace {

using namespace wolm;
using namespace wolm::literals;

// Checks the formatting functions on plain values, without a printer. Numbers first become digit
// texts of fixed width with no decimal point, and pictures then turn such texts into what is
// printed: 1234.5 becomes "0123450" and then " 1.234,50". The last test covers the control codes
// in a line's text.
TEST(RepFormat, DigitTextsKeepTheirValueOrShowStars)
{
    struct row {
        const char* value;
        int width;
        const char* shown;
    };
    // Only leading zeros may go. The sign takes a place of its own, so "-001234" fits as "-1234",
    // but "-0012345" would need six places and shows stars. Padding zeros go behind the sign.
    const row rows[] = {
        {"0012345", 5, "12345"}, {"1234567", 5, "*****"}, {"-001234", 5, "-1234"}, {"-0012345", 5, "*****"},
        {"-123456", 5, "*****"}, {"123", 5, "00123"},     {"-12", 5, "-0012"},     {"12345", 5, "12345"},
        {"  123", 3, "123"},     {"", 3, "000"},
    };
    for (const row& r : rows)
        EXPECT_EQ(rep_fit_digits(r.value, r.width), r.shown) << r.value;
    EXPECT_EQ(rep_number_digits(1234.5, 7, 2), "0123450");
    EXPECT_EQ(rep_number_digits(-12.5, 7, 2), "-001250");
    // With two decimals the value needs ten digits, so all seven places become stars.
    EXPECT_EQ(rep_number_digits(12345678, 7, 2), "*******");
    EXPECT_DOUBLE_EQ(rep_text_value("0012345", 2), 123.45);
    EXPECT_DOUBLE_EQ(rep_text_value("-001250", 2), -12.5);
    // A point written in the text counts even with 0 decimals, and blanks around it are skipped.
    EXPECT_DOUBLE_EQ(rep_text_value(" 12.5 ", 0), 12.5);
}

TEST(RepFormat, PicturesOfAmountsDatesAndTexts)
{
    struct row {
        char type;
        int decimals;
        const char* picture;
        const char* value;
        const char* shown;
    };
    // A # always shows its digit, while $ blanks leading zeros along with the thousands point
    // among them. A minus moves up to the first digit shown. Dates are stored year first and
    // printed day first.
    const row rows[] = {
        {'N', 2, "$$.$$#,##", "0123450", " 1.234,50"},
        {'N', 2, "$$.$$#,##", "0000005", "     0,05"},
        {'N', 2, "$$.$$$,$$", "0000000", "         "},  // nothing shows: the decimals stay blank
        {'N', 2, "$$.$$$,$$", "0000007", "     0,07"},
        {'N', 0, "$$$$#", "-0042", "  -42"},
        {'N', 0, "####", "0042", "0042"},
        {'D', 0, "^^.^^.^^^^", "20240305", "05.03.2024"},
        {'D', 0, "^^.^^.^^", "240305", "05.03.24"},
        {'D', 0, "^^.^^.^^^^", "00000000", "          "},  // no date: nothing
        {'D', 0, "^^.^^.^^^^", "        ", "          "},
        {'A', 0, "&&/&&", "abcd", "ab/cd"},
        {'A', 0, "&&&", "a", "a  "},
    };
    for (const row& r : rows) {
        rep_field f;
        f.type = r.type;
        f.decimals = r.decimals;
        f.picture = r.picture;
        EXPECT_EQ(rep_picture(r.value, f, false), r.shown) << r.picture << " " << r.value;
        // With the last argument true the field prints as blanks of the same width, so what
        // follows keeps its column.
        EXPECT_EQ(rep_picture(r.value, f, true), std::string(std::string(r.shown).size(), ' '));
    }
}

TEST(RepFormat, ControlCodesBecomeUmlautsAndLines)
{
    // Each code is replaced by one byte, so the line keeps its length; 0A and 1A stay as they are.
    std::string line = "\x01\x05\x07\x08\x0A\x1A\x1E\x1F";
    __rep_control_codes(line);
    EXPECT_EQ(line, std::string("Ä"_cp850) + "ö"_cp850 + "\xB3\xC4\x0A\x1A" + "ß"_cp850 + "\xCE");
}

} // namespace
