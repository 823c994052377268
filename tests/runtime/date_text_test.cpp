// Dates as text, entry order, and today's date and time from the clock.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/date_text.h"
#include "runtime/str_obj.h"

namespace wolm {
namespace {

// Sets up the string pool before each test, because texts go in and out as pool strings, and
// afterwards drops any fixed clock so that it can't reach the next test.
class DateText : public ::testing::Test {
protected:
    void SetUp() override { str_pool_init(); }
    void TearDown() override { dat_set_now(nullptr); }
    static int32_t to_int(const char* text) { return __dat_text_to_int(__str_temp(text)); }
    static std::string to_text(int32_t date, int32_t flag)
    {
        str_obj* s = __dat_int_to_text(date, flag);
        return std::string(s->data, static_cast<std::size_t>(s->len));
    }
};

TEST_F(DateText, ReadsDatesByPosition)
{
    EXPECT_EQ(to_int("01.02.03"), 30201);
    EXPECT_EQ(to_int("01.02.2003"), 20030201);
    EXPECT_EQ(to_int("31-12/1999"), 19991231);  // separators are not checked
    // Eight characters are taken as the short form: "1." gives day 1, ".2" gives month 0 and "03"
    // the year, so 3 * 10000 + 0 * 100 + 1 = 30001.
    EXPECT_EQ(to_int("1.2.2003"), 30001);       // wrong layout, read by position
    EXPECT_EQ(to_int(""), 0);
    // Lengths 8 and 10 are read and an empty text gives 0; the six and eleven characters tried
    // here give -1.
    EXPECT_EQ(to_int("1.2.03"), -1);
    EXPECT_EQ(to_int("01.02.20031"), -1);
}

TEST_F(DateText, WritesDayFirstForms)
{
    EXPECT_EQ(to_text(30201, 0), "01.02.03");
    EXPECT_EQ(to_text(30201, 1), "01.02.03");
    EXPECT_EQ(to_text(20030201, 0), "01.02.2003");
    EXPECT_EQ(to_text(20030201, 1), "01.02.2003");
    // For the empty date the flag decides the form: 1 gives zeros with a two-digit year, 2 with a
    // four-digit year, and 0 the empty string.
    EXPECT_EQ(to_text(0, 1), "00.00.00");
    EXPECT_EQ(to_text(0, 2), "00.00.0000");
    // Compares addresses: the shared empty_str itself comes back, so a caller must not write into
    // the result.
    EXPECT_EQ(__dat_int_to_text(0, 0), &empty_str);
    EXPECT_EQ(__dat_int_to_text(100000000, 0), &empty_str);
    EXPECT_EQ(__dat_int_to_text(-5, 1), &empty_str);
}

TEST_F(DateText, ConvertsBetweenStoredAndEntryOrder)
{
    char six[] = "240315";
    // Works in place; 1 turns year-first into day-first and 0 turns it back, with the month
    // staying in the middle for six digits.
    __dat_convert_order(six, 6, 1);
    EXPECT_STREQ(six, "150324");
    __dat_convert_order(six, 6, 0);
    EXPECT_STREQ(six, "240315");
    char eight[] = "20240315";
    __dat_convert_order(eight, 8, 1);
    EXPECT_STREQ(eight, "15032024");
    __dat_convert_order(eight, 8, 0);
    EXPECT_STREQ(eight, "20240315");
}

TEST_F(DateText, TodayAndTimeFollowTheFixedClock)
{
    local_now fixed{2007, 3, 9, 7, 5, 42};
    dat_set_now(&fixed);
    // Ten characters of the long form plus the NUL.
    char buf[11];
    __dat_today_text(buf, 1);
    EXPECT_STREQ(buf, "09.03.07");
    __dat_today_text(buf, 0);
    EXPECT_STREQ(buf, "09.03.2007");
    str_obj* time = __dat_time_text();
    EXPECT_EQ(std::string(time->data, 8), "07:05:42");
    EXPECT_EQ(__dat_time_text(), time);  // one object for the whole run
}

TEST_F(DateText, SystemClockGivesAPlausibleDate)
{
    local_now now = dat_now();
    EXPECT_GE(now.year, 2020);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    char buf[11];
    __dat_today_text(buf, 0);
    EXPECT_EQ(std::strlen(buf), 10u);
    EXPECT_EQ(buf[2], '.');
}

} // namespace
} // namespace wolm
