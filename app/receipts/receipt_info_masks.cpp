// Registering the receipt's additional information and tariff contributions.
#include "app/receipts/receipt_info_masks.h"

#include "app/receipts/m16_additional_info.h"
#include "app/receipts/m28_tariff_contributions.h"

namespace qz4 {

int receipt_info_masks_register()
{
    m16_register();
    m28_register();
    return 1;
}

} // namespace qz4
