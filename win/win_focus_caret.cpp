#include "win/win_focus_caret.h"

#include "plat/caret.h"
#include "win/caret_place.h"
#include "win/win_level.h"
#include "win/win_proc_state.h"

namespace wolm {

void win_focus_gained(plat::Window w)
{
    if (win_services.caret_create)
        win_services.caret_create(w);
    // The new caret stands where the current level keeps it, shown when the
    // level shows it: a field placed it while another window had the focus.
    if (w != plat::no_window && levels[current_level].window == w)
        __win_level_caret();
}

void win_focus_lost()
{
    if (win_services.caret_destroy)
        win_services.caret_destroy();
}

void win_focus_kept(plat::Window w)
{
    if (w == plat::no_window || plat::focus_window() != w || plat::caret_current().owner != plat::no_window)
        return;
    win_focus_gained(w);
}

} // namespace wolm
