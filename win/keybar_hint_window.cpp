/*
 * One small pop-up window at a time is created, painted and destroyed here. fk_hint_window_show
 * stores the text in hint_shown, measures it, places the window near the button and creates it;
 * hint_proc later paints from hint_shown. hint_window holds the current window or no_window.
 */
#include "win/keybar_hint_window.h"

#include <algorithm>

#include "plat/dc.h"
#include "plat/dc_sys_colour.h"
#include "plat/msg.h"
#include "win/font_classes.h"
#include "win/keybar_paint.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/vscreen_scroll.h"

namespace wolm {

namespace {

const char hint_class[] = "fk_hint";

plat::Window hint_window = plat::no_window;
std::string hint_shown;

plat::colour info_background() { return plat::system_colour(plat::sys_colour::info_background); }

// The pop-up paints its text centred in the hint font inside a one-pixel border.
intptr_t hint_proc(plat::Window w, unsigned message, uintptr_t wparam, intptr_t lparam)
{
    if (message != plat::msg::paint)
        return plat::default_proc(w, message, wparam, lparam);
    plat::Dc dc = plat::Dc::for_window(w);
    const plat::rect all{0, 0, dc.width(), dc.height()};
    dc.fill_rect(all, info_background());
    dc.set_pen(plat::make_rgb(0, 0, 0));
    // Without a brush the rectangle draws only the border and leaves the background just filled.
    dc.set_null_brush();
    dc.rectangle(all);
    plat::Font previous = dc.select_font(tooltip_font);
    dc.set_bk_mode(plat::bk_mode::transparent);
    dc.set_text_colour(plat::system_colour(plat::sys_colour::info_text));
    dc.text_out((dc.width() - dc.text_width(hint_shown)) / 2, 2, hint_shown);
    dc.select_font(previous);
    return 0;
}

bool class_ready()
{
    // The static makes the registration run once; its result, a failure included, holds for the
    // rest of the run.
    static bool registered = plat::register_class(hint_class, hint_proc, 0);
    return registered;
}

} // namespace

void fk_hint_window_show(int slot, const std::string& text)
{
    fk_hint_window_close();
    const plat::Window main = levels[0].window;
    if (!plat::window_exists(main) || !class_ready())
        return;
    hint_shown = text;  // the font reads the program's code page
    // No window exists yet to measure with, so a one-pixel image supplies a Dc with the hint font.
    plat::pixel_image scratch;
    scratch.resize(1, 1);
    plat::Dc measure = plat::Dc::for_image(scratch);
    measure.select_font(tooltip_font);
    const int width = measure.text_width(hint_shown) + 2;
    const int height = measure.metrics().height + 4;

    int x = __fk_button_left(slot) - scroll_offset_x + 4;
    int y = __win_main_client_top() - win_keybar_scroll_y();
    plat::client_to_screen(main, x, y);
    const plat::rect frame = plat::window_rect(main);
    // A pop-up that would pass the right edge is moved left. With a frame from 0 to 800, x 750 and
    // width 100, 852 exceeds 796 and x becomes 694. It does not go left of frame.left + 4.
    if (x + width + 2 > frame.right - 4)
        x = std::max(frame.right - width - 6, frame.left + 4);
    x = std::max(x, 0);

    plat::create_params p;
    p.class_name = hint_class;
    p.style = plat::ws_popup | plat::ws_border;
    p.x = x;
    p.y = y;
    p.width = width;
    p.height = height;
    p.parent = main;
    hint_window = plat::create_window(p);
    // Showing without activation leaves the keyboard focus where it was.
    if (hint_window != plat::no_window)
        plat::show_window(hint_window, plat::show_no_activate);
}

void fk_hint_window_close()
{
    // The window may already be gone, for instance destroyed along with its parent, so its
    // existence is checked; the handle is cleared in either case.
    if (hint_window != plat::no_window && plat::window_exists(hint_window))
        plat::destroy_window(hint_window);
    hint_window = plat::no_window;
}

plat::Window fk_hint_window()
{
    return hint_window;
}

} // namespace wolm
