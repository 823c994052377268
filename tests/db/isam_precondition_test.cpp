// The engine's preconditions are checked in every build this project sets
// up: a position outside its leaf stops the program at once instead of
// writing past the page. A build that dropped the checks (NDEBUG) would let
// the call through, and this test would fail.
#include <gtest/gtest.h>

#include "db/isam_btree.h"

TEST(IsamPreconditionDeathTest, APositionOutsideItsLeafStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(wolm::__isam_store_position(0, 5), "Assertion .*failed");
    EXPECT_DEATH(wolm::__isam_store_position(7, 5), "Assertion .*failed");
}
