// LEFT$, RIGHT$, MID$ and RSTRIP: results, rejected arguments and messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"
#include "runtime/str_part.h"
#include "tests/support/message_log.h"
#include "tests/support/str_text.h"

using namespace wolm;

namespace {

using test_support::messages;
using test_support::record_message;
using test_support::text_of;

class StrPart : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pool is initialised here for the tests that do not loop over cases; the table test
        // does it again for each row.
        str_pool_init();
        messages.clear();
        msg_set_sink(record_message);
    }
    void TearDown() override { msg_set_sink(nullptr); }
};

enum class Fn { left, right, mid, rstrip };

// One call with its expected outcome. `a` is the count for LEFT$, RIGHT$ and RSTRIP but the start
// position, counted from 1, for MID$, which alone uses `b`.
struct Case {
    Fn fn;
    const char* text;
    int32_t a;
    int32_t b; // MID$ count
    const char* expected;
    bool empty_str_result; // the shared empty_str rather than a slot
    // Holds only the number at the end of the message; the test puts the text for the function in
    // front.
    const char* message;   // nullptr: no message
};

str_obj* call(const Case& c, const str_obj* s)
{
    switch (c.fn) {
    case Fn::left: return __str_left(s, c.a);
    case Fn::right: return __str_right(s, c.a);
    case Fn::mid: return __str_mid(s, c.a, c.b);
    case Fn::rstrip: return __str_rstrip(s, c.a);
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return nullptr;
}

// An empty result comes in two forms. LEFT$ with count 0 or RSTRIP of more than the whole text
// fills a slot with length 0, while rejected arguments, a MID$ count of 0 and a start behind the
// text give the shared `empty_str`. Only rejected arguments cause a message. With start 70000 and
// count -1 both are wrong, and the message names the start, so that is tested first.
TEST_F(StrPart, TableOfCalls)
{
    const char* left_right = "Anzahl < 1 oder > 65534 bei LEFT$/RIGHT$: ";
    const Case cases[] = {
        {Fn::left, "ABCDE", 2, 0, "AB", false, nullptr},
        {Fn::left, "ABCDE", 9, 0, "ABCDE", false, nullptr},
        {Fn::left, "ABCDE", 0, 0, "", false, nullptr},
        {Fn::left, "ABCDE", -1, 0, "", true, "-1"},
        {Fn::right, "ABCDE", 2, 0, "DE", false, nullptr},
        {Fn::right, "ABCDE", 9, 0, "ABCDE", false, nullptr},
        {Fn::right, "ABCDE", 0, 0, "", false, nullptr},
        {Fn::right, "ABCDE", -3, 0, "", true, "-3"},
        {Fn::mid, "ABCDE", 2, 3, "BCD", false, nullptr},
        {Fn::mid, "ABCDE", 2, mid_to_end, "BCDE", false, nullptr},
        {Fn::mid, "ABCDE", 5, mid_to_end, "E", false, nullptr},
        {Fn::mid, "ABCDE", 7, mid_to_end, "", true, nullptr},
        {Fn::mid, "ABCDE", 4, 10, "DE", false, nullptr},
        {Fn::mid, "ABC", 5, 1, "", true, nullptr},
        {Fn::mid, "ABC", 4, 1, "", true, nullptr},
        {Fn::mid, "ABC", 2, 0, "", true, nullptr},
        {Fn::mid, "ABC", 0, 1, "", true, "0"},
        {Fn::mid, "ABC", -4, 1, "", true, "-4"},
        {Fn::mid, "ABC", 2, -1, "", true, "-1"},
        {Fn::mid, "ABC", 70000, -1, "", true, "70000"},
        {Fn::mid, "ABC", 0, mid_to_end, "", true, "0"},
        {Fn::rstrip, "ABCDE", 2, 0, "ABC", false, nullptr},
        {Fn::rstrip, "ABCDE", 0, 0, "ABCDE", false, nullptr},
        {Fn::rstrip, "ABCDE", 9, 0, "", false, nullptr},
        {Fn::rstrip, "ABCDE", -2, 0, "", true, "-2"},
    };
    for (const Case& c : cases) {
        // Starting each row with an empty pool gives the index a fixed meaning: 1 when only the
        // source holds a slot, 2 when the result took one too.
        str_pool_init();
        messages.clear();
        str_obj* s = __str_temp(c.text);
        str_obj* result = call(c, s);
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.a) + " " + std::to_string(c.b));
        EXPECT_EQ(text_of(result), c.expected);
        EXPECT_EQ(result->data[result->len], 0);
        if (c.empty_str_result) {
            EXPECT_EQ(result, &empty_str);
            EXPECT_EQ(temp_pool.pool_index, 1); // nothing reserved
        } else {
            EXPECT_NE(result, &empty_str);
            EXPECT_EQ(temp_pool.pool_index, 2);
        }
        if (c.message == nullptr) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].first, msg_error);
            // The wording depends on the function; LEFT$ and RIGHT$ share one text.
            std::string prefix = c.fn == Fn::mid       ? "Argument < 1 oder > 65534 bei MID$: "
                                 : c.fn == Fn::rstrip ? "Anzahl < 1 LSTRIP/RSTRIP/MSTRIP: "
                                                      : left_right;
            EXPECT_EQ(messages[0].second, prefix + c.message);
        }
    }
}

TEST_F(StrPart, PartsOfTextsWithBytesAboveAsciiAndEmbeddedZeros)
{
    // Built by hand with length 5, because a text passed as a plain C string would end at the zero
    // in second place. The cast is harmless as long as the called functions only read their
    // source.
    str_obj s{5, 5, const_cast<char*>("\x84\x00\x94\x81z")};
    // The expected text needs its explicit length 3; without it the std::string would stop at the
    // zero byte.
    EXPECT_EQ(text_of(__str_left(&s, 3)), std::string("\x84\x00\x94", 3));
    EXPECT_EQ(text_of(__str_right(&s, 2)), "\x81z");
    EXPECT_EQ(text_of(__str_mid(&s, 2, 2)), std::string("\x00\x94", 2));
}

} // namespace
