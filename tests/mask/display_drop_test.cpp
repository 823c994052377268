// A text dropped onto a date field: valid dates pass (six-digit ones gain
// their century), amounts and invalid dates are refused with a beep.
#include <gtest/gtest.h>

#include <string>

#include "mask/display_drop.h"
#include "runtime/msg_sink.h"

namespace {

using namespace wolm;

int beeps = 0;

TEST(DisplayDrop, DateTargetChecksAndCentury)
{
    __msg_set_beep([] { ++beeps; });
    struct { const char* text; int decimals; int width; int ok; const char* stored; } cases[] = {
        {"20240315", 0, 8, 1, "20240315"},
        {"190315", 0, 8, 1, "20190315"},
        {"240315", 0, 8, 1, "19240315"},
        {"991231", 0, 8, 1, "19991231"},
        {"201231", 0, 8, 1, "20201231"},
        {"210101", 0, 8, 1, "19210101"},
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
        ASSERT_EQ(__msk_drop_date_text(c.text, c.decimals, c.width, out, sizeof out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(std::string(out), c.stored) << c.text;
            EXPECT_EQ(beeps, 0) << c.text;
        } else {
            EXPECT_EQ(beeps, 1) << c.text;
        }
    }
    __msg_set_beep(nullptr);
}

} // namespace
