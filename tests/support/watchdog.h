#pragma once
// The test's own end for a run that hangs. It never comes sooner than
// ctest's timeout for a test program (VESTRANA_TEST_TIMEOUT, set in
// tests/CMakeLists.txt for every test and given by scripts/test), so a slow
// but correct run on a busy machine is never cut short by a test's clock:
// the watchdog only ends a hang when the program runs outside ctest.
#include <unistd.h>

namespace test_support {

constexpr unsigned test_timeout_seconds = VESTRANA_TEST_TIMEOUT;

// Ends the process by SIGALRM when the run is still going at ctest's
// timeout; each call starts the period afresh.
inline void arm_watchdog() { ::alarm(test_timeout_seconds); }
inline void disarm_watchdog() { ::alarm(0); }

} // namespace test_support
