/*
 * Runs each test in its own temporary folder and builds up the engine's process-wide tables anew
 * in SetUp; TearDown closes open data files and detaches the message hooks. Messages travel from
 * the sink through the global recorded into the fixture's messages, so both are usable only
 * between those two calls. A derived fixture has to call this SetUp before its own steps and this
 * TearDown after them.
 */
#pragma once
// A start-up in a fresh current directory: the process works in a
// temporary folder, messages are recorded instead of shown, and the data
// files and the start-up routines are registered as at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dispatch/app_dispatch.h"
#include "app/main/app_main.h"
#include "app/start/startup_routines.h"
#include "db/db_file_ops.h"
#include "runtime/msg_sink.h"
#include "runtime/status_pair.h"
#include "runtime/str_obj.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace startup_test {

using test_support::read_file_bytes;
using test_support::write_file_bytes;

// The sink is a lambda without captures and cannot hold the fixture, so it finds the running
// test's list here.
inline std::vector<std::pair<int, std::string>>* recorded = nullptr;

class StartupFixture : public ::testing::Test {
protected:
    test_support::TempDir dir;
    // Initialised when the fixture is constructed, thus before SetUp changes the directory.
    std::filesystem::path saved_cwd = std::filesystem::current_path();
    std::vector<std::pair<int, std::string>> messages;

    void SetUp() override
    {
        std::filesystem::current_path(dir.path());
        recorded = &messages;
        wolm::msg_set_sink([](int kind, const char* text) { recorded->emplace_back(kind, text); });
        wolm::msg_set_beep([] {});
        wolm::str_pool_init();
        wolm::db_init_file_tables();
        qz4::dd_define_files();
        // Clearing first removes routines, doubles included, that an earlier test in the same
        // process registered.
        qz4::app_clear_routines();
        qz4::startup_register_routines();
        qz4::app_install_print_targets();
        qz4::nav_request = 0;
        qz4::field_skip = 0;
    }
    void TearDown() override
    {
        // Data files are numbered from 1 to 31; only open ones are closed, so tests may close
        // files themselves if they reset open_state.
        for (int n = 1; n <= 31; ++n)
            if (wolm::db_file[n].open_state == 1) {
                wolm::db_file_ops.close[n](n);
                wolm::db_file[n].open_state = 0;
            }
        // The sink goes before recorded is reset, as it would otherwise write through a null
        // pointer.
        wolm::msg_set_sink(nullptr);
        wolm::msg_set_beep(nullptr);
        recorded = nullptr;
        std::filesystem::current_path(saved_cwd);
    }

    std::string path(const std::string& relative) const { return dir.path() + "/" + relative; }
};

inline bool is_dir(const std::string& p)
{
    return std::filesystem::is_directory(p);
}

inline unsigned mode_of(const std::string& p)
{
    struct stat st;
    // Keeps the permission bits only, so a folder of mode 040755 gives 0755; a path that cannot be
    // examined gives 0.
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

} // namespace startup_test
