// ROUND: half away from zero, with the correction below 10^14.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>

#include "runtime/num_round.h"

namespace wolm {
namespace {

TEST(NumRound, RoundsHalfAwayFromZeroAsWritten)
{
    struct Case {
        int32_t n;
        double x;
        double expected;
    };
    const Case cases[] = {
        {-2, 1.005, 1.01},
        {-2, 2.675, 2.68},
        {-2, 0.125, 0.13},
        {-2, -0.125, -0.13},
        {-2, -0.005, -0.01},
        {-2, 1234.565, 1234.57},
        {-2, 1.004, 1.0},
        {-2, -1.004, -1.0},
        {-2, 0.0, 0.0},
        {-2, 5.0, 5.0},
        {0, 2.5, 3.0},
        {0, -2.5, -3.0},
        {0, 2.4999, 2.0},
        {2, 1250.0, 1300.0},
        {2, -1250.0, -1300.0},
        {2, 1249.0, 1200.0},
        {-3, 0.0005, 0.001},
        {-20, 0.1234567890123456789, 0.123456789012346},
        {20, 1.234e17, 1.23e17},
    };
    for (const Case& c : cases)
        EXPECT_EQ(__num_round(c.n, c.x), c.expected) << c.n << " " << c.x;
}

TEST(NumRound, NoCorrectionFromTenToTheFourteen)
{
    // With fifteen integer digits the plain half test decides.
    EXPECT_EQ(__num_round(0, 100000000000000.5), 100000000000001.0);
    EXPECT_EQ(__num_round(0, 100000000000000.484375), 100000000000000.0);
    EXPECT_EQ(__num_round(0, -100000000000000.484375), -100000000000000.0);
    // Just below 10^14 the correction of 0.05 still applies.
    EXPECT_EQ(__num_round(0, 99999999999998.46875), 99999999999999.0);
    EXPECT_EQ(__num_round(0, 99999999999998.4), 99999999999998.0);
}

TEST(NumRound, HugeValuesSurviveTheTextRoundTrip)
{
    EXPECT_EQ(__num_round(-2, 1e300), 1e300);
    EXPECT_EQ(__num_round(-2, -4.5e250), -4.5e250);
}

// Every amount with three decimals as typed (the double nearest to the
// text) rounds to two decimals as a person rounds it on paper.
TEST(NumRound, ThreeDecimalAmountsRoundAsWritten)
{
    int failures = 0;
    for (int64_t k = -300000; k <= 3000000 && failures < 5; k += (k > 100000 ? 7 : 1)) {
        char typed[32];
        int64_t magnitude = k < 0 ? -k : k;
        std::snprintf(typed, sizeof typed, "%s%lld.%03lld", k < 0 ? "-" : "", static_cast<long long>(magnitude / 1000),
                      static_cast<long long>(magnitude % 1000));
        int64_t cents = (magnitude + 5) / 10;  // half away from zero
        char rounded[32];
        std::snprintf(rounded, sizeof rounded, "%s%lld.%02lld", k < 0 ? "-" : "", static_cast<long long>(cents / 100),
                      static_cast<long long>(cents % 100));
        double x = 0;
        double expected = 0;
        std::from_chars(typed, typed + 31, x);
        std::from_chars(rounded, rounded + 31, expected);
        if (__num_round(-2, x) != expected && !(expected == 0 && __num_round(-2, x) == 0)) {
            ++failures;
            ADD_FAILURE() << typed << " gave " << __num_round(-2, x) << ", not " << rounded;
        }
    }
}

} // namespace
} // namespace wolm
