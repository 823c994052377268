// The console beep with its sound switch, and LOCATE as generated code calls it.
#include <gtest/gtest.h>

#include "runtime/con_beep.h"
#include "runtime/con_locate_call.h"
#include "runtime/con_screen.h"
#include "runtime/msg_sink.h"

namespace {

TEST(ConBeep, SoundsOnlyWhileTheSoundSwitchIsOn)
{
    // The switch is a global with start value 1. The result tells whether the beep sounded, and
    // the switch goes back to 1 for later tests.
    ASSERT_EQ(wolm::con_sound_on, 1);
    EXPECT_EQ(wolm::__con_beep(), 1);
    wolm::con_sound_on = 0;
    EXPECT_EQ(wolm::__con_beep(), 0);
    wolm::con_sound_on = 1;
}

TEST(ConBeep, InstalledAsTheBeepOfTheRuntimeMessages)
{
    // The setter returns the function it replaces. Passing nullptr therefore reads the silent one,
    // and the second exchange fetches the installed one while putting the silent one back.
    const wolm::beep_fn silent = wolm::msg_set_beep(nullptr);
    wolm::con_install_beep();
    const wolm::beep_fn installed = wolm::msg_set_beep(silent);
    ASSERT_NE(installed, nullptr);
    EXPECT_NE(installed, silent);
    installed();  // reaches __con_beep; must not need a running window system
}

TEST(ConLocateCall, PlacesTheCursorExactlyAsLocate)
{
    // Rows and columns below, inside and above the screen, so that clamping is compared as well.
    struct { int row, col, type; } cases[] = {
        {3, 5, 0}, {0, 0, 1}, {-4, 200, 2}, {99, 80, 3}, {24, 81, 0},
    };
    for (const auto& c : cases) {
        wolm::con_screen_reset();
        const int expected_result = wolm::__con_locate(c.row, c.col, c.type);
        const int row = wolm::con_row, col = wolm::con_col, type = wolm::con_cursor_type;
        wolm::con_screen_reset();
        // A value other than 0 is needed here, or the check for 0.0 would pass without the call
        // clearing the offset.
        wolm::con_row_offset = 0.5;
        EXPECT_EQ(wolm::__con_locate_call(c.row, c.col, c.type), expected_result);
        EXPECT_EQ(wolm::con_row, row) << c.row << "," << c.col;
        EXPECT_EQ(wolm::con_col, col) << c.row << "," << c.col;
        EXPECT_EQ(wolm::con_cursor_type, type);
        EXPECT_EQ(wolm::con_row_offset, 0.0);
    }
    wolm::con_screen_reset();
    wolm::__con_locate_call(0, 200, 2);
    EXPECT_EQ(wolm::con_row, 1);
    EXPECT_EQ(wolm::con_col, 80);
    wolm::con_screen_reset();
}

} // namespace
