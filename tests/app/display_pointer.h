#pragma once
// The pointer on a real X display (window_manager_run.h): the waiting
// window taken by the window manager, and xdotool driving the pointer onto
// a field of the current level and clicking there, or pressing a key, as a
// user's hand does.
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <string>

#include "mask/field_desc.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "app/frame/masks_current.h"
#include "tests/app/mask_steps.h"
#include "tests/app/program_script.h"
#include "tests/support/field_controls.h"
#include "tests/support/tools.h"
#include "win/draw_convert.h"
#include "win/win_level.h"

namespace display_pointer {

// The window manager frames no window the program has closed: a message
// the program closed before the window manager came to it (a busy machine)
// still stands on the screen in its frame until the manager lets it go, and
// a click there never reaches the program. Every window the manager lists
// (_NET_CLIENT_LIST) is one the program shows.
inline bool no_closed_window_framed()
{
    const std::string list = test_support::run_tool({"/usr/bin/xprop", "-root", "_NET_CLIENT_LIST"});
    const std::size_t at = list.find('#');
    if (at == std::string::npos)
        return false;
    for (std::size_t p = list.find("0x", at); p != std::string::npos; p = list.find("0x", p + 2))
        if (!plat::test::shown_native_top(std::strtoul(list.c_str() + p, nullptr, 16)))
            return false;
    return true;
}

// The window manager has taken the waiting window: in front and active, so
// a click lands where the program shows the window, and no closed window's
// frame stands over it. The program counts the same window active: it hears
// of the focus from the X server after the window manager names its active
// window (on a busy machine, seconds later), and until then no window of
// the program has the keys.
inline bool waiting_window_managed()
{
    const unsigned long id = plat::test::native_top_id(wolm::levels[wolm::current_level].window);
    const std::string top = std::to_string(id);
    const std::string active = test_support::run_tool({"/usr/bin/xdotool", "getactivewindow"});
    return id != 0 && active == top + "\n" && plat::test::native_top_id(plat::active_window()) == id &&
           no_closed_window_framed();
}

// Releases of the mouse button the program had seen before the last click.
inline int releases_before = 0;

// The pointer driven onto the field (the middle of its control, or the
// middle of its first character) and clicked; traced as "click on field".
inline void click_on_display(int field)
{
    plat::Window w = wolm::levels[wolm::current_level].window;
    int x = 0, y = 0;
    const wolm::control_node* n = program_script::control_of(field);
    if (n == nullptr || !test_support::click_place(*n, w, x, y)) {
        const wolm::field_desc& d = qz4::cur_mask_tables.desc[field];
        x = wolm::__win_col_to_x(wolm::fld_desc_num(d, wolm::fd_column, 3) + 0.5, wolm::current_level);
        y = wolm::__win_row_to_y(wolm::fld_desc_num(d, wolm::fd_row, 2) + 0.5, wolm::current_level);
    }
    plat::client_to_screen(w, x, y);
    mask_steps::trace << "click on field " << field << std::endl;
    releases_before = plat::test::mouse_releases();
    test_support::run_tool({"/usr/bin/xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

// The program has taken the last click.
inline bool click_taken() { return plat::test::mouse_releases() > releases_before; }

// Keys sent by the last type_on_display or key_on_display.
inline std::size_t keys_sent = 0;

// Key releases the program had seen before the last key pressed.
inline int key_releases_before = 0;

// A key pressed and released on the display (xdotool's name of it, "x"),
// landing wherever the window system and the program have put the
// keyboard focus; traced as "key <name>".
inline void key_on_display(const std::string& name)
{
    mask_steps::trace << "key " << name << std::endl;
    key_releases_before = plat::test::key_releases();
    keys_sent = 1;
    test_support::run_tool({"/usr/bin/xdotool", "key", name});
}

// The program has taken the last key.
inline bool key_taken() { return plat::test::key_releases() > key_releases_before; }

// Keys typed on the display (xdotool's names or characters), landing where
// the window system and the program have put the keyboard focus.
inline void type_on_display(const std::string& text)
{
    key_releases_before = plat::test::key_releases();
    keys_sent = text.size();
    test_support::run_tool({"/usr/bin/xdotool", "type", "--delay", "20", text});
}

// The mask waits for the user in its window, framed by the window manager
// and the active one.
inline bool framed_and_waiting(int index)
{
    return mask_steps::mask_waits(index) && plat::frame_margins(wolm::levels[wolm::current_level].window).top > 0 &&
           waiting_window_managed();
}

// Steps of the hand on the display: when the mask waits framed and active;
// after the last click was taken; after every key last sent was taken.
inline program_script::user_step on(int index, std::function<void()> act)
{
    return {[index] { return framed_and_waiting(index); }, std::move(act)};
}
inline program_script::user_step after_click(int index, std::function<void()> act)
{
    return {[index] { return click_taken() && framed_and_waiting(index); }, std::move(act)};
}
inline program_script::user_step after_keys(int index, std::function<void()> act)
{
    return {[index] {
                return plat::test::key_releases() >= key_releases_before + static_cast<int>(keys_sent) &&
                       framed_and_waiting(index);
            },
            std::move(act)};
}

} // namespace display_pointer
