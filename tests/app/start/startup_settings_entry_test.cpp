// Settings files that cannot serve, at the start of the program through its
// real entry:
// - ".\qz4.ini" replaced by binary junk, or emptied, over a data folder
//   that holds data: the start says so, keeps the file aside under a dated
//   name and goes on with the defaults; no question offers to upgrade or to
//   overwrite the data, and the data stays.
// - wolmini.ini naming a folder that does not exist: the start says that
//   the settings cannot be kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/key_code.h"
#include "tests/app/mask_steps.h"
#include "tests/app/masterdata/md_entry_steps.h"
#include "tests/app/program_driver.h"
#include "tests/app/program_script.h"
#include "tests/support/text_count.h"
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;
using namespace program_script;
using namespace md_entry;

using test_support::count_of;

class StartupSettingsEntry : public MaskRun {
protected:
    // A first run makes the data (the general set-up fills the code
    // tables); the trace is emptied afterwards.
    void make_data()
    {
        script = {ending(on_m1_start_screen)};
        next_step = 0;
        EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
        fs::remove(dir.file("trace.txt"));
        script = {ending(on_m1_start_screen)};
        next_step = 0;
    }
};

TEST_F(StartupSettingsEntry, ADamagedOrEmptySettingsFileOverDataIsKeptAsideAndNothingOffersToOverwrite)
{
    make_data();
    const auto data_size = fs::file_size(dir.file("Dateien/typ1.dbf"));
    const std::string kept = dir.file("qz4_beschaedigt_20250303_100000.ini");
    for (const std::string& junk : {std::string("\x7f" "ELF\x02\x01\x01\0\0\xff\xfe garbage", 20), std::string()}) {
        SCOPED_TRACE(junk.empty() ? "empty" : "junk");
        fs::remove(kept);
        std::ofstream(dir.file("qz4.ini"), std::ios::binary) << junk;
        EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
        const std::string t = trace_text();
        fs::remove(dir.file("trace.txt"));
        EXPECT_EQ(count_of(t, "message:Die Einstellungsdatei qz4.ini ist leer oder besch"), 1) << t;
        EXPECT_NE(t.find("qz4_beschaedigt_20250303_100000.ini beiseitegelegt"), std::string::npos) << t;
        EXPECT_EQ(count_of(t, "Neue Version"), 0) << t;
        EXPECT_EQ(count_of(t, "Preisdaten"), 0) << t;
        EXPECT_EQ(count_of(t, "Set-UP"), 0) << t;
        EXPECT_NE(t.find("\nend\n"), std::string::npos) << t;
        EXPECT_EQ(test_support::read_file_bytes(kept), junk);
        EXPECT_NE(test_support::read_file_bytes(dir.file("qz4.ini")).find("Version_1_03=OK"), std::string::npos);
        EXPECT_EQ(fs::file_size(dir.file("Dateien/typ1.dbf")), data_size);
    }
}

TEST_F(StartupSettingsEntry, AConfigurationFolderThatIsMissingIsSaidAtTheStart)
{
    fs::create_directories(dir.file("config/vestrana"));
    std::ofstream(dir.file("config/vestrana/wolmini.ini")) << "[wolm]\r\npath=" << dir.file("nowhere") << "\r\n";
    script = {ending(on_m1_start_screen)};
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    const std::string t = trace_text();
    EXPECT_NE(t.find("message:Der Ordner " + dir.file("nowhere") + " f"), std::string::npos) << t;
    EXPECT_NE(t.find("(aus wolmini.ini) fehlt: die Einstellungen werden beim Beenden nicht gespeichert."),
              std::string::npos)
        << t;
}

} // namespace
