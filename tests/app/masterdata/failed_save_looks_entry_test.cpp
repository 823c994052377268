// What a failed save leaves drawn, through the program's real entry,
// offscreen: M9 with a new person whose bank data are missing, saved by a
// click on "Speichern" while the cursor stands in the empty "Email" field.
// The save's messages come one after the other ("<Email> fehlt!", then
// "Bitte zunächst <Bankleitzahl> eintragen!", which sends the cursor to the
// bank code). The field left is drawn once more as the editor ends: it was
// drawn at the place of the field the message asked for, so the email
// field's 62 blank cells stood white from the bank code to the window's
// edge, a white box right of "Kto" across the frame's line. Right of the
// account field the row looks as the row above it: the window's colour and
// the frame's line.
// The window is saved as build/test-output/failed_save_M9.png.
//
// The same on a real X server with openbox at 1280x1024 and 800x600, for a
// new person and a stored one without email and bank data: the email field
// clicked by the pointer (xdotool) and "Speichern" clicked. Besides the
// pixels right of the account, the drawn-layout check of M9 is traced; the
// screen is saved as build/test-output/failed_save_M9_<case>.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/masterdata/m09_persons.h"
#include "plat/backing.h"
#include "plat/test_seam.h"
#include "runtime/cp850_text.h"
#include "tests/app/display_pointer.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/layout_check.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tools.h"
#include "win/draw_convert.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace {

using namespace wolm;
using namespace wolm::literals;
using namespace program_script;
using namespace md_entry;

// Pixels in the row of "Kto"'s field, from behind the field (column 75) to
// the window's edge, that differ from the row of the "Kto" label above,
// where only the window's colour and the frame's line stand there; traced.
void trace_right_of_account()
{
    const int level = current_level;
    const plat::pixel_image* image = plat::backing_of(levels[level].window);
    if (image == nullptr) {
        trace << "no window" << std::endl;
        return;
    }
    const int left = __win_col_to_x(75, level) + 2, right = image->width;
    const int top = __win_row_to_y(17, level), bottom = __win_row_to_y(18, level);
    const int above = __win_row_to_y(16, level) - top;
    int foreign = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            foreign += image->at(x, y) != image->at(x, y + above);
    trace << "right of Kto: " << foreign << " of " << (right - left) * (bottom - top) << " pixels differ"
          << std::endl;
}

// The save was clicked from the email field, the chain's messages came and
// the row right of the account shows nothing of the email field.
void expect_chain_and_nothing_right_of_account(const std::string& t)
{
    EXPECT_NE(t.find("cursor in " + std::to_string(qz4::m9::email) + "\n"), std::string::npos) << t;
    EXPECT_NE(t.find("message:<Email> fehlt!\n"), std::string::npos) << t;
    EXPECT_NE(t.find("message:Bitte zunächst <Bankleitzahl> eintragen!\n"_cp850), std::string::npos) << t;
    EXPECT_NE(t.find("right of Kto: 0 of "), std::string::npos) << t;
}

class FailedSaveLooks : public MaskRun {};

TEST_F(FailedSaveLooks, NothingStaysDrawnRightOfTheAccountAfterTheMessageChain)
{
    using namespace qz4;
    script = {
        {on_start_screen, [] { push({program_driver::menu_item_key({1, 1})}); }},
        to(m9_index, m9::name),
        at(m9_index,
           [] {
               type("Weiß\rJörg\rGroße Gasse 5\r"_cp850);
               type("10115");
               type("Berlin\r");
               type("01011970");
               type("Amtsrat\rBerlin\r030123\r");
           }),
        at(m9_index,
           [] {
               trace << "cursor in " << current_field << std::endl;
               click(m9::save);
           }),
        // The messages are answered as they come; the cursor then stands
        // behind the bank code.
        {[] { return mask_waits(m9_index) && current_field != m9::email; },
         [] {
             plat::test::pump_until_idle();
             trace_right_of_account();
             plat::test::save_png(levels[current_level].window, test_support::output_dir() + "/failed_save_M9.png");
             push({key_escape});
         }},
        // M9 is left with the person typed, unsaved.
        answer("A C H T U N G", {'n'}),
        ending(on_m1_start_screen),
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    expect_chain_and_nothing_right_of_account(t);
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

struct display_case {
    const char* name;
    const char* screen;
    bool stored;
};

class FailedSaveLooksOnDisplay : public window_manager_run::WindowManagerRun,
                                 public ::testing::WithParamInterface<display_case> {
protected:
    std::vector<const char*> further_tools() const override { return {"xdotool"}; }
    std::string screen_size() const override { return std::string(GetParam().screen) + "x24"; }
};

std::string display_case_name;

TEST_P(FailedSaveLooksOnDisplay, NothingStaysDrawnRightOfTheAccountAfterTheMessageChain)
{
    using namespace qz4;
    using display_pointer::after_click;
    using display_pointer::on;
    const display_case c = GetParam();
    display_case_name = c.name;
    std::vector<user_step> s;
    if (c.stored) {
        s.push_back({on_m1_start_screen, [] {
                         stored_entitled_person({{bempf::diensts_s, "Berlin"}});
                         push({program_driver::menu_item_key({1, 1})});
                     }});
        s.push_back(at(m9_index, [] { click(m9::person_button); }));
        s.push_back(in_list([] { push({key_return}); }));
    } else {
        s.push_back({on_m1_start_screen, [] { push({program_driver::menu_item_key({1, 1})}); }});
        s.push_back(to(m9_index, m9::name));
        s.push_back(at(m9_index, [] {
            type("Weiß\rJörg\rGroße Gasse 5\r"_cp850);
            type("10115");
            type("Berlin\r");
            type("01011970");
            type("Amtsrat\rBerlin\r030123\r");
        }));
    }
    s.push_back(on(m9_index, [] { display_pointer::click_on_display(m9::email); }));
    s.push_back(after_click(m9_index, [] {
        trace << "cursor in " << current_field << std::endl;
        display_pointer::click_on_display(m9::save);
    }));
    // The messages are answered as they come; the cursor then stands
    // behind the bank code.
    s.push_back({[] { return display_pointer::click_taken() && mask_waits(m9_index) && current_field != m9::email; },
                 [] {
                     plat::test::pump_until_idle();
                     trace_right_of_account();
                     for (const std::string& fault : layout_check::check_all())
                         trace << "layout fault " << fault << std::endl;
                     window_manager_run::save_screen("failed_save_M9_" + display_case_name + ".png");
                     push({key_escape});
                 }});
    // M9 is left; a new person typed is not saved.
    s.push_back({[] { return save_question_waits() || on_m1_start_screen(); },
                 [] {
                     if (save_question_waits())
                         push({'n'});
                 }});
    s.push_back(ending(on_m1_start_screen));
    script = s;
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    expect_chain_and_nothing_right_of_account(t);
    EXPECT_EQ(t.find("layout fault"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

INSTANTIATE_TEST_SUITE_P(Screens, FailedSaveLooksOnDisplay,
                         ::testing::Values(display_case{"NewLarge", "1280x1024", false},
                                           display_case{"NewSmall", "800x600", false},
                                           display_case{"StoredLarge", "1280x1024", true},
                                           display_case{"StoredSmall", "800x600", true}),
                         [](const ::testing::TestParamInfo<display_case>& info) { return std::string(info.param.name); });

} // namespace
