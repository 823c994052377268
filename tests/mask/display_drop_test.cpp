// A text dropped onto a date field: valid dates pass (six-digit ones, year
// first, gain their century as a two-digit year typed into a date field
// does: the hundred years that end ten years after today), amounts and
// invalid dates are refused with a beep.
#include <gtest/gtest.h>

#include <string>

#include "mask/display_drop.h"
#include "runtime/date_text.h"
#include "runtime/msg_sink.h"

namespace {

using namespace wolm;

int beeps = 0;

TEST(DisplayDrop, DateTargetChecksAndCentury)
{
    msg_set_beep([] { ++beeps; });
    const local_now today{2026, 5, 10, 12, 0, 0};
    dat_set_now(&today);
    struct { const char* text; int decimals; int width; int ok; const char* stored; } cases[] = {
        {"20240315", 0, 8, 1, "20240315"},
        {"190315", 0, 8, 1, "20190315"},
        {"220315", 0, 8, 1, "20220315"},
        {"360101", 0, 8, 1, "20360101"},
        {"370101", 0, 8, 1, "19370101"},
        {"991231", 0, 8, 1, "19991231"},
        {"201231", 0, 8, 1, "20201231"},
        {"240315", 0, 6, 1, "240315"},
        {"0", 0, 8, 1, "0"},
        {"20240230", 0, 8, 0, ""},
        {"20241301", 0, 8, 0, ""},
        {"12345", 2, 8, 0, ""},
        {"Text", 0, 8, 0, ""},
    };
    for (auto& c : cases) {
        beeps = 0;
        char out[32] = "untouched";
        ASSERT_EQ(msk_drop_date_text(c.text, c.decimals, c.width, out, sizeof out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(std::string(out), c.stored) << c.text;
            EXPECT_EQ(beeps, 0) << c.text;
        } else {
            EXPECT_EQ(beeps, 1) << c.text;
        }
    }
    msg_set_beep(nullptr);
    dat_set_now(nullptr);
}

} // namespace
