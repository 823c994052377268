#include "app/receipts/receipt_positions_register.h"

#include "app/receipts/position_prices.h"
#include "app/receipts/position_query.h"
#include "app/receipts/receipt_display.h"

namespace qz4 {

int receipt_positions_register()
{
    position_prices_register();
    position_query_register();
    receipt_display_register();
    return 1;
}

} // namespace qz4
