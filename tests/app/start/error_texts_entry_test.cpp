// A system error in a message, through the program's real entry: a file
// stands where the data folder's "SCAN" belongs, so the start cannot make
// that folder and says so. The message gives the system's reason in German
// ("Die Datei existiert bereits"; it used to stand empty after "F-Text = "),
// and the working folder's long name, which has no place to break, is cut
// into rows of its own with everything after it shown: it used to take the
// rest of the message with it. The message's window lies within the screen
// (800 x 600, where the main window scrolls over its grid): wider, it hid
// the ends of its rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "mask/msg_box.h"
#include "tests/app/mask_steps.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/program_script.h"
#include "tests/support/file_bytes.h"
#include "plat/screen.h"
#include "plat/window.h"
#include "plat/window_view.h"
#include "win/gr_paint_list.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace program_script;
using namespace md_entry;

// What the waiting message shows, its printed pieces one after the other
// (each ended by "|" when pieces is set).
std::string shown_message(bool pieces)
{
    std::string shown;
    for (paint_item* i = gr_paint_first(current_level); i; i = i->next)
        if (i->kind == paint_text)
            shown += i->text + (pieces ? "|" : "");
    return shown;
}

std::string without_blanks(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

// Whether the window lies within the free area of the screen and shows all
// of its client (not through a view the user scrolls sideways).
bool whole_within_the_screen(plat::Window w)
{
    const plat::rect r = plat::window_rect(w);
    const plat::rect v = plat::view_rect(w);
    const plat::screen_metrics m = plat::screen();
    return r.left >= m.work_left && r.top >= m.work_top && r.right <= m.work_right && r.bottom <= m.work_bottom &&
           v.left == 0 && v.top == 0 && v.right == plat::client_width(w) && v.bottom == plat::client_height(w);
}

class ErrorTextsEntry : public MaskRun {};

TEST_F(ErrorTextsEntry, AFolderThatCannotBeMadeIsShownWithItsReasonAndWhole)
{
    const std::string folder = dir.file(std::string(150, 'a'));
    fs::create_directories(folder + "/Dateien");
    std::ofstream(folder + "/Dateien/SCAN") << "a file where the folder belongs";
    fs::copy_file(dir.file("qz4.ini"), folder + "/qz4.ini");
    script = {
        {[] {
             // The first folder the start cannot make.
             return msg_box_open == 1 && awaiting_input == 1 && idle() &&
                    without_blanks(shown_message(false)).find("AnlegendesVerzeichnisses") != std::string::npos;
         },
         [] {
             trace << "shown: " << shown_message(true) << std::endl;
             trace << "window " << (whole_within_the_screen(levels[current_level].window) ? "whole within" : "not whole within")
                   << " the screen" << std::endl;
             push({key_return});
         }},
        ending(on_m1_start_screen),
    };
    EXPECT_EXIT(run(folder), ::testing::ExitedWithCode(0), "");
    const std::string t = test_support::read_file_bytes(folder + "/trace.txt");
    // Every word, in its order, the rows broken at blanks (where depends on
    // the font's widths) and the path cut into rows of its own; the last
    // row ends the message.
    const std::size_t at = t.find("shown: ");
    ASSERT_NE(at, std::string::npos) << t;
    const std::string rows = t.substr(at + 7, t.find('\n', at) - at - 7);
    const std::string message =
        "Fehler 17, 0F-Text = Die Datei existiert bereits beim Anlegen des Verzeichnisses " + folder + "\\Dateien\\SCAN";
    std::string joined = rows;
    joined.erase(std::remove(joined.begin(), joined.end(), '|'), joined.end());
    EXPECT_EQ(without_blanks(joined), without_blanks(message)) << t;
    EXPECT_GT(std::count(rows.begin(), rows.end(), '|'), 3) << t;
    EXPECT_TRUE(rows.ends_with("\\Dateien\\SCAN|")) << t;
    EXPECT_NE(t.find("\nwindow whole within the screen\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

} // namespace
