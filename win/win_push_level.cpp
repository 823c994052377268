// Pushing a level for a window made elsewhere.
#include "win/win_push_level.h"

#include "win/win_activate.h"
#include "win/win_level.h"

namespace wolm {

int win_push_level(level_kind kind, plat::Window w)
{
    __win_select_level();
    // Index win_level_slots - 1 is the last one handed out; a refusal still leaves the selection
    // moved to the top.
    if (current_level >= win_level_slots - 1)
        return 0;
    // Read after the selection call, so the opener is the top level.
    const int opener = current_level;
    const int level = ++current_level;
    win_level_clear(level);
    levels[level].window = w;
    levels[level].kind = kind;
    levels[level].opener = opener;
    levels[level].ready = 0;
    levels[level].runtime_fields = 0;
    __win_level_geometry_alloc();
    return level;
}

} // namespace wolm
