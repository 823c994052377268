#pragma once
// The application on real windows (app_screen_fixture.h) with its data
// files created in a fresh working folder, today fixed at 3 March 2025 and
// the user "Pruefer".
#include "tests/app/app_screen_fixture.h"

#include <filesystem>

#include "app/frame/startup_folders.h"
#include "app/frame/startup_text.h"
#include "app/start/app_end.h"
#include "app/start/app_open_files.h"
#include "app/start/startup_routines.h"
#include "runtime/date_text.h"
#include "runtime/status_pair.h"
#include "tests/support/temp_dir.h"

namespace app_test {

class CodeTableFiles : public AppScreen {
protected:
    test_support::TempDir dir;
    std::filesystem::path saved_cwd = std::filesystem::current_path();

    void SetUp() override
    {
        AppScreen::SetUp();
        std::filesystem::current_path(dir.path());
        const wolm::local_now now{2025, 3, 3, 10, 0, 0};
        wolm::dat_set_now(&now);
        qz4::startup_register_routines();
        qz4::app_dispatch(503);
        qz4::app_open_files(999);
        ASSERT_EQ(wolm::status_pair.code, 0);
        qz4::set_text(qz4::user_name, "Pruefer");
        messages.clear();
    }
    void TearDown() override
    {
        qz4::app_end(999);
        wolm::dat_set_now(nullptr);
        std::filesystem::current_path(saved_cwd);
        AppScreen::TearDown();
    }
};

} // namespace app_test
