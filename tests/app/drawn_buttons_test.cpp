// The running program's question dialog with drawn buttons: started through
// the runtime's entry as main() starts it, the program asks whether to back
// up. A button pressed, left with the mouse held and released elsewhere
// answers nothing; clicked, it answers. The run happens in a child process,
// since the program ends its process; a watchdog ends a run that hangs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "plat/pump.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"
#include "win/gobj_table.h"
#include "win/win_ctl_node.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;

std::string folder;
std::ofstream trace;
int step = 0;
int waited = 0;
plat::Window dialog = plat::no_window;

// The drawn object of the dialog's second button ("Nein"), or null.
const wolm::gr_object* second_button()
{
    const wolm::control_node* n = wolm::control_list[wolm::current_level];
    if (!n || !n->next)
        return nullptr;
    const int at = wolm::__gobj_find(n->next->id);
    return at >= 0 ? wolm::gobj_table[at].get() : nullptr;
}

// The backup question: press "Nein", show it pressed, leave it with the
// mouse held and let go elsewhere; then, the dialog still open, click it.
void backup_question(plat::Window w)
{
    const wolm::gr_object* b = second_button();
    if (!b) {
        trace << "no drawn button" << std::endl;
        test_support::push_keys({wolm::key_right, wolm::key_return});
        step = 9;
        return;
    }
    const int x = b->painted[0] + b->painted[2] / 2, y = b->painted[1] + b->painted[3] / 2;
    switch (step) {
    case 0:
        if (++waited < 4)
            return;  // the dialog is painted first
        waited = 0;
        dialog = w;
        plat::test::mouse(w, x, y, plat::test::left, plat::test::press);
        trace << "pressed:" << b->shape->down << std::endl;
        plat::test::pump_until_idle();
        plat::test::save_png(wolm::win_level.window[0], folder + "/pressed.png");
        plat::test::move_pointer(w, 2, 2);
        trace << "moved off:" << b->shape->down << std::endl;
        plat::test::mouse(w, 2, 2, plat::test::left, plat::test::release);
        step = 1;
        break;
    case 1:
        if (++waited < 4)
            return;
        trace << "still open:" << (w == dialog) << std::endl;
        plat::test::save_png(wolm::win_level.window[0], folder + "/dialog.png");
        plat::test::mouse(w, x, y, plat::test::left, plat::test::click);
        step = 2;
        break;
    default:
        break;
    }
}

void tick()
{
    if (wolm::current_level > 0) {
        const plat::Window w = wolm::win_level.window[wolm::current_level];
        const std::string title = plat::window_title(w);
        if (title == "Datensicherung" && step < 2) {
            backup_question(w);
            return;
        }
        if (title == "Datensicherung")
            return;  // the click is on its way
        if (++waited < 20 && w == dialog)
            return;
        dialog = w;
        waited = 0;
        trace << "ask:" << title << std::endl;
        test_support::push_keys({wolm::key_left, wolm::key_return});  // the upgrade: "Ja"
        return;
    }
    if (step == 2) {
        trace << "answered" << std::endl;
        step = 3;
    }
    if (wolm::__menu_is_shown(0) && wolm::key_queue.main.count == 0 && step >= 2)
        test_support::push_keys({test_support::end_key()});
}

void run_program(const std::string& where)
{
    folder = where;
    trace.open(where + "/trace.txt", std::ios::app);
    test_support::run_program(where, tick);
}

TEST(DrawnButtons, PressedAndLeftTheyDoNothingClickedTheyAnswer)
{
    test_support::TempDir dir;
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(run_program(dir.path()), ::testing::ExitedWithCode(0), "");
    std::stringstream t;
    t << std::ifstream(dir.file("trace.txt")).rdbuf();
    const std::string log = t.str();
    EXPECT_NE(log.find("pressed:1"), std::string::npos) << log;
    EXPECT_NE(log.find("moved off:0"), std::string::npos) << log;
    EXPECT_NE(log.find("still open:1"), std::string::npos) << log;
    EXPECT_NE(log.find("answered"), std::string::npos) << log;
    for (const char* picture : {"pressed.png", "dialog.png"}) {
        ASSERT_TRUE(fs::is_regular_file(dir.file(picture))) << picture;
        fs::copy_file(dir.file(picture), test_support::output_dir() + "/drawn_buttons_" + picture,
                      fs::copy_options::overwrite_existing);
    }
}

} // namespace
