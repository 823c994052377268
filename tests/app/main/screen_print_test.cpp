// The screen print in the running program: started through the runtime's
// entry as main() starts it in an empty folder, the program asks its first
// question (the upgrade); while that question shows, the screen-print key is
// pressed and the print dialog
// answered with a PDF file. The PDF holds one page with the window's
// picture. The run happens in a child process, since the program ends its
// process; a watchdog ends a run that hangs.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/main/app_main.h"
#include "plat/backing.h"
#include "plat/dialog_script.h"
#include "plat/icon_file.h"
#include "plat/msg.h"
#include "plat/test_seam.h"
#include "plat/timer.h"
#include "plat/window.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/sys_entry.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/temp_dir.h"
#include "win/menu_build.h"
#include "win/menu_tree.h"
#include "win/win_ctl_node.h"
#include "win/win_post.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;
using test_support::run_tool;

std::string folder;
std::ofstream trace;
plat::Window answered = plat::no_window;
int waited = 0;
bool printed = false;

void tick()
{
    if (wolm::current_level > 0) {
        // The question is shown whole once its field editor waits for a key.
        if (!wolm::field_edit_active)
            return;
        const plat::Window w = wolm::levels[wolm::current_level].window;
        if (w == answered && ++waited < 20)
            return;
        // The question is whole once its buttons are there and it waits.
        if (!printed && (wolm::levels[wolm::current_level].control_list == nullptr || !program_script::idle()))
            return;
        answered = w;
        waited = 0;
        const std::string title = plat::window_title(w);
        trace << "ask:" << title << std::endl;
        if (!printed) {
            printed = true;
            // What the screen shows now is what the print must show.
            plat::test::save_png(wolm::levels[0].window, folder + "/screen.png");
            plat::test::dialog_answer pdf;
            pdf.kind = plat::test::dialog_kind::print;
            pdf.choose = true;
            pdf.paths = {folder + "/Bildschirm.pdf"};
            plat::test::queue_dialog_answer(pdf);
            program_script::push({wolm::key_shift_f1 + 6, wolm::key_left, wolm::key_return});  // Shift+F7, then "Ja"
        } else {
            program_script::push({wolm::key_left, wolm::key_return});  // "Ja"
        }
        return;
    }
    if (wolm::menu_is_shown(0) && wolm::key_queue.main.count == 0 && printed) {
        trace << "menu:7" << std::endl;
        program_script::push({program_driver::menu_item_key({7})});
    }
}

void run_program(const std::string& where)
{
    folder = where;
    plat::test::script_dialogs(true);
    program_driver::run(where, "", trace, tick);
}

TEST(ScreenPrint, TheKeyPrintsTheWindowIntoTheChosenPdf)
{
    test_support::TempDir dir;
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(run_program(dir.path()), ::testing::ExitedWithCode(0), "");
    std::stringstream t;
    t << std::ifstream(dir.file("trace.txt")).rdbuf();
    EXPECT_NE(t.str().find("ask:"), std::string::npos) << t.str();

    const std::string pdf = dir.file("Bildschirm.pdf");
    ASSERT_TRUE(fs::is_regular_file(pdf)) << t.str();
    EXPECT_EQ(test_support::pdf_pages(pdf), 1);
    // The page holds one picture, the window's, at the window's own size.
    run_tool({"pdfimages", "-png", pdf, dir.file("bild")});
    plat::pixel_image printed_picture, screen;
    ASSERT_TRUE(plat::load_picture_file(dir.file("bild-000.png"), printed_picture, 0));
    ASSERT_TRUE(plat::load_picture_file(dir.file("screen.png"), screen, 0));
    ASSERT_EQ(printed_picture.width, screen.width);
    ASSERT_EQ(printed_picture.height, screen.height);
    long difference = 0;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            const plat::colour a = printed_picture.at(x, y), b = screen.at(x, y);
            difference += std::abs(plat::red_of(a) - plat::red_of(b)) + std::abs(plat::green_of(a) - plat::green_of(b)) +
                std::abs(plat::blue_of(a) - plat::blue_of(b));
        }
    // The picture travels compressed: alike within a few levels per pixel.
    EXPECT_LT(difference / (3L * screen.width * screen.height), 6) << "mean difference per channel";
    run_tool({"pdftoppm", "-png", "-r", "50", "-singlefile", pdf, test_support::output_dir() + "/screen_print_page"});
    fs::copy_file(dir.file("screen.png"), test_support::output_dir() + "/screen_print_window.png",
                  fs::copy_options::overwrite_existing);
}

} // namespace
