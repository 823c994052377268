// The program's entry and end with a small application: start-up, keys
// read through the key wait, the before-end question, and the quit step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "plat/pump.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/config_settings.h"
#include "runtime/date_text.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/key_slots.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "runtime/sys_entry.h"
#include "runtime/sys_fatal.h"
#include "tests/support/temp_dir.h"
#include "win/win_classes.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_main_proc.h"
#include "win/win_open.h"
#include "win/win_shutdown.h"
#include "win/win_start.h"

namespace {

using namespace wolm;

// Two small applications run through sys_entry, which gets its window start, window end and main
// routine from a step table. The window start comes first, so the main routines find the main
// window in levels[0]; they note what they see in these globals, and the tests compare the notes
// once sys_entry has returned. The globals outlive a test, so a test that depends on an empty or
// false value sets it itself. The last two tests cover a failed window start and the runtime's
// date strings and error texts.
std::vector<std::pair<int, std::string>> messages;
std::string seen_module, seen_command_line;
std::vector<int> keys_read;
int before_end_first = 0, before_end_second = 0, key_after_refusal = 0;
plat::Window main_seen = plat::no_window;
bool app_ran = false;

// The text is copied into a string, so the entry stays valid whatever the sender does with its
// buffer.
void record(int kind, const char* text) { messages.emplace_back(kind, text); }

// The application's main routine of this test: one window, two typed keys,
// END refused by event 180, then END allowed and the quit step.
int test_app_main(const char* module, const char* command_line)
{
    app_ran = true;
    __sys_init_runtime();
    seen_module = module;
    seen_command_line = command_line;
    window_depth_limit = 50;
    abort_key = key_escape;
    // The handle is kept because the quit step empties the levels, and the test still has to ask
    // whether this window exists.
    main_seen = levels[0].window;
    plat::activate_window(main_seen);
    plat::test::pump_until_idle();
    __win_open(1, 2, 10, 40, 2, 2, "Testanwendung", 0);
    plat::set_focus(levels[current_level].window);
    plat::test::pump_until_idle();
    // Activation and focus changes can queue codes of their own. They are pumped through first and
    // then dropped, so the two reads below get just the typed letters.
    key_queue.main.count = key_queue.priority.count = 0;
    plat::test::type("ok", levels[current_level].window);
    keys_read.push_back(__key_get());
    keys_read.push_back(__key_get());

    event_handlers[event_before_end] = [](int) { event_result = 0.0; };
    event_arguments[event_before_end] = 1;
    before_end_first = __sys_before_end(31);
    // A refused end leaves a request code in the queue, and this read collects it.
    key_after_refusal = __key_get();
    // This handler leaves event_result alone, so the 1 expected from the second question also
    // shows that the earlier 0.0 does not linger.
    event_handlers[event_before_end] = [](int) {
        EXPECT_EQ(event_handlers[event_before_end], nullptr);  // cannot re-enter
    };
    before_end_second = __sys_before_end(31);
    grid_cols = 100;  // the application changed the grid at run time
    __sys_quit();
    return 0;
}

int start_windows(const char* program) { return win_start(program); }

TEST(WinEntry, SmallApplicationRunsFromStartToQuit)
{
    test_support::TempDir dir;
    // Set before sys_entry so that the configuration is looked up and written in the temporary
    // directory.
    setenv("WOLMINI", dir.path().c_str(), 1);
    ini_settings_reset();
    msg_set_sink(record);
    sys_start_table steps;
    steps.start_windows = start_windows;
    steps.quit_windows = win_quit_levels;
    steps.app_main = test_app_main;
    char arg0[] = "/opt/vestrana/vestrana";
    char arg1[] = "-wolmenv=/tmp/env.txt";
    char arg2[] = "x";
    char* argv[] = {arg0, arg1, arg2, nullptr};
    EXPECT_EQ(sys_entry(3, argv, steps), 0);
    msg_set_sink(nullptr);
    unsetenv("WOLMINI");

    ASSERT_TRUE(app_ran);
    EXPECT_EQ(seen_module, "/opt/vestrana/vestrana");
    // The first argument becomes the module; the others are joined with one blank between them.
    EXPECT_EQ(seen_command_line, "-wolmenv=/tmp/env.txt x");
    EXPECT_EQ(keys_read, (std::vector<int>{'o', 'k'}));
    EXPECT_EQ(before_end_first, -1);
    EXPECT_EQ(key_after_refusal, key_request_refused);
    EXPECT_EQ(before_end_second, 1);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), (std::pair<int, std::string>{msg_progress, "Dateien werden geschlossen"}));
    // The quit step closed the levels, shut the window layer down and wrote
    // the configuration.
    EXPECT_FALSE(plat::window_exists(main_seen));
    EXPECT_EQ(current_level, 0);
    EXPECT_TRUE(plat::quit_posted());
    ASSERT_TRUE(std::filesystem::exists(dir.file("qz4.ini")));
    std::ifstream ini(dir.file("qz4.ini"));
    const std::string text((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("mainsize_x=80"), std::string::npos);  // the start-up grid, not 100
    EXPECT_EQ(grid_cols, 80);
    // Creating a window needs a registered class, so a failed creation proves that the shutdown
    // removed it.
    plat::create_params p;
    p.class_name = level_class_name;
    EXPECT_EQ(plat::create_window(p), plat::no_window);  // the level class is gone
}

// The second application: it reads one key, then the user closes the main
// window; the application's end (installed as the end routine) lets the
// program end, and the process ends with exit code 0.
std::vector<int> exit_codes;
std::vector<int> end_modes;
int key_before_close = 0;
// Starts at a value the configuration below does not give, so a main routine that never ran cannot
// pass for style 0.
int slot_style_seen = -1;
std::string f1_icon_seen;

// Asks the before-end question first and quits only on the answer 1; otherwise it returns 1 and
// the windows stay.
int closing_app_end(int mode)
{
    end_modes.push_back(mode);
    if (__sys_before_end(0) != 1)
        return 1;
    __sys_quit();
    return 0;
}

int closing_app_main(const char*, const char*)
{
    __sys_init_runtime();
    slot_style_seen = fk_slots[1].button_style;
    f1_icon_seen = fk_slots[1].default_icon;
    // Must be installed before the close request below, which is what calls it. It is global, so
    // the test takes it out again afterwards.
    sys_set_app_end(closing_app_end);
    main_seen = levels[0].window;
    plat::activate_window(main_seen);
    plat::set_focus(main_seen);
    plat::test::pump_until_idle();
    key_queue.main.count = key_queue.priority.count = 0;
    plat::test::type("q", main_seen);
    key_before_close = __key_get();
    plat::test::close_request(main_seen);
    return 0;
}

TEST(WinEntry, ClosingTheMainWindowEndsWithExitCodeZero)
{
    test_support::TempDir dir;
    {
        std::ofstream ini(dir.file("qz4.ini"));
        ini << "[wolm]\r\ngrayicons=0\r\n";
    }
    setenv("WOLMINI", dir.path().c_str(), 1);
    ini_settings_reset();
    // The replacement only notes the exit code. With the real exit routine the close would end the
    // whole test program before any check ran.
    const process_exit_fn previous = win_set_process_exit([](int code) { exit_codes.push_back(code); });
    sys_start_table steps;
    steps.start_windows = start_windows;
    steps.quit_windows = win_quit_levels;
    steps.app_main = closing_app_main;
    char arg0[] = "vestrana";
    char* argv[] = {arg0, nullptr};
    EXPECT_EQ(sys_entry(1, argv, steps), 0);
    win_set_process_exit(previous);
    sys_set_app_end(nullptr);
    unsetenv("WOLMINI");

    EXPECT_EQ(slot_style_seen, 0);  // the key bar's style from the configuration
    EXPECT_EQ(f1_icon_seen, "@F1.ICO");
    EXPECT_EQ(key_before_close, 'q');
    // Exactly one call, with mode 5: closing the main window reaches the end routine once.
    EXPECT_EQ(end_modes, std::vector<int>{5});
    EXPECT_EQ(exit_codes, std::vector<int>{0});
    EXPECT_FALSE(plat::window_exists(main_seen));  // the quit step closed the window layer
}

TEST(WinEntry, NoApplicationWithoutWindows)
{
    // An earlier test may have left this true.
    app_ran = false;
    sys_start_table steps;
    steps.start_windows = [](const char*) { return 0; };
    steps.app_main = test_app_main;
    char arg0[] = "vestrana";
    char* argv[] = {arg0, nullptr};
    EXPECT_EQ(sys_entry(1, argv, steps), 0);
    EXPECT_FALSE(app_ran);
}

TEST(WinEntry, RuntimeStringsAndErrorTexts)
{
    str_pool_init();
    // A one-digit day and month show the zero padding: 1 March 2026 gives 01.03.26 and, month
    // first, 03-01-2026.
    local_now fixed{2026, 3, 1, 10, 0, 0};
    dat_set_now(&fixed);
    __dat_init_today();
    // The strings were filled by the call above, so the fixed time can be withdrawn before they
    // are compared.
    dat_set_now(nullptr);
    EXPECT_STREQ(date_dmy2.data, "01.03.26");
    EXPECT_STREQ(date_mdy4.data, "03-01-2026");
    EXPECT_STREQ(date_dmy4.data, "01.03.2026");
    EXPECT_STREQ(date_digits6.data, "010326");
    EXPECT_STREQ(date_digits8.data, "01032026");

    messages.clear();
    msg_set_sink(record);
    EXPECT_EQ(__sys_matherr(3, "exp"), 0.0);
    __sys_on_sigfpe(8);
    msg_set_sink(nullptr);
    ASSERT_EQ(messages.size(), 2u);
    // The literal is split after \x81 because a hex escape takes every hex digit that follows, and
    // the c of "cken" is one.
    EXPECT_EQ(messages[0].second, "Matherr bei exp: Overflow. Bitte RETURN dr\x81" "cken.");
    EXPECT_EQ(messages[0].first, msg_error);
    EXPECT_EQ(messages[1].second, "Floating-point error. Wird ignoriert. Bitte RETURN dr\x81" "cken.");
}

} // namespace
