#pragma once
// The pointer on a real X display (window_manager_run.h): the waiting
// window taken by the window manager, and xdotool driving the pointer onto
// a field of the current level and clicking there, as a user's hand does.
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

// The window manager has taken the waiting window: in front and active, so
// a click lands where the program shows the window.
inline bool waiting_window_managed()
{
    const std::string top =
        std::to_string(plat::test::native_top_id(wolm::levels[wolm::current_level].window));
    const std::string active = test_support::run_tool({"/usr/bin/xdotool", "getactivewindow"});
    return top != "0" && active == top + "\n";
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

} // namespace display_pointer
