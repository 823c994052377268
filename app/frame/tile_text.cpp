// Captions of masks for tiles.
#include "app/frame/tile_text.h"

#include "app/frame/masks_table.h"
#include "mask/tile_menu.h"

namespace qz4 {

wolm::str_obj* app_tile_text(int item)
{
    const mask_row* row = app_mask_row(item);
    if (!row)
        return wolm::__str_temp("");
    // Set in a shared variable beside the returned caption, so the next call with a valid item
    // overwrites it.
    wolm::tile_item_class = row->screen ? 5 : 2;
    return wolm::__str_temp(app_mask_title(item));
}

} // namespace qz4
