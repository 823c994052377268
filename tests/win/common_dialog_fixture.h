#pragma once
// The window stack started for the common dialogs (file, font, colour):
// their answers scripted, messages dropped, and the key bar layouts the
// dialogs ask for recorded in bar_layouts.
#include <gtest/gtest.h>

#include <vector>

#include "plat/dialog_script.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/key_queue.h"
#include "runtime/msg_sink.h"
#include "tests/win/window_stack_start.h"
#include "win/dlg_level.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace test_support {

class CommonDialogFixture : public ::testing::Test {
protected:
    static inline std::vector<int> bar_layouts;

    void SetUp() override
    {
        using namespace wolm;
        ASSERT_TRUE(start_window_stack());
        plat::test::pump_until_idle();
        plat::test::script_dialogs(true);
        dlg_key_bar_refresh = [](int layout) {
            bar_layouts.push_back(layout);
            return 1;
        };
        bar_layouts.clear();
        key_queue.priority.count = key_queue.main.count = 0;
    }
    void TearDown() override
    {
        using namespace wolm;
        dlg_key_bar_refresh = nullptr;
        plat::test::script_dialogs(false);
        __win_close_all();
        plat::destroy_window(levels[0].window);
        plat::test::pump_until_idle();
        msg_set_sink(nullptr);
        key_queue.priority.count = key_queue.main.count = 0;
    }
};

} // namespace test_support
