// The caret of the field being edited: placed after the text or before a
// character of an amount, its state kept per level even while the level's
// window has no focus.
#include <gtest/gtest.h>

#include <cstring>

#include "plat/caret.h"
#include "plat/pump.h"
#include "plat/window.h"
#include "runtime/config_settings.h"
#include "win/caret_place.h"
#include "win/draw_convert.h"
#include "win/font_classes.h"
#include "win/paint_text_state.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace {

// Level 0 belongs to w, for which the caret is created; the second window is there to take the
// focus away from it.
class GridCaret : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUp runs for each test, but the static initialiser registers the window class once per
        // process.
        static bool registered = plat::register_class("grid_caret_test", plat::default_proc, 0);
        (void)registered;
        // Settings and text state are globals that the second test changes, so they are reset
        // before each test.
        wolm::ini_settings_reset();
        wolm::text_state_reset();
        plat::create_params p;
        p.class_name = "grid_caret_test";
        p.style = plat::ws_visible | plat::ws_overlapped;
        p.width = 660;
        p.height = 420;
        w = plat::create_window(p);
        other = plat::create_window(p);
        wolm::win_stack_reset(w);
        wolm::current_level = 0;
        wolm::__win_fonts_create(16, 8, 0);
        wolm::__win_caret_create(w);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: caret, fonts, then the windows.
        wolm::__win_caret_destroy();
        wolm::win_fonts_free();
        plat::destroy_window(other);
        plat::destroy_window(w);
    }
    plat::Window w = plat::no_window, other = plat::no_window;
};

TEST_F(GridCaret, StateIsKeptWhileAnotherWindowHasTheFocus)
{
    plat::activate_window(other);
    plat::set_focus(other);
    plat::pump(false);
    // The test is about a window without focus. Where the focus cannot be moved it would prove
    // nothing, so it is skipped and not failed.
    if (plat::focus_window() != other)
        GTEST_SKIP() << "the platform gives no focus to windows";
    // The platform's caret is compared before and after the call: the new place must reach
    // levels[0] but not the screen.
    const plat::caret_state before = plat::caret_current();
    wolm::__win_place_caret(3, 10, 1, 1, "Meier", 0, 0);
    EXPECT_EQ(wolm::levels[0].caret.row, 3);
    EXPECT_EQ(wolm::levels[0].caret.column, 10);
    EXPECT_EQ(wolm::levels[0].caret.show, 1);
    EXPECT_STREQ(wolm::levels[0].edit_text, "Meier");
    const plat::caret_state after = plat::caret_current();
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.shown, before.shown);
}

TEST_F(GridCaret, CaretStandsAfterTheTextOrBeforeTheAmountCharacter)
{
    plat::activate_window(w);
    plat::set_focus(w);
    plat::pump(false);
    if (plat::focus_window() != w || !plat::app_is_active())
        GTEST_SKIP() << "the platform gives no focus to windows";
    wolm::ini_settings.gr_fieldfont = 1;
    wolm::__win_place_caret(3, 10, 1, 1, "Meier", 0, 0);
    plat::caret_state c = plat::caret_current();
    EXPECT_TRUE(c.shown);
    // "Meier" has five characters, so the caret stands at cell 10 + 5 = 15.
    EXPECT_EQ(c.x, wolm::__win_col_to_x(15, 0));
    EXPECT_EQ(c.y, wolm::__win_row_to_y(3, 0) + 2);
    wolm::text_paint.amount_alignment = 2;
    // The position 4 counts from 1: the fourth character of "  12,50" is the 2, in cell 10 + 4 - 1
    // = 13, and the caret stands before it.
    wolm::__win_place_caret(3, 10, 2, 1, "  12,50", 4, 0);
    c = plat::caret_current();
    EXPECT_EQ(c.x, wolm::__win_col_to_x(13, 0));
    wolm::__win_place_caret(0, 0, 0, 0, nullptr, 0, 0);  // keeps row and column, hides
    EXPECT_FALSE(plat::caret_current().shown);
    EXPECT_EQ(wolm::levels[0].caret.column, 10);
}

} // namespace
