// Rebuilding the current level with another mask.
#include "app/frame/mask_switch.h"

#include "app/dispatch/app_dispatch.h"
#include "app/frame/masks_build.h"
#include "app/frame/masks_current.h"
#include "runtime/con_screen.h"
#include "win/win_level.h"

namespace qz4 {

int app_switch_mask()
{
    if (current_mask == mask_in_build)
        return 1;
    // Inside a tile control the mask is built into the page's own level.
    mask_build_in_place = wolm::levels[wolm::current_level].anchor_mode;
    wolm::__con_cls_window();
    mask_switching = 1;
    app_build_mask(current_mask, wolm::levels[wolm::current_level].dialog);
    mask_switching = 0;
    return 1;
}

int app_switch_mask_hook(int) { return app_switch_mask(); }

} // namespace qz4
