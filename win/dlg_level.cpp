// Pushing and popping the pseudo-level of a common dialog.
#include "win/dlg_level.h"

#include "win/win_activate.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace wolm {

int (*dlg_key_bar_refresh)(int layout) = nullptr;

void dlg_key_bar(int layout)
{
    if (dlg_key_bar_refresh)
        dlg_key_bar_refresh(layout);
}

int dlg_level_open()
{
    __win_select_level();
    if (current_level >= win_level_slots - 1)
        return 0;
    const int opener = current_level;
    const int level = ++current_level;
    win_level_clear(level);
    levels[level].kind = level_kind::common_dialog;
    levels[level].opener = opener;
    levels[level].ready = 0;
    levels[level].runtime_fields = 0;
    __win_level_geometry_alloc();
    return level;
}

void dlg_level_close(bool activate_previous)
{
    __win_destroy_top_level();
    if (activate_previous)
        __win_activate_level(current_level);
}

} // namespace wolm
