// A code of its field's full length (five characters) is held whole and
// with nothing after it, through the program's real entry: the row texts of
// M13's list of service types ("LEAKV", its column five wide) and the
// service type taken from it. (How much of a cell a proportional font lets
// show is the drawing's matter: a glyph cut by the cell's edge, not a byte
// read past the field.)
//
// On a real X server with openbox (1280x1024 and 800x600), a five-letter
// code typed by the keys on the display into M13's service kind, its field
// clicked by the pointer: while the editor stands in it with the cursor
// behind the last letter, the field's box shows all five (it showed four,
// scrolled by one). The screen is saved as
// build/test-output/code_m13_typed_<size>.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/prices/service_kind_masks.h"
#include "app/frame/prog_vars.h"
#include "app/frame/startup_text.h"
#include "mask/field_desc.h"
#include "mask/mask_state.h"
#include "runtime/key_code.h"
#include "tests/app/display_pointer.h"
#include "tests/app/drawn_field_text.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/app/window_manager_run.h"
#include "mask/lst_db_state.h"

namespace {

using namespace wolm;
using namespace program_script;
using namespace md_entry;

// The texts of the list's first column in its first rows, "|"-separated.
std::string first_column(int rows)
{
    std::string all;
    const browse_column& c = lst_db_active->columns[0];
    for (int r = 1; r <= rows; ++r)
        all += lst_db_active->row[r].text.substr(static_cast<size_t>(c.text_pos), static_cast<size_t>(c.width) + 1) + "|";
    return all;
}

class CodeLengthEntry : public MaskRun {};

TEST_F(CodeLengthEntry, AFiveCharacterCodeIsHeldWholeAndNothingAfterIt)
{
    script = {
        {on_m1_start_screen, [] { push({program_driver::menu_item_key({1, 3})}); }},
        at(qz4::m13_index, [] { click(1); }),  // Leistungstyp
        in_list([] {
            trace << "types " << first_column(2) << std::endl;
            push({key_return});
        }),
        at(qz4::m13_index, [] {
            trace << "type [" << qz4::text_of(qz4::LEI_TYP_s) << "]" << std::endl;
            picture("code_m13.png");
            push({key_escape});
        }),
        ending(on_m1_start_screen),
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    // Each code and the column's separating blank, nothing else.
    EXPECT_NE(t.find("types LEAKV |LEAPV |"), std::string::npos) << t;
    EXPECT_NE(t.find("type [LEAKV]"), std::string::npos) << t;
}

constexpr int kind_code = 5;  // the service kind, five characters wide

class CodeLengthOnDisplay : public window_manager_run::WindowManagerRun,
                            public ::testing::WithParamInterface<const char*> {
protected:
    std::vector<const char*> further_tools() const override { return {"xdotool"}; }
    std::string screen_size() const override { return GetParam(); }
};

std::string screen_name;

TEST_P(CodeLengthOnDisplay, AFiveLetterCodeShowsWholeWhileEdited)
{
    using display_pointer::after_click;
    using display_pointer::after_keys;
    using display_pointer::on;
    screen_name = std::string(GetParam()) == "800x600x24" ? "small" : "large";
    const int m13 = qz4::m13_index;
    script = {
        {on_m1_start_screen, [] { push({program_driver::menu_item_key({1, 3})}); }},
        at(m13, [] { click(1); }),  // Leistungstyp
        in_list([] { push({key_return}); }),
        on(m13, [] { display_pointer::click_on_display(kind_code); }),
        after_click(m13, [] {
            trace << "in field " << qz4::current_field << std::endl;
            display_pointer::type_on_display("SYLEA");
        }),
        after_keys(m13, [] {
            plat::test::pump_until_idle();
            trace << "field " << qz4::current_field << " editing " << field_edit_active << " shows '"
                  << drawn_field::text(kind_code) << "'" << std::endl;
            window_manager_run::save_screen("code_m13_typed_" + screen_name + ".png");
            push({key_escape});
        }),
        {[] { return save_question_waits() || on_m1_start_screen() || mask_waits(qz4::m13_index); },
         [] {
             if (save_question_waits())
                 push({'n'});
             else if (mask_waits(qz4::m13_index))
                 push({key_escape});
             if (!on_m1_start_screen())
                 --next_step;
         }},
        ending(on_m1_start_screen),
    };
    EXPECT_EXIT(run_on_display(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("in field " + std::to_string(kind_code) + "\n"), std::string::npos) << t;
    EXPECT_NE(t.find("field " + std::to_string(kind_code) + " editing 1 shows 'SYLEA'\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

INSTANTIATE_TEST_SUITE_P(Screens, CodeLengthOnDisplay, ::testing::Values("1280x1024x24", "800x600x24"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "800x600x24" ? "Small" : "Large";
                         });

} // namespace
