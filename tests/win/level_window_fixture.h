#pragma once
// Graphic objects under test on one real level window: the window layer
// started offscreen, a level opened, and every object and cached picture
// gone again afterwards.
#include <gtest/gtest.h>

#include "plat/pump.h"
#include "plat/test_seam.h"
#include "runtime/msg_sink.h"
#include "tests/win/window_stack_start.h"
#include "win/gobj_table.h"
#include "win/img_cache.h"
#include "win/win_close.h"
#include "win/win_level.h"
#include "win/win_open.h"
#include "win/win_start.h"

namespace win_test {

class LevelWindow : public ::testing::Test {
protected:
    // The level's rows and columns and its title.
    void open_level(int rows, int cols, const char* title)
    {
        using namespace wolm;
        ASSERT_TRUE(test_support::start_window_stack());
        keep_window_position = 1;
        win_pos_row = win_pos_col = 2;
        ASSERT_EQ(__win_open(1, 2, rows, cols, 2, 2, title, 0), 1);
        level = current_level;
        w = levels[level].window;
    }
    void TearDown() override
    {
        using namespace wolm;
        gobj_free_all();
        __img_cache_purge(nullptr);
        __win_close_all();
        plat::destroy_window(levels[0].window);
        plat::test::pump_until_idle();
        msg_set_sink(nullptr);
    }
    int level = 0;
    plat::Window w = plat::no_window;
};

} // namespace win_test
