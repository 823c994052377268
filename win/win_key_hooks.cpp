// The keyboard hooks of the field controls as one program-wide key filter.
#include "win/win_key_hooks.h"

#include <algorithm>
#include <vector>

#include "plat/codepage.h"
#include "plat/key_state.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "runtime/str_case.h"
#include "win/win_keys.h"
#include "win/win_private_msg.h"

namespace wolm {
namespace {

namespace vk = plat::vk;

// Decides for each key press whether the focused control keeps it or it goes to the main window or
// the accelerators. The filter asks the installed hooks from newest to oldest through
// key_hook_proc, which picks the procedure of the type; that one holds back the control's own keys
// and leaves the rest to forward. They share one slot with the target window, the enabled flag and
// the installed controls. __key_hook_init clears this slot, so the main window, the enabled value
// and the hooks have to be set after it.
struct hook_slot {
    bool used = false;
    plat::Window main = plat::no_window;
    int enabled = 0;
    const key_hook_control* control[7] = {};  // by type; null: not installed
    int order[7] = {};                        // installation order, newest highest
    int installs = 0;
};

hook_slot slot;

bool held(unsigned mods, unsigned bit) { return (mods & bit) != 0; }

void post(unsigned message, int wparam)
{
    plat::post_message(slot.main, message, static_cast<uintptr_t>(wparam), 1);
}

// Without this test forward would swallow these keys as Ctrl+letter: 'C' is 67, so Ctrl+C would be
// posted as character 3 and the control could not copy.
bool clipboard_key(int key, unsigned mods)
{
    return held(mods, plat::mod_control) && (key == 'C' || key == 'V' || key == 'X');
}

// Keeps Shift with the navigation keys in the control, so that Shift+arrow can still extend a
// selection there.
bool shift_navigation(int key, unsigned mods) { return held(mods, plat::mod_shift) && key >= 33 && key <= 47; }

// Step F, common to all hooks: Alt+character to the accelerators; Tab, the
// navigation block and F1-F12 as key-down; Return, Escape and Ctrl+letter as
// characters. true when the key is swallowed.
bool forward(int key, unsigned mods, bool space_too, bool return_too)
{
    if (held(mods, plat::mod_alt)) {
        if (key <= 32)
            return false;
        unsigned char c = 0;
        // The keys of these letters have layout-dependent codes instead of characters, so they are
        // mapped to code page 850 by their places on a German keyboard. Letter and digit keys
        // already carry their character as the key code.
        switch (key) {
        case vk::oem_7: c = 0x84; break;  // ä
        case vk::oem_3: c = 0x94; break;  // ö
        case vk::oem_1: c = 0x81; break;  // ü
        case vk::oem_4: c = 0xE1; break;  // ß
        default: c = static_cast<unsigned char>(key); break;
        }
        c = static_cast<unsigned char>(str_upper_char(static_cast<char>(c)));
        // Ctrl+Alt is what AltGr reports, and AltGr types characters such as @ on a German
        // keyboard, so that combination is passed on and not offered as an accelerator.
        return !held(mods, plat::mod_control) && __win_offer_key(c) == 1;
    }
    // The modifiers are not posted along. __win_translate_keydown reads them again, and so still
    // tells Tab from Shift+Tab and Ctrl+Tab.
    if (key == vk::tab || (key >= 33 && key <= 46) || (key >= vk::f1 && key <= vk::f12) ||
        (space_too && key == vk::space)) {
        post(plat::msg::keydown, key);
        return true;
    }
    if ((key == vk::ret && return_too) || key == vk::escape) {
        post(plat::msg::char_, key);
        return true;
    }
    // Ctrl+A (65) is posted as character 1 and Ctrl+Z (90) as 26.
    if (held(mods, plat::mod_control) && key > 64 && key <= 90) {
        post(plat::msg::char_, key - 64);
        return true;
    }
    return false;
}

// Keys an edit field forwards by its flags, posted as key-down.
bool flagged_edit_key(int key, const key_hook_control& c)
{
    const bool flagged = (key == vk::del && c.del) || (key == vk::insert && c.insert) ||
                         (key == vk::next && c.page_down) || (key == vk::prior && c.page_up) ||
                         (key == vk::end && c.end) || (key == vk::left && c.left) || (key == vk::right && c.right) ||
                         (key == vk::up && c.up) || (key == vk::down && c.down);
    if (flagged)
        post(plat::msg::keydown, key);
    return flagged;
}

// Typing into an edit field: the focus command tells the field editor.
void note_typing(int key, unsigned mods, bool up_down_too)
{
    // In a single-line field plain Up and Down go to the main window and so do not count as
    // typing. A multi-line field passes up_down_too, because there they can move the caret between
    // lines.
    const bool skipped = key == vk::tab || key == vk::ret || key == vk::shift || key == vk::alt ||
                         key == vk::escape || (!up_down_too && (key == vk::up || key == vk::down));
    if (!skipped && (!held(mods, plat::mod_shift) || key == vk::insert || key == vk::del))
        plat::post_message(slot.main, wmu::focus_command, 0, 0);
}

bool proc1(int key, unsigned mods, const key_hook_control& c)
{
    // The list needs plain Up and Down to move its selection. With Shift they are forwarded, as
    // Left and Right are with or without it.
    if ((key == vk::up || key == vk::down) && !held(mods, plat::mod_shift)) return false;
    if (key == vk::next && !c.page_down) return false;
    if (key == vk::prior && !c.page_up) return false;
    if (key == vk::end || key == vk::home) return false;
    return forward(key, mods, true, true);
}

bool proc2(int key, unsigned mods, const key_hook_control& c)
{
    if (clipboard_key(key, mods) || shift_navigation(key, mods)) return false;
    if (key == vk::left || key == vk::right || key == vk::up || key == vk::down) return false;
    if (key == vk::insert || key == vk::del) return false;
    if (key == vk::next && !c.page_down) return false;
    if (key == vk::prior && !c.page_up) return false;
    if (key == vk::end || key == vk::home) return false;
    return forward(key, mods, false, true);
}

bool proc3(int key, unsigned mods, const key_hook_control& c)
{
    // The flags are tested before the Shift and clipboard rules, so a flagged key is forwarded
    // even with Shift held: with c.left set, Shift+Left leaves the field and selects nothing.
    if (flagged_edit_key(key, c)) return true;
    note_typing(key, mods, false);
    if (clipboard_key(key, mods) || shift_navigation(key, mods)) return false;
    if (key == vk::end || key == vk::home || key == vk::left || key == vk::right) return false;
    if (key == vk::insert || key == vk::del) return false;
    return forward(key, mods, false, true);
}

bool proc4(int key, unsigned mods, const key_hook_control& c)
{
    // Unlike in proc3 this runs before the flag test, so a flagged PgDn posts the focus command
    // first and its key-down second.
    note_typing(key, mods, true);
    if (flagged_edit_key(key, c)) return true;
    if (clipboard_key(key, mods) || shift_navigation(key, mods)) return false;
    if (key == vk::end || key == vk::home || key == vk::left || key == vk::right) return false;
    if (key == vk::insert || key == vk::del || key == vk::up || key == vk::down) return false;
    if (key == vk::next && !c.page_down) return false;
    if (key == vk::prior && !c.page_up) return false;
    // Return is not forwarded here, so that it can start a new line in the field.
    return forward(key, mods, false, false);
}

bool proc6(int key, unsigned mods, const key_hook_control& c)
{
    if (clipboard_key(key, mods) || shift_navigation(key, mods)) return false;
    if (key == vk::next && !c.page_down) return false;
    if (key == vk::prior && !c.page_up) return false;
    if (key == vk::end || key == vk::home || key == vk::up || key == vk::down) return false;
    return forward(key, mods, false, true);
}

bool filter(int key, bool down, bool, unsigned mods, plat::Window)
{
    if (!down)
        return false;  // key releases always reach the control
    // Newest hook first, as a chain of hooks is called; a hook that passes
    // the key on hands it to the next older one.
    std::vector<int> types;
    for (int t : key_hook_types)
        if (slot.control[t])
            types.push_back(t);
    // Each installation takes a new number, so no two installed hooks compare equal. If type 1 was
    // installed first and type 3 second, their orders are 1 and 2, and type 3 is asked first.
    std::sort(types.begin(), types.end(), [](int a, int b) { return slot.order[a] > slot.order[b]; });
    for (int t : types)
        if (key_hook_proc(t, key, mods))
            return true;
    return false;
}

} // namespace

int __key_hook_init()
{
    slot = hook_slot{};
    slot.used = true;
    plat::set_key_filter(filter);
    return 1;
}

void __key_hook_exit()
{
    plat::set_key_filter(nullptr);
    slot = hook_slot{};
}

void __key_hook_set_main(plat::Window main_window) { slot.main = main_window; }

void __key_hook_enable(int value) { slot.enabled = value; }

void key_hook_set(int type, const key_hook_control* control)
{
    // Keeps the type within the seven array entries and refuses 5, which has no procedure.
    if (type < 1 || type > 6 || type == 5)
        return;
    // The address is stored, not a copy: the control must outlive its hook, and a changed flag
    // takes effect with the next key.
    slot.control[type] = control;
    slot.order[type] = control ? ++slot.installs : 0;
}

int __key_hook_slot() { return 0; }

bool key_hook_proc(int type, int key, unsigned mods)
{
    // After __key_hook_init the enabled flag is 0, so each key reaches the control until
    // __key_hook_enable sets another value.
    if (!slot.used || slot.enabled == 0 || type < 1 || type > 6 || !slot.control[type])
        return false;
    if (held(mods, plat::mod_alt) && key == vk::tab)
        return false;
    const key_hook_control& c = *slot.control[type];
    switch (type) {
    case 1: return proc1(key, mods, c);
    case 2: return proc2(key, mods, c);
    case 3: return proc3(key, mods, c);
    case 4: return proc4(key, mods, c);
    case 6: return proc6(key, mods, c);
    default: return false;
    }
}

} // namespace wolm
