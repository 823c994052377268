// Completing a shortened date on entry, against a fixed today.
#include <gtest/gtest.h>

#include <string>

#include "mask/edit_date.h"

namespace {

using namespace wolm;

struct date_case {
    const char* typed_value;  // right-aligned value in entry order
    int typed;                // digits typed
    int order;                // 1 day first, 3 year first
    const char* today;        // yyyy
    const char* completed;    // "" = left as it was
};

TEST(EditDateTest, YearsAreCompletedAroundToday)
{
    const date_case cases[] = {
        {"00001503", 4, 1, "2026", "15032026"},  // day and month: this year
        {"00015032", 5, 1, "2026", "15032022"},  // one digit: this decade
        {"00015039", 5, 1, "2030", "15032039"},
        {"00150321", 6, 1, "2026", "15032021"},  // a receipt of 2021, not 1921
        {"00150336", 6, 1, "2026", "15032036"},  // up to ten years ahead
        {"00150337", 6, 1, "2026", "15031937"},  // beyond that: last century
        {"00150399", 6, 1, "2026", "15031999"},
        {"00150300", 6, 1, "2095", "15032100"},  // the window crosses the century
        {"00210315", 6, 3, "2026", "20210315"},  // year first
        {"00370315", 6, 3, "2026", "19370315"},
        {"15032021", 8, 1, "2026", ""},          // all digits typed
        {"00000000", 0, 1, "2026", ""},          // no date
        {"0000150 ", 3, 1, "2026", ""},          // not digits
    };
    for (const date_case& c : cases) {
        const local_now today{std::stoi(c.today), 6, 1, 0, 0, 0};
        char value[9];
        std::snprintf(value, sizeof value, "%s", c.typed_value);
        const int done = msk_complete_date(value, c.typed, c.order, today);
        const std::string expected = *c.completed ? c.completed : c.typed_value;
        EXPECT_EQ(done, *c.completed ? 1 : 0) << c.typed_value << " in " << c.today;
        EXPECT_EQ(std::string(value), expected) << c.typed_value << " in " << c.today;
    }
}

} // namespace
