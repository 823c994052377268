// User name, program clock and MOD.
#include "runtime/sys_info.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

#include "plat/clock_wait.h"
#include "plat/system_info.h"

namespace {

using namespace wolm;

// The sign follows the dividend, so -7 MOD 3 is -1 and 7 MOD -3 is 1. A zero divisor gives the
// dividend back, and INT_MIN MOD -1 gives 0; the plain % operator is undefined for both.
TEST(SysInfo, ModKeepsTheSignOfTheDividend)
{
    struct Case {
        int32_t a, b, mod;
    } cases[] = {
        {7, 3, 1}, {-7, 3, -1}, {7, -3, 1}, {-7, -3, -1}, {7, 0, 7}, {0, 5, 0}, {INT_MIN, -1, 0}, {6, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(__num_mod(c.a, c.b), c.mod) << c.a << " MOD " << c.b;
}

TEST(SysInfo, ClockCountsFromTheProgramStart)
{
    int64_t first = __sys_clock();
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 60 * 1000);  // this test program started moments ago
    plat::sleep_ms(20);
    EXPECT_GE(__sys_clock() - first, 20);
}

TEST(SysInfo, UserName)
{
    str_pool_init();
    std::string expected = plat::user_name();
    str_obj* name = __sys_user_name();
    // With no user name, the result must be the shared empty_str object itself, so addresses are
    // compared.
    if (expected.empty())
        EXPECT_EQ(name, &empty_str);
    else
        EXPECT_EQ(std::string(name->data, static_cast<std::size_t>(name->len)), expected);
}

} // namespace
