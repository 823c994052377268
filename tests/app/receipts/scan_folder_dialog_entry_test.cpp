// The file dialogs of the program show dates the German way whatever
// language the user's session has. Through the program's real entry on a
// real X server with a window manager, started under LANG and LC_ALL
// "C.UTF-8" as well as "de_DE.UTF-8": the main menu's "SCAN" opens M6, the
// pointer clicks its source-folder button, and the desktop's folder dialog
// lists the folder "Belege_alt" of a known date; its date column is read as
// the dialog shows it, the screen pictured, and the dialog closed with
// Escape on the display, leaving M6's source folder as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "app/frame/settings_keys.h"
#include "app/dictionary/record_fields.h"
#include "app/frame/prog_vars.h"
#include "app/receipts/m06_scan.h"
#include "plat/dialog_script.h"
#include "plat/test_seam.h"
#include "runtime/key_code.h"
#include "tests/app/display_pointer.h"
#include "tests/app/mask_steps.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/app/window_manager_run.h"
#include "tests/support/tools.h"
#include "win/win_level.h"

namespace {

namespace fs = std::filesystem;
using namespace program_script;
using namespace mask_steps;

struct locale_case {
    const char* name;
    const char* locale;
};

class ScanFolderDialog : public window_manager_run::WindowManagerRun,
                         public ::testing::WithParamInterface<locale_case> {
protected:
    std::vector<const char*> further_tools() const override { return {"xdotool"}; }
};

// The folder dialog is on the screen, the window manager's active window.
bool dialog_in_front()
{
    return wolm::levels[wolm::current_level].is_common_dialog() &&
           test_support::run_tool({"/usr/bin/xdotool", "getactivewindow", "getwindowname"}) ==
               "Quellverzeichnis auswählen\n";
}

// The source folder M6 shows.
std::string shown_source() { return qz4::trimmed(qz4::text_of(qz4::M6_QUELL_PFAD_s)); }

TEST_P(ScanFolderDialog, ShowsTheFolderDateTheGermanWay)
{
    using namespace qz4;
    const locale_case c = GetParam();
    const std::string scans = dir.file("Scans");
    fs::create_directories(scans + "/Belege_alt");
    // Last changed on 20 November 2024 at 14:35, local time.
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 10;
    when.tm_mday = 20;
    when.tm_hour = 14;
    when.tm_min = 35;
    when.tm_isdst = -1;
    const utimbuf times{std::mktime(&when), std::mktime(&when)};
    ASSERT_EQ(utime((scans + "/Belege_alt").c_str(), &times), 0);
    const std::string shot = std::string("scan_folder_dialog_") + c.name + ".png";
    script = {
        {md_entry::on_m1_start_screen,
         [scans] {
             plat::test::script_dialogs(false);
             app_write_setting(setting::scan_folder, scans + "/");
             push({program_driver::menu_item_key({5})});
         }},
        display_pointer::on(m06_index, [] {
            trace << "source before: " << shown_source() << std::endl;
            display_pointer::click_on_display(m06::source_button);
        }),
        {dialog_in_front,
         [shot] {
             trace << "dialog date: " << plat::test::shown_file_dialog_date("Belege_alt") << std::endl;
             test_support::run_tool({"/usr/bin/import", "-window", "root", test_support::output_dir() + "/" + shot});
             display_pointer::key_on_display("Escape");
         }},
        display_pointer::on(m06_index, [] {
            trace << "source after: " << shown_source() << std::endl;
            push({wolm::key_escape});
        }),
        ending(md_entry::on_m1_start_screen),
    };
    EXPECT_EXIT(
        {
            setenv("LANG", c.locale, 1);
            setenv("LC_ALL", c.locale, 1);
            run_on_display();
        },
        ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("click on field " + std::to_string(m06::source_button) + "\n"), std::string::npos) << t;
    EXPECT_NE(t.find("dialog date: 20.11.24 14:35\n"), std::string::npos) << t;
    EXPECT_NE(t.find("key Escape\nsource after: " + scans + "/\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
    EXPECT_TRUE(fs::exists(test_support::output_dir() + "/" + shot));
}

INSTANTIATE_TEST_SUITE_P(
    SessionLanguages, ScanFolderDialog,
    ::testing::Values(locale_case{"C", "C.UTF-8"}, locale_case{"German", "de_DE.UTF-8"}),
    [](const ::testing::TestParamInfo<locale_case>& info) { return std::string(info.param.name); });

} // namespace
