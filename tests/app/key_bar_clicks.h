#pragma once
// The function-key bar as a user sees and uses it in a whole-program run:
// what its 24 buttons show, and (on a real X display, display_pointer.h) a
// button clicked there by the pointer.
#include <string>

#include "plat/window.h"
#include "tests/app/display_pointer.h"
#include "tests/app/key_bar_shown.h"
#include "tests/app/mask_steps.h"
#include "tests/support/tools.h"
#include "win/keybar_paint.h"
#include "win/keybar_state.h"
#include "win/vscreen_scroll.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace key_bar {

// The pointer driven onto the middle of the button of `slot` (1 is F1) and
// clicked; traced as "click on key <slot>". display_pointer::click_taken
// tells when the program has taken it.
inline void click_on_display(int slot)
{
    wolm::fk_update_geometry();
    int x = wolm::__fk_button_left(slot) + wolm::fk_button_w / 2 - wolm::scroll_offset_x;
    // The buttons stand 4 pixels below the top of their strip.
    int y = 4 + wolm::fk_button_h / 2 + wolm::fk_menu_bar_offset - wolm::win_keybar_scroll_y();
    plat::client_to_screen(wolm::levels[0].window, x, y);
    mask_steps::trace << "click on key " << slot << std::endl;
    display_pointer::releases_before = plat::test::mouse_releases();
    test_support::run_tool({"/usr/bin/xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

} // namespace key_bar
