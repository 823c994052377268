// A system error in a message, through the program's real entry: a file
// stands where the data folder's "SCAN" belongs, so the start cannot make
// that folder and says so. The message gives the system's reason in German
// ("Die Datei existiert bereits"; it used to stand empty after "F-Text = "),
// and the working folder's long name, which has no place to break, is cut
// into rows of its own with everything after it shown: it used to take the
// rest of the message with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "mask/msg_box.h"
#include "tests/app/mask_steps.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/program_script.h"
#include "tests/support/file_bytes.h"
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
                    shown_message(false).find("Anlegen des Verzeichnisses") != std::string::npos;
         },
         [] {
             trace << "shown: " << shown_message(true) << std::endl;
             push({key_return});
         }},
        ending(on_m1_start_screen),
    };
    EXPECT_EXIT(run(folder), ::testing::ExitedWithCode(0), "");
    const std::string t = test_support::read_file_bytes(folder + "/trace.txt");
    EXPECT_NE(t.find("shown: Fehler 17, 0F-Text = Die Datei existiert bereits beim|Anlegen des Verzeichnisses /"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("aaaa\\Dateien\\SCAN|\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
}

} // namespace
