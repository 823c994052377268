#include "win/win_services_install.h"

#include "plat/timer.h"
#include "runtime/con_screen.h"
#include "runtime/key_wait.h"
#include "runtime/run_exec.h"
#include "win/busy_cursor.h"
#include "win/caret_keep.h"
#include "win/cursor_state.h"
#include "win/keybar_text_set.h"
#include "win/menu_select.h"
#include "win/win_level.h"
#include "win/win_main_proc.h"
#include "win/win_proc_state.h"

namespace wolm {
namespace {

void reset_cursor(int type) { __win_reset_cursor(type); }

// The screen cursor to row 1, column 1 of the current level, keeping its
// shape.
void cursor_home() { __con_locate(1, 1, con_cursor_type); }

// While a started program runs, the window procedures take no input (only
// painting goes on), and timer 8 wakes the waiting loop once a second.
void waiting_for_program(int on)
{
    external_program = on ? 1 : 0;
    const plat::Window main = levels[0].window;
    if (main == plat::no_window)
        return;
    if (on)
        plat::set_timer(main, timer_wake, 1000);
    else
        plat::kill_timer(main, timer_wake);
}

} // namespace

void win_install_window_services()
{
    win_services.caret_save = win_caret_keep;
    win_services.caret_restore = win_caret_give_back;
    win_services.keybar_text_set = fk_text_set;
    win_services.keybar_restore_texts = fk_restore_text_set;
    win_services.reset_cursor = reset_cursor;
    key_hooks.reset_cursor = reset_cursor;
    key_hooks.locate_home = cursor_home;
    run_hooks.cursor_home = cursor_home;
    run_hooks.waiting = waiting_for_program;
    menu_hooks.mouse_cursor_reset = [] { __win_reset_cursor(0); };
    win_cursor_state_install();
    win_busy_cursor_install();
}

} // namespace wolm
