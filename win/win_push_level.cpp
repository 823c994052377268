// Pushing a level for a window made elsewhere.
#include "win/win_push_level.h"

#include "win/win_activate.h"
#include "win/win_level.h"

namespace wolm {

int __win_push_level(int kind, plat::Window w)
{
    __win_select_level();
    if (current_level >= win_level_slots - 1)
        return 0;
    const int opener = current_level;
    const int level = ++current_level;
    win_level.window[level] = w;
    win_level.kind[level] = kind;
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

} // namespace wolm
