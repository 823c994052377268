// The print system is asked for its printers when a printer is first
// needed, not while the program starts: with a network printer or a print
// server that does not answer, asking takes long, and the main window
// would wait for it. The print system's plug-in is loaded by the first
// look at the printers, so the process's mappings show when that was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/main/app_main.h"
#include "plat/pump.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "print/printer/prn_printers.h"
#include "runtime/channel_ports.h"
#include "runtime/config_settings.h"
#include "tests/support/temp_dir.h"
#include "win/win_close.h"
#include "win/win_level.h"
#include "win/win_start.h"

namespace {

namespace fs = std::filesystem;
using namespace wolm;

bool print_plugin_loaded()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("printersupport") != std::string::npos)
            return true;
    return false;
}

TEST(PrinterLookup, TheStartAsksThePrintSystemNothingTheFirstPrinterLookupDoes)
{
    test_support::TempDir dir;
    const fs::path saved = fs::current_path();
    fs::create_directories(dir.file("config"));
    setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
    fs::current_path(dir.path());
    ini_settings_reset();
    ASSERT_EQ(win_start("qz4"), 1);
    qz4::app_prepare("");
    plat::test::pump_until_idle();
    EXPECT_FALSE(print_plugin_loaded()) << "the start looked at the printers";

    // A device name that must be told apart from a printer port asks too.
    __ch_is_port_name("lpt9");
    EXPECT_TRUE(print_plugin_loaded());
    printer_info found;
    int ambiguous = 0;
    EXPECT_EQ(__prn_resolve_printer("datei.pdf", found, ambiguous), 1);

    __win_close_all();
    plat::destroy_window(levels[0].window);
    plat::test::pump_until_idle();
    fs::current_path(saved);
}

} // namespace
