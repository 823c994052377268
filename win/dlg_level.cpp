// Pushing and popping the pseudo-level of a common dialog.
#include "win/dlg_level.h"

#include "win/win_activate.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace wolm {

int (*dlg_key_bar_refresh)(int layout) = nullptr;

void __dlg_key_bar(int layout)
{
    if (dlg_key_bar_refresh)
        dlg_key_bar_refresh(layout);
}

int __dlg_level_open()
{
    __win_select_level();
    if (current_level >= win_level_slots - 1)
        return 0;
    const int opener = current_level;
    const int level = ++current_level;
    win_level.window[level] = plat::no_window;
    win_level.kind[level] = 2;
    win_level.dialog[level] = nullptr;
    win_level.opener[level] = opener;
    win_level.input_mode[level] = 0;
    win_level.input_owner[level] = 0;
    win_level.list_role[level] = 0;
    win_level.anchor_mode[level] = 0;
    win_level.ready[level] = 0;
    win_level.runtime_fields[level] = 0;
    for (auto& b : win_level.scroll_buttons[level])
        b = plat::no_window;
    __win_level_geometry_alloc();
    return level;
}

void __dlg_level_close(bool activate_previous)
{
    __win_destroy_top_level();
    if (activate_previous)
        __win_activate_level(current_level);
}

} // namespace wolm
