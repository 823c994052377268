// Comparison by byte order and by collation weight; the weight table.
#include <gtest/gtest.h>

#include <string>

#include "runtime/str_collation.h"
#include "runtime/str_compare.h"
#include "runtime/str_obj.h"

using namespace wolm;

namespace {

class StrCompare : public ::testing::Test {
protected:
    void SetUp() override { str_pool_init(); }
};

// The six relations of a against b: equal, less, greater, not equal,
// greater or equal, less or equal.
std::string relations(const char* a, const char* b, int base)
{
    std::string result;
    for (int op = 1; op <= 6; ++op) {
        str_pool_init();
        result += static_cast<char>('0' + __str_compare(__str_temp(a), base + op, b));
    }
    return result;
}

TEST_F(StrCompare, ByteOrder)
{
    struct Case {
        const char* a;
        const char* b;
        const char* relations; // = < > <> >= <=
    } cases[] = {
        {"abc", "abc", "100011"}, {"a", "B", "001110"},  {"B", "a", "010101"},  {"ab", "abc", "010101"},
        {"abc", "ab", "001110"},  {"", "", "100011"},    {"", "a", "010101"},    {"\x81", "z", "001110"},
        {"Tur", "T\x81r", "010101"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(relations(c.a, c.b, 0), c.relations) << c.a << " " << c.b;
}

TEST_F(StrCompare, CollationOrder)
{
    struct Case {
        const char* a;
        const char* b;
        const char* relations;
    } cases[] = {
        {"a", "B", "001110"},            // a weighs above every capital
        {"Tur", "T\x81r", "010101"},     // Tur before Tür
        {"T\x81r", "Tvr", "010101"},     // Tür before Tvr
        {"\x8E", "B", "010101"},         // Ä before B
        {"s", "\xE1", "010101"},         // s before ß
        {"\xE1", "t", "010101"},         // ß before t
        {"ab", "abc", "010101"},         // the end weighs as byte 0
        {"abc", "abc", "100011"},
        {"", "", "100011"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(relations(c.a, c.b, 10), c.relations) << c.a << " " << c.b;
}

TEST_F(StrCompare, OtherOperatorsAreFalseAndEveryComparisonResetsThePool)
{
    for (int op : {0, 7, 10, 17, -1}) {
        str_pool_init();
        EXPECT_EQ(__str_compare(__str_temp("a"), op, "a"), 0) << op;
    }
    pool_frame frame;
    __str_temp("x");
    temp_pool.routine_mark = 1;
    __str_temp("y");
    __str_compare(__str_temp("z"), rel_equal, "z");
    EXPECT_EQ(temp_pool.pool_index, 1);
}

TEST_F(StrCompare, TheWeightTableKeepsIndexFilesReadable)
{
    struct Weight {
        unsigned byte;
        unsigned weight;
    } known[] = {
        {0x00, 0x00}, {0x20, 0x20}, {0x41, 0x41}, {0x8E, 0x42}, {0x42, 0x43}, {0x4F, 0x50}, {0x99, 0x51},
        {0x50, 0x52}, {0x55, 0x57}, {0x9A, 0x58}, {0x56, 0x59}, {0x5A, 0x5D}, {0x61, 0x64}, {0x84, 0x65},
        {0x62, 0x66}, {0x6F, 0x73}, {0x94, 0x74}, {0x73, 0x78}, {0xE1, 0x79}, {0x74, 0x7A}, {0x75, 0x7B},
        {0x81, 0x7D}, {0x76, 0x7E}, {0x7A, 0x82}, {0x80, 0x88}, {0xE0, 0xE2}, {0xFD, 0xFE}, {0xFE, 0xFF},
        {0xFF, 0xFF},
    };
    for (const Weight& w : known)
        EXPECT_EQ(collation_weight[w.byte], w.weight) << std::hex << w.byte;
    // No byte weighs 0x7C, and the order is strict above "A" up to 0xFE.
    for (int b = 0; b < 256; ++b)
        EXPECT_NE(collation_weight[static_cast<std::size_t>(b)], 0x7C) << b;
    int distinct = 0;
    bool seen[256] = {};
    for (int b = 0; b < 256; ++b)
        if (!seen[collation_weight[static_cast<std::size_t>(b)]]) {
            seen[collation_weight[static_cast<std::size_t>(b)]] = true;
            ++distinct;
        }
    EXPECT_EQ(distinct, 255);
}

} // namespace
