// The pseudo-level of a common dialog, and the font and colour dialogs on
// it through scripted answers: what is asked, what is copied back, and
// what a cancelled dialog leaves alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat/dialog_script.h"
#include "plat/screen.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/config_settings.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"
#include "tests/support/key_drain.h"
#include "tests/support/text_var.h"
#include "tests/win/common_dialog_fixture.h"
#include "win/dlg_colour.h"
#include "win/dlg_font.h"
#include "win/dlg_level.h"
#include "win/win_close.h"
#include "win/win_level.h"
#include "win/win_open.h"
#include "win/win_start.h"

namespace {

using namespace wolm;
using plat::test::dialog_answer;
using plat::test::dialog_kind;
using test_support::take_queued_codes;

using test_support::text_var;

// Runs the font and colour dialogs from an ordinary window at level 1, so the pseudo-level lands
// on level 2 and the dialogs are owned by level 1's window. Tests queue an answer first, then call
// the dialog and compare both directions: the record holds what was offered, the variables hold
// what was copied back. The first test opens and closes the pseudo-level by hand, without a
// dialog.
class ChooseDialogs : public test_support::CommonDialogFixture {
protected:
    void SetUp() override
    {
        CommonDialogFixture::SetUp();
        ASSERT_EQ(__win_open(1, 2, 5, 20, 2, 2, "Parameter", 0), 1);
        // Emptied after the window is open, so that a test reading the queue sees only the codes
        // its own calls put there.
        key_queue.priority.count = key_queue.main.count = 0;
    }
    static void font_answer(const std::string& face, const std::string& style, int tenths, bool choose = true)
    {
        dialog_answer a;
        a.kind = dialog_kind::font;
        a.choose = choose;
        a.face = face;
        a.style = style;
        a.point_size_tenths = tenths;
        plat::test::queue_dialog_answer(a);
    }
};

TEST_F(ChooseDialogs, PseudoLevelStandsAboveTheLevelAndGoesAgain)
{
    ASSERT_EQ(current_level, 1);
    // The level takes a place on the stack with a geometry but neither window nor dialogue of its
    // own, and its opener names the level to which closing returns.
    const int level = dlg_level_open();
    EXPECT_EQ(level, 2);
    EXPECT_EQ(current_level, 2);
    EXPECT_EQ(levels[2].kind, level_kind::common_dialog);
    EXPECT_EQ(levels[2].window, plat::no_window);
    EXPECT_EQ(levels[2].dialog, nullptr);
    EXPECT_EQ(levels[2].opener, 1);
    EXPECT_NE(levels[2].geometry, nullptr);

    dlg_level_close(true);
    EXPECT_EQ(current_level, 1);
    EXPECT_EQ(levels[2].kind, level_kind::ordinary);
    EXPECT_TRUE(plat::window_exists(levels[1].window));
    // The mask engine takes up the dialogue of the level that is current again.
    EXPECT_EQ(take_queued_codes(), std::vector<int>{key_request_switch_dialog});
}

TEST_F(ChooseDialogs, FontChosenIsCopiedBack)
{
    font_answer("DejaVu Sans Mono", "Bold", 105);
    text_var face(40, "Courier New");
    text_var style(20, "Regular ");
    // The start value -7 is neither 0 nor 1, so the flag checked below must have been written by
    // the call.
    int size = 12, chosen = -7;
    EXPECT_EQ(__win_choose_font(1, &face.s, &style.s, &size, &chosen), 1);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(face.text(), "DejaVu Sans Mono");
    EXPECT_EQ(style.text(), "Bold");
    EXPECT_EQ(size, 10);  // 10.5 points, truncated

    const auto& rec = plat::test::dialog_records().back();
    EXPECT_EQ(rec.kind, dialog_kind::font);
    // The trailing blank of the variable is cut before the style is offered. Sizes go in as whole
    // points but come back in tenths: 12 is asked, 105 is answered.
    EXPECT_EQ(rec.style, "Regular");
    EXPECT_EQ(rec.point_size, 12);
    EXPECT_EQ(rec.owner, levels[1].window);
    EXPECT_EQ(current_level, 1);
    EXPECT_EQ(bar_layouts, (std::vector<int>{1, 0}));
}

TEST_F(ChooseDialogs, FontNotAskedForStyleOrSizeKeepsThem)
{
    // Face names are cut to the variable; style and size were not asked.
    font_answer("Liberation Serif", "Italic", 140);
    // Ten characters of room cut "Liberation Serif" to "Liberation"; unlike a file path, a face
    // name that is too long is shortened and still counts as chosen.
    text_var face(10, "Arial");
    text_var style(20, "");
    // A size of -1 and an empty style mean that neither is wanted. The answer's Italic and 14
    // points are therefore dropped, and the dialog is offered size 0.
    int size = -1, chosen = 0;
    __win_choose_font(2, &face.s, &style.s, &size, &chosen);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(face.text(), "Liberation");
    EXPECT_EQ(style.text(), "");
    EXPECT_EQ(size, -1);
    EXPECT_EQ(plat::test::dialog_records().back().point_size, 0);

    // Only the first 31 characters of the face are offered.
    font_answer("", "", 0, false);
    text_var long_face(60, std::string(40, 'F'));
    // Cancelled on purpose, since only the offered face matters here: 40 characters go in and 31
    // reach the dialog.
    __win_choose_font(1, &long_face.s, &style.s, &size, &chosen);
    EXPECT_EQ(plat::test::dialog_records().back().face, std::string(31, 'F'));
}

TEST_F(ChooseDialogs, CancelledFontOrColourLeavesTheVariables)
{
    font_answer("", "", 0, false);
    text_var face(40, "Arial");
    text_var style(20, "Bold");
    // Starts at 1 so that the 0 expected after the cancel has to come from the call.
    int size = 9, chosen = 1;
    __win_choose_font(1, &face.s, &style.s, &size, &chosen);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(face.text(), "Arial");
    EXPECT_EQ(style.text(), "Bold");
    EXPECT_EQ(size, 9);

    // A face the program's code page cannot hold is not copied either.
    font_answer("\xE6\x96\x87\xE6\xB3\x89", "Regular", 100);
    __win_choose_font(1, &face.s, &style.s, &size, &chosen);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(face.text(), "Arial");

    dialog_answer a;
    a.kind = dialog_kind::colour;
    // The answer's choose flag is left at its default, which the dialog treats as a cancel.
    plat::test::queue_dialog_answer(a);
    int r = 1, g = 2, b = 3;
    text_var title(20, "Farbe");
    chosen = 1;
    __win_choose_colour(&title.s, &r, &g, &b, &chosen);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g, 2);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(current_level, 1);
}

TEST_F(ChooseDialogs, ColourChosenAndDialogPlaced)
{
    dialog_answer a;
    a.kind = dialog_kind::colour;
    a.choose = true;
    // All three parts differ from each other and from the start values 10, 20 and 30, so a swapped
    // or uncopied part shows up.
    a.red = 255, a.green = 128, a.blue = 0;
    plat::test::queue_dialog_answer(a);
    text_var title(40, "Hintergrund f\x81r Masken ");
    int r = 10, g = 20, b = 30, chosen = 0;
    EXPECT_EQ(__win_choose_colour(&title.s, &r, &g, &b, &chosen), 1);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 128);
    EXPECT_EQ(b, 0);

    const auto& rec = plat::test::dialog_records().back();
    EXPECT_EQ(rec.title, "Hintergrund f\xC3\xBCr Masken");
    // The record keeps the colour the dialog started with, not the one answered.
    EXPECT_EQ(rec.red, 10);
    EXPECT_EQ(rec.green, 20);
    EXPECT_EQ(rec.blue, 30);
    EXPECT_EQ(rec.owner, levels[1].window);
    const plat::screen_metrics s = plat::screen();
    // Unlike the file dialog, this one is centred on the screen and raised by a twenty-fourth of
    // its height: for a screen 1080 high and a frame of 300 the top is 390 - 45 = 345.
    EXPECT_EQ(rec.frame.x, (s.width - rec.frame.width) / 2);
    EXPECT_EQ(rec.frame.y, (s.height - rec.frame.height) / 2 - s.height / 24);
    EXPECT_EQ(bar_layouts, (std::vector<int>{1, 0}));
    EXPECT_EQ(current_level, 1);
}

} // namespace
