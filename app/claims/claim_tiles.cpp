// Enabling the claim tiles.
#include "app/claims/claim_tiles.h"

#include "mask/tile_menu.h"

namespace qz4 {

void claim_tiles_enable(bool on)
{
    for (int item : {aid_claim_tile, pkv_claim_tile})
        wolm::__tile_set_item(on ? 1 : 0, item, 0);
}

} // namespace qz4
