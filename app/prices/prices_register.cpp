/*
 * Runs the five registration routines of the price functions one after the other, without looking
 * at their results, and returns 1.
 */
#include "app/prices/prices_register.h"

#include "app/prices/catalogue_setup.h"
#include "app/prices/code_masks.h"
#include "app/prices/code_table.h"
#include "app/prices/import_masks_register.h"
#include "app/prices/price_masks_register.h"

namespace qz4 {

int prices_register()
{
    code_table_register();
    catalogue_setup_register();
    code_masks_register();
    price_masks_register();
    import_masks_register();
    return 1;
}

} // namespace qz4
