#include "win/win_focus_caret.h"

#include "win/win_proc_state.h"

namespace wolm {

void win_focus_gained(plat::Window w)
{
    if (win_services.caret_create)
        win_services.caret_create(w);
}

void win_focus_lost()
{
    if (win_services.caret_destroy)
        win_services.caret_destroy();
}

} // namespace wolm
