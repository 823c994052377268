// The routine table of the whole program: every folder's routines and
// builders registered with the dispatcher.
#include "app/admin/admin_register.h"
#include "app/claims/claims.h"
#include "app/claims/m07_mask.h"
#include "app/claims/m71_test_print.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/global_procs.h"
#include "app/frame/m05_mask.h"
#include "app/frame/m100_calendar.h"
#include "app/frame/masks_build.h"
#include "app/main/app_main.h"
#include "app/main/m01_mask.h"
#include "app/main/main_menu.h"
#include "app/masterdata/masterdata.h"
#include "app/prices/catalogue_setup.h"
#include "app/prices/prices_register.h"
#include "app/receipts/m15_later.h"
#include "app/receipts/receipt_info_masks.h"
#include "app/receipts/receipt_positions_register.h"
#include "app/receipts/receipts_register.h"

namespace qz4 {

int app_register_frame_routines()
{
    // These numbers are written as plain literals wherever the routines are used: m1_build_mask
    // sets 4 as the field-less routine, m1_init dispatches 511, the menu items carry 512 and the
    // Set-UP-Allgemein command calls 507. A number changed here has to change there too.
    app_register_routine(3, &m1_init);
    app_register_routine(4, &m1_menu);
    app_register_routine(5, &m1_title);
    app_register_routine(507, &app_setup_general_driver);
    app_register_routine(508, &app_backup_reminder);
    app_register_routine(509, &app_online_help);
    app_register_routine(510, &app_year_folder);
    app_register_routine(511, &app_reset_mask_hooks);
    app_register_routine(512, &app_main_menu_command);
    app_register_routine(513, &app_show_mask_number);
    app_register_routine(514, &app_fix_import_text);
    // Builders are registered by mask index, a numbering separate from that of the routines: index
    // 1 is the start screen, the value app_after_menu_command puts into current_mask before it
    // switches masks.
    app_register_builder(1, &m1_build_mask);
    m5_register();
    m7_register();
    m71_register();
    m100_register();
    masterdata_register();
    receipt_info_masks_register();
    prices_register();
    admin_register();
    receipt_positions_register();
    receipts_register();
    claims_register();
    // Last: what the receipt entry opens and no part above has registered.
    m15_later_register();
    return 1;
}

} // namespace qz4
