// A case whose code ends the process with exit code 0 in its middle: the
// suite expects this program to fail (its test is marked WILL_FAIL), which
// holds only while the test main refuses such an end.
#include <gtest/gtest.h>

#include <cstdlib>

TEST(EarlyExit, CodeUnderTestEndsTheProcess)
{
    std::exit(0);
}

TEST(EarlyExit, NeverReached) {}
