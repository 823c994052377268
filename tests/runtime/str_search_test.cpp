// INSTR, counting and finding.
#include <gtest/gtest.h>

#include <string>

#include "runtime/str_obj.h"
#include "runtime/str_search.h"

using namespace wolm;

namespace {

// Each test gets a freshly initialised string pool before it makes its first temporary string.
class StrSearch : public ::testing::Test {
protected:
    void SetUp() override { str_pool_init(); }
};

// Positions are 1-based and counted from the beginning of the text, not from start: searching
// "abcabc" from 2 for "a" gives 4. A start of 0 works like 1, while a negative start, a start past
// the end and an empty search text all give 0.
TEST_F(StrSearch, Instr)
{
    struct Case {
        int32_t start;
        const char* s;
        const char* t;
        int32_t expected;
    } cases[] = {
        {0, "abc", "a", 1},  {1, "abc", "c", 3},    {2, "abcabc", "a", 4}, {4, "abcabc", "abc", 4},
        {5, "abcabc", "abc", 0}, {3, "abc", "c", 3}, {4, "abc", "c", 0},   {-1, "abc", "a", 0},
        {1, "abc", "", 0},   {1, "abc", "abcd", 0}, {1, "abc", "C", 0},    {1, "", "a", 0},
        {1, "aab", "ab", 2}, {1, "x\x81y", "\x81", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(__str_instr(c.start, __str_temp(c.s), __str_temp(c.t)), c.expected)
            << c.start << " '" << c.s << "' '" << c.t << "'";
}

// After a match the search resumes behind it, so "aaaa" holds "aa" twice, at offsets 0 and 2, and
// not three times.
TEST_F(StrSearch, CountingIsNonOverlapping)
{
    struct Case {
        const char* s;
        const char* t;
        int32_t expected;
    } cases[] = {
        {"aaaa", "aa", 2}, {"aaa", "aa", 1}, {"a;b;c", ";", 2}, {"abc", "", 0}, {"", "a", 0}, {"abc", "abcd", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(__str_count(__str_temp(c.s), __str_temp(c.t)), c.expected) << c.s << " " << c.t;
        EXPECT_EQ(__str_count_c(c.s, c.t), c.expected) << c.s << " " << c.t;
    }
}

// Unlike INSTR, the start here is a 0-based offset. From 2 the "bc" at offset 1 is already passed,
// so the one at 4 is found; from 5 only "c" is left.
TEST_F(StrSearch, FindGivesTheAddressInsideTheText)
{
    str_obj* s = __str_temp("abcabc");
    str_obj* bc = __str_temp("bc");
    EXPECT_EQ(__str_find(s, 0, bc), s->data + 1);
    EXPECT_EQ(__str_find(s, 2, bc), s->data + 4);
    EXPECT_EQ(__str_find(s, 5, bc), nullptr);
    EXPECT_EQ(__str_find(s, 6, bc), nullptr);
    EXPECT_EQ(__str_find(s, -1, bc), nullptr);
    EXPECT_EQ(__str_find(s, 0, __str_temp("")), nullptr);

    const char* plain = "x;y;z";
    EXPECT_EQ(__str_find_c(plain, 0, ";"), plain + 1);
    EXPECT_EQ(__str_find_c(plain, 2, ";"), plain + 3);
    EXPECT_EQ(__str_find_c(plain, 4, ";"), nullptr);
    EXPECT_EQ(__str_find_c(plain, 0, ""), nullptr);
}

TEST_F(StrSearch, PositionInPlainText)
{
    EXPECT_EQ(__str_pos_c(1, "abcabc", "c"), 3);
    // The result still counts from the first character, giving 6 and not 3.
    EXPECT_EQ(__str_pos_c(4, "abcabc", "c"), 6);
    EXPECT_EQ(__str_pos_c(7, "abcabc", "c"), 0);
    EXPECT_EQ(__str_pos_c(0, "abcabc", "a"), 1);
    EXPECT_EQ(__str_pos_c(1, "abcabc", "x"), 0);
    EXPECT_EQ(__str_pos_c(1, "abc", ""), 0);
}

} // namespace
