#pragma once
// The application's own masks on real windows, played by a script: each
// step runs when the dialogue waits for a key and the keys it left are
// used up (it may push keys, click controls, or look at the state). The
// process works in a temporary folder with the per-user folder beneath it,
// so the settings files are real files there.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app_screen_fixture.h"
#include "plat/dialog_script.h"
#include "tests/app/program_script.h"
#include "tests/app/startup_fixture.h"
#include "tests/support/temp_dir.h"

namespace own_mask_test {

inline std::vector<std::function<void()>> steps;
inline std::size_t next_step = 0;

inline int stepped_key()
{
    for (;;) {
        plat::test::pump_until_idle();
        if (wolm::key_queued() > 0)
            return wolm::__key_pop();
        if (next_step >= steps.size())
            return app_test::scripted_key();  // out of steps: fails and ends the dialogue
        steps[next_step++]();
    }
}

using program_script::control_of;

inline void click_field(int field)
{
    if (!program_script::click_field(field))
        ADD_FAILURE() << "no control for field " << field;
}

class OwnMask : public app_test::AppScreen {
protected:
    test_support::TempDir dir;
    std::filesystem::path saved_cwd = std::filesystem::current_path();
    std::string global_file, user_file;

    void SetUp() override
    {
        app_test::AppScreen::SetUp();
        std::filesystem::current_path(dir.path());
        std::filesystem::create_directories(dir.file("Dateien/tester"));
        qz4::set_text(qz4::data_dir, dir.path() + "\\Dateien\\");
        qz4::set_text(qz4::user_dir, dir.path() + "\\Dateien\\tester");
        global_file = dir.file("qz4.ini");
        user_file = dir.file("Dateien/tester/qz4.ini");
        steps.clear();
        next_step = 0;
        wolm::mask_hooks.read_key = stepped_key;
        plat::test::script_dialogs(true);
    }
    void TearDown() override
    {
        plat::test::script_dialogs(false);
        qz4::set_text(qz4::data_dir, "");
        qz4::set_text(qz4::user_dir, "");
        std::filesystem::current_path(saved_cwd);
        app_test::AppScreen::TearDown();
    }
    void picture(const std::string& name, int level) const
    {
        plat::test::pump_until_idle();
        plat::test::save_png(wolm::levels[level].window, test_support::output_dir() + "/" + name);
    }
};

} // namespace own_mask_test
