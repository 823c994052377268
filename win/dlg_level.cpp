// Pushing and popping the pseudo-level of a common dialog.
#include "win/dlg_level.h"

#include "win/win_activate.h"
#include "win/win_close.h"
#include "win/win_level.h"
#include "win/win_push_level.h"

namespace wolm {

int (*dlg_key_bar_refresh)(int layout) = nullptr;

void dlg_key_bar(int layout)
{
    if (dlg_key_bar_refresh)
        dlg_key_bar_refresh(layout);
}

int dlg_level_open() { return win_push_level(level_kind::common_dialog, plat::no_window); }

void dlg_level_close(bool activate_previous)
{
    // The level must go first: closing it makes the level below current, and current_level then
    // names that level for the activation.
    __win_destroy_top_level();
    if (activate_previous)
        __win_activate_level(current_level);
}

} // namespace wolm
