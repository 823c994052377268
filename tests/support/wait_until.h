#pragma once
// Waiting for what another process does (a document opener, the program
// started apart, a child): the condition is looked at again every 10 ms
// until it holds. There is no limit of its own shorter than ctest's timeout
// for a test program, so a busy machine only makes the wait longer.
#include <chrono>
#include <thread>

#include "tests/support/watchdog.h"

namespace test_support {

// True once done() holds; false when it still does not at ctest's timeout
// (a run outside ctest then fails the expectation instead of hanging).
template <class Done>
bool wait_until(Done done)
{
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(test_timeout_seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > give_up)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace test_support
