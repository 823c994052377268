// SWAP of numbers and texts of every kind, and the FOR-loop test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/num_stmt_helpers.h"
#include "runtime/str_obj.h"

namespace wolm {
namespace {

// A variable as the program makes them: a heap buffer of capacity + 1 bytes.
struct TextVar {
    // A capacity below the text length, such as the default 0, is raised to that length, so the
    // text and its terminator always fit.
    explicit TextVar(const char* text, int32_t capacity = 0)
    {
        int32_t n = static_cast<int32_t>(std::strlen(text));
        obj.capacity = capacity > n ? capacity : n;
        obj.data = static_cast<char*>(std::malloc(static_cast<std::size_t>(obj.capacity) + 1));
        std::memcpy(obj.data, text, static_cast<std::size_t>(n) + 1);
        obj.len = n;
    }
    ~TextVar() { std::free(obj.data); }
    std::string text() const { return std::string(obj.data, static_cast<std::size_t>(obj.len)); }
    str_obj obj;
};

class ValSwap : public ::testing::Test {
protected:
    void SetUp() override { str_pool_init(); }
};

TEST_F(ValSwap, ExchangesNumbersEachStoredByItsOwnKind)
{
    double d = 2.75;
    int32_t i = -7;
    // Each side is given as kind, width, address and decimals; the last argument is the pool index
    // to go back to.
    __val_swap(swap_number, 0, &d, 0, swap_integer, 0, &i, 0, 0);
    EXPECT_EQ(d, -7.0);
    EXPECT_EQ(i, 2);  // truncated

    TextVar field("0001234");  // 12.34 with two implied decimals
    double e = -5.5;
    // The digits carry no decimal mark: -5.5 x 100 = -550, and the sign uses one of the seven
    // places, giving -000550.
    __val_swap(swap_field_digits, 7, &field.obj, 2, swap_number, 0, &e, 0, 0);
    EXPECT_EQ(field.text(), "-000550");
    EXPECT_DOUBLE_EQ(e, 12.34);

    int32_t j = 99;
    // The field's -5.50 is truncated toward zero to -5, while 99 becomes 9900 hundredths.
    __val_swap(swap_integer, 0, &j, 0, swap_field_digits, 7, &field.obj, 2, 0);
    EXPECT_EQ(j, -5);
    EXPECT_EQ(field.text(), "0009900");
}

TEST_F(ValSwap, ExchangesTextsAndRestoresThePool)
{
    TextVar a("kurz");
    TextVar b("deutlich laenger");
    // This keeps the saved index above 0, so a swap that simply emptied the pool would fail the
    // check.
    __str_temp("a temporary the caller still holds");
    int32_t saved = temp_pool.pool_index;
    __val_swap(swap_text, 0, &a.obj, 0, swap_text, 0, &b.obj, 0, saved);
    EXPECT_EQ(a.text(), "deutlich laenger");
    EXPECT_EQ(b.text(), "kurz");
    EXPECT_EQ(temp_pool.pool_index, saved);

    TextVar fixed("ABCDE", 5);
    TextVar free_text("xy");
    __val_swap(swap_fixed_text, 5, &fixed.obj, 0, swap_text, 0, &free_text.obj, 0, 0);
    EXPECT_EQ(fixed.text(), "xy   ");  // padded to its length
    EXPECT_EQ(free_text.text(), "ABCDE");
    TextVar longer("1234567");
    // The fixed side keeps its length of 5 and loses "67"; the free text takes over the padding
    // blanks as well.
    __val_swap(swap_fixed_text, 5, &fixed.obj, 0, swap_text, 0, &longer.obj, 0, 0);
    EXPECT_EQ(fixed.text(), "12345");  // cut to its length
    EXPECT_EQ(longer.text(), "xy   ");
}

TEST(NumForTest, GoesOnUntilTheCounterPassesTheLimit)
{
    EXPECT_EQ(__num_for_test(1, 3, 1), 1);
    EXPECT_EQ(__num_for_test(3, 3, 1), 1);
    EXPECT_EQ(__num_for_test(4, 3, 1), 0);
    // Step 0 is tested like an upward step: 5 does not pass 5, but 6 does.
    EXPECT_EQ(__num_for_test(5, 5, 0), 1);
    EXPECT_EQ(__num_for_test(6, 5, 0), 0);
    EXPECT_EQ(__num_for_test(3, 1, -1), 1);
    EXPECT_EQ(__num_for_test(1, 1, -1), 1);
    EXPECT_EQ(__num_for_test(0, 1, -1), 0);
    // The comparison has no tolerance. Adding 0.1 three times gives this counter, which already
    // lies above 0.3.
    EXPECT_EQ(__num_for_test(0.30000000000000004, 0.3, 0.1), 0);
}

} // namespace
} // namespace wolm
