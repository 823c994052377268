/*
 * Ties routine numbers to the start-up functions, and has to run before the first app_call of any
 * of them, as routine 1 itself calls 502 and 503.
 */
#include "app/dispatch/app_dispatch.h"
#include "app/frame/startup_folders.h"
#include "app/start/startup_claim_csv.h"
#include "app/start/startup_routines.h"

namespace qz4 {

int startup_register_routines()
{
    app_register_routine(1, app_start_before_open);
    app_register_routine(2, app_start_after_open);
    app_register_routine(502, app_upgrade_placeholder);
    app_register_routine(503, app_set_data_folders);
    app_register_routine(504, app_make_folder);
    app_register_routine(505, app_write_claim_csv_header);
    app_register_routine(506, app_write_claim_csv_header_b);
    return 1;
}

} // namespace qz4
