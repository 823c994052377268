// Delimited fields and replacement.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/str_field.h"
#include "runtime/str_obj.h"
#include "runtime/str_replace.h"

using namespace wolm;

namespace {

// Goes by the stored length and not by the terminator, so a wrong `len` shows up and zero bytes
// are kept.
std::string text_of(const str_obj* s)
{
    return std::string(s->data, static_cast<std::size_t>(s->len));
}

class StrField : public ::testing::Test {
protected:
    void SetUp() override { str_pool_init(); }
};

// Fields count from 1, and a number below 1 is taken as 1. An empty delimiter never splits, so the
// whole text is field 1 and field 2 is missing.
TEST_F(StrField, FieldOfADelimitedText)
{
    struct Case {
        const char* s;
        const char* delimiter;
        int32_t n;
        const char* expected;
        bool missing; // fewer than n fields: empty_str
    } cases[] = {
        {"a;b", ";", 1, "a", false},    {"a;b", ";", 2, "b", false},      {"a;b", ";", 3, "", true},
        {"a;b", ";", 0, "a", false},    {"a;b", ";", -5, "a", false},     {"1;;2", ";;", 1, "1", false},
        {"1;;2", ";;", 2, "2", false},  {"1;;2", ";;", 3, "", true},      {"a;;c", ";", 2, "", false},
        {"a;b;", ";", 3, "", false},    {"abc", "", 1, "abc", false},     {"abc", "", 2, "", true},
        {"", ";", 1, "", false},        {"x\x81y\x81z", "\x81", 3, "z", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.s) + " / " + c.delimiter + " / " + std::to_string(c.n));
        str_obj* result = __str_field(__str_temp(c.s), __str_temp(c.delimiter), c.n);
        EXPECT_EQ(text_of(result), c.expected);
        // Both cases read as an empty text, and only the address tells them apart: field 2 of
        // "a;;c" exists and is empty, field 3 of "a;b" does not exist and gives the shared
        // `empty_str`.
        EXPECT_EQ(result == &empty_str, c.missing);
        // The plain variant returns heap memory that the caller must free, and for a missing field
        // an empty text instead of null.
        char* plain = __str_field_c(c.s, c.delimiter, c.n);
        ASSERT_NE(plain, nullptr);
        EXPECT_STREQ(plain, c.expected);
        std::free(plain);
    }
}

// Setting field 4 of "a;b" first adds the two delimiters that are lacking and gives "a;b;;x". An
// empty value clears the field but keeps its delimiters, so the later fields keep their numbers.
TEST_F(StrField, SettingAFieldKeepsTheOthersAndAddsMissingDelimiters)
{
    struct Case {
        const char* s;
        const char* delimiter;
        int32_t n;
        const char* value;
        const char* expected;
    } cases[] = {
        {"a;b;c", ";", 2, "X", "a;X;c"},   {"a;b", ";", 4, "x", "a;b;;x"},  {"a;b;c", ";", 1, "", ";b;c"},
        {"a;b;c", ";", 3, "Z", "a;b;Z"},   {"a;b;c", ";", 0, "Q", "Q;b;c"}, {"", ";", 3, "v", ";;v"},
        {"1;;2", ";;", 2, "X", "1;;X"},    {"1;;2", ";;", 3, "Y", "1;;2;;Y"}, {"a;b;c", ";", 2, "long", "a;long;c"},
        {"a;b", ";", 3, "", "a;b;"},
    };
    for (const Case& c : cases) {
        str_obj* result = __str_set_field(__str_temp(c.s), __str_temp(c.delimiter), c.n, __str_temp(c.value));
        EXPECT_EQ(text_of(result), c.expected) << c.s << " " << c.n << " " << c.value;
        // The byte behind the counted text must be zero, so that the data can also be read as a C
        // string.
        EXPECT_EQ(result->data[result->len], 0);
    }
}

// A count of 0 or less replaces every occurrence, and a count above the number found does no harm.
// The search goes on behind each match, so "aaaa" holds "aa" twice, not three times. An empty
// search text leaves the source unchanged.
TEST_F(StrField, ReplaceTheFirstNOccurrences)
{
    struct Case {
        const char* s;
        const char* t;
        const char* u;
        int32_t n;
        const char* expected;
    } cases[] = {
        {"aXa", "a", "bb", 1, "bbXa"},      {"aXa", "a", "bb", 0, "bbXbb"},    {"aXa", "a", "bb", -1, "bbXbb"},
        {"aXa", "a", "bb", 2, "bbXbb"},     {"aXa", "a", "bb", 9, "bbXbb"},    {"aaaa", "aa", "b", 0, "bb"},
        {"aaa", "aa", "", 0, "a"},          {"abc", "", "x", 0, "abc"},        {"abc", "d", "x", 0, "abc"},
        {"1.234.567", ".", "", 0, "1234567"}, {"", "a", "b", 0, ""},
    };
    for (const Case& c : cases) {
        str_obj* result = __str_replace(__str_temp(c.s), __str_temp(c.t), __str_temp(c.u), c.n);
        EXPECT_EQ(text_of(result), c.expected) << c.s << " " << c.t << " " << c.u << " " << c.n;
        EXPECT_EQ(result->data[result->len], 0);
    }
}

} // namespace
