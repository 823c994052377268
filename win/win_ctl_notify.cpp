// Presses on field controls become clicks of the control commands.
#include "win/win_ctl_notify.h"

#include "plat/msg.h"
#include "plat/pump.h"
#include "runtime/key_code.h"
#include "win/win_level.h"
#include "win/win_private_msg.h"

namespace wolm {

// Lets through only a left press whose identifier is at least key_control_base, and only while
// level 0 has a window; the click is posted, so the caller continues before it is handled.
void win_ctl_parent_notify(uintptr_t wparam, intptr_t lparam)
{
    const int button = plat::msg::low_word(wparam);
    const int id = plat::msg::high_word(wparam);
    const plat::Window main = levels[0].window;
    if (button != static_cast<int>(plat::msg::lbuttondown) || id < key_control_base || main == plat::no_window)
        return;
    plat::post_message(main, wmu::control, plat::msg::make_wparam(id, 0x999), lparam);
}

} // namespace wolm
