// Keyboard hooks of the field controls: which keys a control keeps and
// which go to the main window and become key codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "plat/key_state.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "runtime/config_settings.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/str_obj.h"
#include "win/win_close.h"
#include "win/win_control.h"
#include "win/win_key_hooks.h"
#include "win/win_level.h"
#include "win/win_proc_state.h"
#include "win/win_start.h"
#include "tests/support/key_drain.h"

namespace {

using namespace wolm;
using test_support::take_queued_codes_but_switches;

std::vector<int> control_keys;   // key-downs the control saw
std::vector<int> control_chars;  // characters the control saw
int accelerator_asked = 0;
int focus_asked = 0;

// Records each key-down and character that gets through to the control, then lets default handling
// run. A key that a hook forwards leaves no entry here. Alt combinations arrive as syskeydown, so
// both messages are recorded.
intptr_t control_proc(plat::Window w, unsigned m, uintptr_t wp, intptr_t lp)
{
    if (m == plat::msg::keydown || m == plat::msg::syskeydown)
        control_keys.push_back(static_cast<int>(wp));
    if (m == plat::msg::char_)
        control_chars.push_back(static_cast<int>(wp));
    return plat::default_proc(w, m, wp, lp);
}

// Puts a recording child window with the keyboard focus on a started main window. The window has
// no key handling of its own, so what it sees depends on the hook type a test installs.
class KeyHooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        str_pool_init();
        ini_settings_reset();
        win_services = win_service_table{};
        win_services.alt_accelerator = [](int c) {
            ++accelerator_asked;
            return c == 0x8E;  // a button carries the accelerator Ä
        };
        win_control_services = win_control_service_table{};
        // Answering false leaves the out parameters untouched; only the call is counted.
        win_control_services.focused = [](plat::Window*, int*, intptr_t*) {
            ++focus_asked;
            return false;
        };
        ASSERT_EQ(win_start("qz4"), 1);
        main = levels[0].window;
        // The window class outlives a single test while SetUp runs before each one, so the flag
        // keeps the name from being registered twice.
        static bool registered = false;
        if (!registered)
            registered = plat::register_class("test_control", control_proc, 0);
        plat::create_params p;
        p.class_name = "test_control";
        p.style = plat::ws_child | plat::ws_visible;
        p.parent = main;
        p.x = 10;
        p.y = 60;
        p.width = 100;
        p.height = 20;
        control = plat::create_window(p);
        plat::activate_window(main);
        plat::set_focus(control);
        plat::test::pump_until_idle();
        __key_hook_enable(1);
        // Cleared last, because start-up, activation and the pump above may already have left
        // entries.
        control_keys.clear();
        control_chars.clear();
        accelerator_asked = focus_asked = 0;
        key_queue.priority.count = key_queue.main.count = 0;
    }
    void TearDown() override
    {
        // The hooks keep the address of flags, a member of this fixture, so they must be gone
        // before it is.
        for (int t : key_hook_types)
            key_hook_set(t, nullptr);
        plat::destroy_window(main);
        plat::test::pump_until_idle();
        key_queue.priority.count = key_queue.main.count = 0;
    }
    // Presses the key on the control and pumps; true when the control kept it.
    bool kept(int vk, unsigned mods = 0)
    {
        // Only the key record is reset. Forwarded codes stay queued until a test drains them, so
        // one drain can cover several presses.
        control_keys.clear();
        plat::test::key(vk, mods, "", control);
        plat::test::pump_until_idle();
        return std::find(control_keys.begin(), control_keys.end(), vk) != control_keys.end();
    }
    plat::Window main = plat::no_window;
    plat::Window control = plat::no_window;
    key_hook_control flags;
};

TEST_F(KeyHooks, EditFieldForwardsFunctionKeysAndKeepsEditingKeys)
{
    key_hook_set(3, &flags);
    // F5: F1 gives 1059, so four keys further on gives 1063.
    EXPECT_FALSE(kept(plat::vk::f1 + 4));
    EXPECT_EQ(take_queued_codes_but_switches(), std::vector<int>{1063});
    EXPECT_TRUE(kept(plat::vk::home));
    EXPECT_TRUE(kept('C', plat::mod_control));  // copy stays with the control
    EXPECT_TRUE(take_queued_codes_but_switches().empty());
    // K is the 11th letter, hence control code 11.
    EXPECT_FALSE(kept('K', plat::mod_control));
    EXPECT_EQ(take_queued_codes_but_switches(), std::vector<int>{11});
    EXPECT_FALSE(kept(plat::vk::ret));
    EXPECT_EQ(take_queued_codes_but_switches(), std::vector<int>{13});
    // A flagged key is forwarded too.
    EXPECT_TRUE(kept(plat::vk::end));
    // Set after the hook was installed: the hook reads the flags at each key, not once at
    // installation.
    flags.end = true;
    EXPECT_FALSE(kept(plat::vk::end));
    EXPECT_EQ(take_queued_codes_but_switches(), std::vector<int>{1079});
    // Typing into the field tells the field editor (through the focus command).
    focus_asked = 0;
    // The result is ignored, as only the request count matters here.
    kept('A');
    EXPECT_EQ(focus_asked, 1);
}

TEST_F(KeyHooks, ListKeepsPlainCursorKeysAndForwardsShifted)
{
    key_hook_set(1, &flags);
    EXPECT_TRUE(kept(plat::vk::down));
    EXPECT_TRUE(take_queued_codes_but_switches().empty());
    EXPECT_FALSE(kept(plat::vk::down, plat::mod_shift));
    EXPECT_EQ(take_queued_codes_but_switches(), std::vector<int>{1251});
    // The codes of Space and the last Page Down are not drained; TearDown empties the queue.
    EXPECT_FALSE(kept(plat::vk::space));
    EXPECT_TRUE(kept(plat::vk::next));
    flags.page_down = true;
    EXPECT_FALSE(kept(plat::vk::next));
}

TEST_F(KeyHooks, MultiLineEditKeepsReturn)
{
    key_hook_set(4, &flags);
    EXPECT_TRUE(kept(plat::vk::ret));
    EXPECT_TRUE(kept(plat::vk::up));
    EXPECT_FALSE(kept(plat::vk::tab));
    // The single code 9 also proves that Return and Up queued nothing. Type 3, in contrast,
    // forwards Return as 13.
    std::vector<int> codes = take_queued_codes_but_switches();
    EXPECT_EQ(codes, std::vector<int>{9});
}

TEST_F(KeyHooks, InactiveProgramForwardsNothing)
{
    key_hook_set(3, &flags);
    // The hook stays installed but passes everything on, even F5, which type 3 forwards while
    // enabled. The next SetUp enables it again.
    __key_hook_enable(0);
    EXPECT_TRUE(kept(plat::vk::f1 + 4));
    EXPECT_TRUE(take_queued_codes_but_switches().empty());
}

TEST_F(KeyHooks, AltUmlautGoesToTheAcceleratorSearch)
{
    key_hook_set(1, &flags);
    EXPECT_FALSE(kept(plat::vk::oem_7, plat::mod_alt));  // Alt+ä: a button takes Ä
    EXPECT_EQ(accelerator_asked, 1);
    // The service refuses everything but 0x8E, so the key goes on to the control.
    EXPECT_TRUE(kept('Q', plat::mod_alt));  // nobody takes Q
    // Windows reports AltGr as Ctrl+Alt, so this pair must not be taken for plain Alt, or
    // characters typed with AltGr would trigger buttons.
    EXPECT_TRUE(kept(plat::vk::oem_7, plat::mod_alt | plat::mod_control));
}

TEST_F(KeyHooks, NewestHookDecidesFirst)
{
    key_hook_control list_flags;
    key_hook_set(1, &list_flags);  // keeps Down
    // Installed second and so asked first: Down leaves as 1080 before the list hook can keep it.
    key_hook_set(3, &flags);       // forwards Down
    EXPECT_FALSE(kept(plat::vk::down));
    EXPECT_EQ(take_queued_codes_but_switches(), std::vector<int>{1080});
    // Removal goes by type, so the list hook stays in place and decides again.
    key_hook_set(3, nullptr);
    EXPECT_TRUE(kept(plat::vk::down));
}

} // namespace
