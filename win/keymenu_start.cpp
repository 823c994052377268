// Joining the key bar, the menus and the mail hand-over to the window layer.
#include "win/keymenu_start.h"

#include "plat/pump.h"
#include "runtime/mail_send.h"
#include "win/keybar_mouse.h"
#include "win/keybar_paint.h"
#include "win/keybar_state.h"
#include "win/menu_run.h"
#include "win/win_level.h"
#include "win/win_main_create.h"
#include "win/win_post.h"

namespace wolm {

namespace {

void mail_pump() { plat::pump(false); }
void mail_activate_top() { __win_post_activate_top(current_level); }

} // namespace

void win_install_keybar_menus()
{
    fk_bar_init();
    keybar_fixed_width = __fk_bar_width();
    fk_install_services();
    menu_install_key_hooks();
    mail_hooks.pump = mail_pump;
    mail_hooks.activate_top = mail_activate_top;
}

} // namespace wolm
