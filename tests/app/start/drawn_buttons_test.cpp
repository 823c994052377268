// The running program's question dialog with drawn buttons: started through
// the runtime's entry in a folder with a data file of the earlier version
// (PREISZ in dBASE form), the program asks whether to start the new version. "&Nein" pressed, left with the mouse held and released
// elsewhere answers nothing (the program would end); "&Ja" clicked answers,
// and the program records the upgrade as done.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "plat/test_seam.h"
#include "plat/window.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/support/field_controls.h"
#include "win/gobj_table.h"
#include "win/win_ctl_node.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;
using namespace program_script;

std::ofstream trace;
std::string folder;
int ticks_shown = 0;

bool question_shows()
{
    return wolm::current_level > 0 &&
           plat::window_title(wolm::levels[wolm::current_level].window) == "Neue Version 1.03";
}

// The question's push buttons: "&Ja" first, "&Nein" second.
const wolm::control_node* button(int place)
{
    const wolm::control_node* n = wolm::levels[wolm::current_level].control_list;
    for (int seen = 0; n; n = n->next)
        if (n->kind == 'B' && ++seen == place)
            return n;
    return nullptr;
}

void press_and_leave_no()
{
    const wolm::control_node* no = button(2);
    const wolm::gr_object* drawn = no ? test_support::drawn_object(*no) : nullptr;
    trace << "drawn:" << (drawn != nullptr) << std::endl;
    if (!drawn)
        return;
    const plat::Window w = drawn->window;
    test_support::mouse_on_control(*no, plat::test::press);
    trace << "pressed:" << drawn->shape->down << std::endl;
    plat::test::pump_until_idle();
    plat::test::save_png(wolm::levels[0].window, folder + "/pressed.png");
    plat::test::move_pointer(w, 2, 2);
    trace << "moved off:" << drawn->shape->down << std::endl;
    plat::test::move_pointer(w, drawn->painted[0] + 3, drawn->painted[1] + 3);
    trace << "moved back:" << drawn->shape->down << std::endl;
    plat::test::move_pointer(w, 2, 2);
    plat::test::mouse(w, 2, 2, plat::test::left, plat::test::release);
    ticks_shown = 0;
}

void tick()
{
    if (run_ready_step())
        return;
    if (question_shows())
        ++ticks_shown;
    answer_questions(trace, [](const std::string& title) { return title == "Neue Version 1.03"; });
}

void run_program(const std::string& where)
{
    folder = where;
    script = {
        // The question is whole once its buttons are there and it waits.
        {[] { return question_shows() && idle() && button(2) != nullptr && ticks_shown >= 2; }, press_and_leave_no},
        // Some ticks later the question still waits for its answer.
        {[] { return ticks_shown >= 6; },
         [] {
             trace << "still open:" << question_shows() << std::endl;
             plat::test::save_png(wolm::levels[0].window, folder + "/question.png");
             const wolm::control_node* yes = button(1);
             if (!yes || !test_support::click_control(*yes))
                 trace << "no yes button" << std::endl;
         }},
        {[] { return wolm::current_level == 0 && wolm::menu_is_shown(0) && idle(); },
         [] {
             trace << "answered" << std::endl;
             push({program_driver::menu_item_key({7})});
         }},
    };
    next_step = 0;
    program_driver::run(where, "", trace, tick);
}

TEST(DrawnButtons, PressedAndLeftTheyDoNothingClickedTheyAnswer)
{
    test_support::TempDir dir;
    GTEST_FLAG_SET(death_test_style, "fast");
    fs::create_directories(dir.file("Dateien"));
    std::ofstream(dir.file("Dateien/preisz.dbf")) << "old";
    EXPECT_EXIT(run_program(dir.path()), ::testing::ExitedWithCode(0), "");
    const std::string log = program_driver::read_file_bytes(dir.file("trace.txt"));
    EXPECT_NE(log.find("drawn:1\npressed:1\nmoved off:0\nmoved back:1\n"), std::string::npos) << log;
    EXPECT_NE(log.find("still open:1"), std::string::npos) << log;
    EXPECT_NE(log.find("answered"), std::string::npos) << log;
    EXPECT_NE(program_driver::read_file_bytes(dir.file("qz4.ini")).find("Version_1_03=OK"), std::string::npos);
    for (const char* picture : {"pressed.png", "question.png"}) {
        ASSERT_TRUE(fs::is_regular_file(dir.file(picture))) << picture;
        fs::copy_file(dir.file(picture), test_support::output_dir() + "/drawn_buttons_" + picture,
                      fs::copy_options::overwrite_existing);
    }
}

} // namespace
