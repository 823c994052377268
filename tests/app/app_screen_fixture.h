#pragma once
// The application's masks on real windows, offscreen: the window layer is
// started, the mask engine's editor, display and controls are installed,
// the application's variables exist and its routines are registered. Keys
// come from the key queue; running out of keys fails the test and ends the
// dialogue with the exit key instead of waiting for a user. Messages are
// recorded with the window level and the number of live dialogues they
// were shown at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/dictionary/data_dictionary.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "app/main/app_main.h"
#include "db/db_file_ops.h"
#include "mask/mask_context.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "runtime/print_target.h"
#include "runtime/str_obj.h"
#include "win/keybar_state.h"
#include "win/menu_build.h"
#include "win/menu_select.h"
#include "win/menu_tree.h"
#include "win/paint_screen_bridge.h"
#include "win/win_close.h"
#include "win/win_level.h"
#include "win/win_start.h"

#include "tests/mask/mask_windows.h"
#include "tests/support/watchdog.h"

namespace app_test {

struct shown_message {
    int kind;
    std::string text;
    int level;
    int live_dialogs;
};

inline std::vector<shown_message> messages;
inline int out_of_keys = 0;

inline int scripted_key()
{
    if (wolm::key_queued() == 0) {
        if (out_of_keys++ == 0)
            ADD_FAILURE() << "the dialogue wants a key but the script has none left";
        return wolm::key_escape;
    }
    return wolm::__key_pop();
}

// An entry text field at (row, column) of width w with entry and exit
// routines.
inline std::string entry_field(int row, int column, int width, int entry = 0, int exit = 0)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, "%02d%02d%03d00 NDNJIAJ          0N%03d%03dA00              %03d", row, column % 100,
                  width, entry, exit, column);
    return std::string(buf) + std::string(static_cast<size_t>(width), '&');
}

inline std::string text(const wolm::str_obj& v) { return v.data ? std::string(v.data, v.len) : std::string(); }

inline wolm::print_target_ops screen_ops{};

class AppScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace wolm;
        test_support::arm_watchdog();  // a dialogue that keeps waiting must fail the test, not hang it
        mask_windows::reset_state();
        messages.clear();
        out_of_keys = 0;
        msg_set_sink([](int kind, const char* t) {
            messages.push_back({kind, t, current_level, msk_live_dialogs()});
        });
        msg_set_beep([] {});
        key_queue.main.count = key_queue.priority.count = 0;
        ASSERT_EQ(win_start("qz4"), 1);
        win_connect_screen();
        window_depth_limit = 50;
        win_pos_row = win_pos_col = 0;
        mask_hooks = {};
        qz4::app_install_services();
        mask_hooks.read_key = scripted_key;
        abort_key = key_escape;  // as the application's main routine sets it
        mask_windows::print_to_screen_only(screen_ops);
        for (int& e : editor_key_enabled)
            e = 1;
        event_clear_all();
        db_init_file_tables();
        qz4::dd_define_files();
        qz4::app_init_variables();
        qz4::app_set_empty_tables();
        qz4::current_mask = 1;
        qz4::current_field = 1;
        qz4::nav_request = 0;
        qz4::field_skip = 0;
        qz4::cur_field_count = 0;
        qz4::cur_field_total = 0;
        qz4::in_sub_mask = 0;
    }

    void TearDown() override
    {
        using namespace wolm;
        mask_hooks = {};
        print_set_target(nullptr);
        __win_close_all();
        levels[0].dialog = nullptr;
        menu_native_reset(0);
        menu_free_tree(0);
        menu_selection = menu_selection_t{};
        key_hooks.menu_active = nullptr;
        key_hooks.menu_key_test = nullptr;
        key_hooks.menu_select = nullptr;
        event_clear_all();
        plat::destroy_window(levels[0].window);
        plat::test::pump_until_idle();
        msg_set_sink(nullptr);
        msg_set_beep(nullptr);
        key_queue.main.count = key_queue.priority.count = 0;
        test_support::disarm_watchdog();
    }

    static void keys(std::initializer_list<int> codes)
    {
        for (int k : codes)
            wolm::key_push_code(k);
    }
};

} // namespace app_test
