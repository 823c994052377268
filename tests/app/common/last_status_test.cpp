// The status pair as the routines reach it: a kept value brings back both
// numbers, the code alone is set without the sub-code, and kept_status puts
// the pair back however its scope is left.
#include "app/common/last_status.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/common/app_toolkit.h"

namespace {

using namespace qz4;

TEST(LastStatus, AKeptValueBringsBackCodeAndSubCode)
{
    md_set_status(1071, 901);
    const status_value kept = md_status();
    md_set_status(0, 0);
    EXPECT_TRUE(md_ok());
    md_set_status(kept);
    EXPECT_EQ(kept.code(), 1071);
    EXPECT_EQ(md_status_code(), 1071);
    EXPECT_EQ(md_status_text(), "1071, 901");
}

TEST(LastStatus, SettingTheCodeLeavesTheSubCode)
{
    md_set_status(2005, 28);
    md_set_status_code(0);
    EXPECT_EQ(md_status_code(), 0);
    EXPECT_FALSE(md_ok());
    EXPECT_EQ(md_status_text(), "0, 28");
}

// Reads on the way and leaves early when told to, or by an exception.
void step(int way)
{
    const kept_status kept;
    md_set_status(1051, 0);
    if (way == 1)
        return;
    if (way == 2)
        throw std::runtime_error("page switch");
    md_set_status(1065, 926);
}

TEST(LastStatus, KeptStatusPutsThePairBackOnEveryWayOut)
{
    for (const int way : {0, 1, 2}) {
        md_set_status(1097, 28);
        try {
            step(way);
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(md_status_text(), "1097, 28") << way;
    }
}

} // namespace
