/*
 * Checks that a wait really sleeps by default, and that an installed function receives the pause
 * instead until it is replaced.
 */
#include "runtime/wait_hook.h"

#include <gtest/gtest.h>

#include <vector>

#include "plat/clock_wait.h"

namespace {

std::vector<int> waits;

void record_wait(int ms)
{
    waits.push_back(ms);
}

TEST(WaitHook, DefaultSleepsAndAnInstalledWaitTakesOver)
{
    int64_t start = plat::monotonic_ms();
    wolm::sys_wait_ms(30);
    EXPECT_GE(plat::monotonic_ms() - start, 30);

    waits.clear();
    wolm::wait_fn previous = wolm::sys_set_wait(record_wait);
    wolm::sys_wait_ms(1000);
    wolm::sys_wait_ms(0);  // nothing to wait for
    EXPECT_EQ(waits, std::vector<int>{1000}) << "the installed wait takes the pause instead of a sleep";

    // Installing returns the function that was active before; once the recorder is out, the 10 ms
    // wait adds no entry.
    EXPECT_EQ(wolm::sys_set_wait(nullptr), record_wait);
    wolm::sys_wait_ms(10);
    EXPECT_EQ(waits.size(), 1u);
    wolm::sys_set_wait(previous);
}

} // namespace
