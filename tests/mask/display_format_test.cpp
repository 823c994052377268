// Display texts of fields: amounts under a picture with suppressed zeros,
// dates with and without zero display, text fields with fill and option
// length, button captions, password fields and the bound on long values.
#include <gtest/gtest.h>

#include <string>

#include "mask/display_format.h"

namespace {

using namespace wolm;

// A descriptor of 55 columns with the given kind, type, decimals and colour, then the picture.
std::string make_desc(char kind, char type, int width, int decimals, const std::string& picture, char enabled = 'J')
{
    std::string s(55, ' ');
    s.replace(0, 2, "05");
    s.replace(4, 3, std::to_string(1000 + width).substr(1));
    s.replace(7, 2, std::to_string(100 + decimals).substr(1));
    s[11] = kind;
    s[12] = 'D';
    s[13] = enabled;
    s[35] = type;
    s.replace(52, 3, "010");
    return s + picture;
}

std::string format(std::string& text, const char* value, bool proportional = false, char fill = ' ', int zero_dates = 1,
                   int max_length = 0)
{
    field_desc d;
    d.text = text.data();
    format_inputs in;
    in.value = value;
    in.proportional = proportional;
    in.fill = fill;
    in.zero_dates_shown = zero_dates;
    in.max_length = max_length;
    display_text out;
    EXPECT_EQ(__msk_format_value(d, in, out), 1);
    return std::string(out.text, out.length);
}

TEST(DisplayFormat, AmountPictureSuppressesLeadingZeros)
{
    std::string d = make_desc('M', 'N', 9, 2, "$.$$$.$$#,##");
    struct { const char* digits; const char* shown; } cases[] = {
        {"000000000", "        0,00"},
        {"000000050", "        0,50"},
        {"000012345", "      123,45"},
        {"123456789", "1.234.567,89"},
        {"-00012345", "-     123,45"},
    };
    for (auto& c : cases)
        EXPECT_EQ(format(d, c.digits), c.shown) << c.digits;
}

TEST(DisplayFormat, AmountFillAndProportionalLiterals)
{
    std::string d = make_desc('M', 'N', 9, 2, "$.$$$.$$#,##");
    // A fill character replaces the suppressed zeros; the literals stay between them.
    EXPECT_EQ(format(d, "000012345", false, '*'), "*.***.123,45");
    // With a proportional font the literals stay: the painter skips them.
    EXPECT_EQ(format(d, "000012345", true), " .   .123,45");
    field_desc fd;
    fd.text = d.data();
    format_inputs in;
    in.value = "000012345";
    display_text out;
    __msk_format_value(fd, in, out);
    EXPECT_TRUE(out.numeric);
    EXPECT_FALSE(out.date);
    EXPECT_FALSE(out.scroll);
}

TEST(DisplayFormat, ZeroDatesShownOrBlank)
{
    std::string d = make_desc('D', 'D', 8, 0, "^^.^^.^^^^");
    EXPECT_EQ(format(d, "24121999"), "24.12.1999");
    EXPECT_EQ(format(d, "00000000", false, ' ', 1), "00.00.0000");
    EXPECT_EQ(format(d, "00000000", false, ' ', 0), "          ");
    EXPECT_EQ(format(d, "01012000", false, ' ', 0), "01.01.2000");
}

TEST(DisplayFormat, TextFillPictureAndOptionLength)
{
    std::string d = make_desc('D', 'A', 5, 0, "&&&&&");
    EXPECT_EQ(format(d, "ab   "), "ab   ");
    EXPECT_EQ(format(d, "ab   ", false, '.'), "ab...");
    std::string dashed = make_desc('D', 'A', 4, 0, "&&-&&");
    EXPECT_EQ(format(dashed, "1234"), "12-34");
    // The option length lets the value run on past the picture.
    EXPECT_EQ(format(d, "abcdefgh", false, ' ', 1, 8), "abcdefgh");
    EXPECT_EQ(format(d, "abcdefgh", false, ' ', 1, 3), "abc");
}

TEST(DisplayFormat, ButtonCaptionCentredWithAccelerator)
{
    std::string d = make_desc('B', 'A', 10, 0, "&&&&&&&&&&");
    field_desc fd;
    fd.text = d.data();
    format_inputs in;
    in.value = "&Ok";
    display_text out;
    ASSERT_EQ(__msk_format_value(fd, in, out), 1);
    EXPECT_EQ(std::string(out.text), "    Ok    ");
    EXPECT_EQ(out.hotkey_pos, 5);
    EXPECT_EQ(out.hotkey_char, 'O');
}

TEST(DisplayFormat, PasswordStarsUpToLastNonBlank)
{
    std::string d = make_desc('D', 'A', 8, 0, "&&&&&&&&");
    field_desc fd;
    fd.text = d.data();
    format_inputs in;
    in.value = "ge im   ";
    in.fill = '_';
    display_text out;
    __msk_format_value(fd, in, out);
    msk_password_mask(out, '_');
    EXPECT_EQ(std::string(out.text), "*****___");
}

TEST(DisplayFormat, LongValuesAreBounded)
{
    std::string d = make_desc('H', 'A', 10, 0, "&&&&&&&&&&");
    std::string huge(5000, 'x');
    std::string shown = format(d, huge.c_str(), false, ' ', 1, 4000);
    EXPECT_EQ(shown.size(), static_cast<size_t>(display_value_max));
    std::string long_pic = make_desc('H', 'A', 10, 0, std::string(3000, '-') + "&");
    EXPECT_LT(format(long_pic, "a").size(), static_cast<size_t>(display_buffer_size));
}

} // namespace
