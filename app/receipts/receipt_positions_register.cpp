/*
 * Hands on to the register function of each module included above and registers nothing directly,
 * so a module whose call is left out of the list is not registered by it. The result is 1 whatever
 * those calls do.
 */
#include "app/receipts/receipt_positions_register.h"

#include "app/receipts/m17_refund_mask.h"
#include "app/receipts/m18_reductions.h"
#include "app/receipts/position_grid.h"
#include "app/receipts/position_prices.h"
#include "app/receipts/position_query.h"
#include "app/receipts/position_refund_masks.h"
#include "app/receipts/receipt_display.h"
#include "app/receipts/refund_distribution.h"
#include "app/receipts/refund_question.h"

namespace qz4 {

int receipt_positions_register()
{
    position_grid_register();
    position_prices_register();
    position_query_register();
    receipt_display_register();
    refund_question_register();
    refund_distribution_register();
    m17_register();
    m18_register();
    position_refund_masks_register();
    return 1;
}

} // namespace qz4
