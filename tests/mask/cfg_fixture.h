#pragma once
// The configuration dialog on real windows, offscreen, over an ini file in
// a fresh folder. The dialog runs from the main window as Alt+F12 starts
// it; each key a dialogue of the dialog reads is given by the next step of
// the test (a step may look at the dialog, click or type first). Keys the
// dialog queued itself are read first. Running out of steps answers ESC.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "mask/cfg_dialog.h"
#include "mask/edit_field.h"
#include "mask/mask_state.h"
#include "mask/tile_menu.h"
#include "plat/dialog_script.h"
#include "plat/test_seam.h"
#include "runtime/config_file.h"
#include "runtime/config_settings.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "runtime/print_target.h"
#include "tests/mask/mask_windows.h"
#include "tests/support/field_controls.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "win/keybar_state.h"
#include "win/look_colours.h"
#include "win/win_close.h"
#include "win/win_ctl_node.h"
#include "win/win_level.h"

namespace cfg_test {

using namespace wolm;

inline std::deque<std::function<int()>> steps;
inline std::vector<std::string> messages;
inline int look_values[13] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

inline int scripted_key()
{
    if (key_queued() > 0 || key_redraw_kept)
        return __key_pop();
    if (steps.empty())
        return key_escape;
    const std::function<int()> step = steps.front();
    steps.pop_front();
    return step();
}

inline int look_of(const char* name)
{
    static const char* const names[13] = {"GRADIENT",  "STYLES",     "CONTROLS",    "COLORS",         "ICONS",
                                          "FONTHEIGHT", "FIELDFONT", "TEXTFONT",    "SELECTFONT",     "FIELDSTYLE",
                                          "SELECTSTYLE", "STANDARD_COLOR", "WOLM_STANDARD"};
    for (int i = 0; i < 13; ++i)
        if (std::string(name) == names[i])
            return look_values[i];
    return -1;
}

inline std::string text(const str_obj& s) { return s.data ? std::string(s.data, static_cast<size_t>(s.len)) : ""; }

class CfgDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("WOLMINI", dir.path().c_str(), 1);
        mask_windows::reset_state();
        msg_set_sink([](int, const char* t) { messages.push_back(t); });
        msg_set_beep([] {});
        ASSERT_TRUE(mask_windows::start_windows());
        ini_locate();
        mask_hooks.read_key = scripted_key;
        mask_windows::print_to_screen_only(screen_ops);
        abort_key = key_escape;
        for (int& e : editor_key_enabled)
            e = 1;
        for (int& v : look_values)
            v = 1;
        cfg_look_number = look_of;
        steps.clear();
        messages.clear();
        plat::test::script_dialogs(true);
    }
    void TearDown() override
    {
        plat::test::script_dialogs(false);
        mask_hooks = {};
        __tile_destroy_all();
        print_set_target(nullptr);
        __win_close_all();
        plat::destroy_window(levels[0].window);
        plat::test::pump_until_idle();
        msg_set_sink(nullptr);
        msg_set_beep(nullptr);
        key_queue.main.count = key_queue.priority.count = 0;
        unsetenv("WOLMINI");
    }

    // The ini file as written.
    std::string ini_text() const
    {
        return test_support::read_file_bytes(dir.file("qz4.ini"));
    }

    // Adds a step that runs look and then gives key.
    static void then(int key, std::function<void()> look = nullptr)
    {
        steps.push_back([key, look] {
            if (look)
                look();
            return key;
        });
    }

    // The tile control of the dialog's pages (its page current), or null.
    static tile_menu* tabs() { return current_level >= 1 ? __tile_find(levels[current_level - 1].window) : nullptr; }

    // The control of a field of mask 1 ("S&peichern" 1, "&Abbrechen" 2).
    static control_node* main_button(int field)
    {
        for (int level = 1; level < win_level_slots; ++level)
            for (control_node* n = levels[level].control_list; n; n = n->next)
                if (n->field == field && levels[level].dialog && n->kind == 'B' &&
                    plat::window_title(levels[level].window) == "Programm-Konfiguration")
                    return n;
        return nullptr;
    }

    // Clicks "S&peichern" (1) or "&Abbrechen" (2); their routines push ESC.
    static void press_main_button(int field)
    {
        control_node* n = main_button(field);
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(test_support::click_control(*n));
        plat::test::pump_until_idle();
    }

    test_support::TempDir dir;
    print_target_ops screen_ops{};
};

} // namespace cfg_test
