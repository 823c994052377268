// Routine 1: where the data lives, before any data file is opened.
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/startup_folders.h"
#include "app/start/app_end.h"
#include "app/start/startup_routines.h"
#include "app/start/startup_settings_check.h"
#include "app/start/startup_upgrade.h"
#include "db/db_file_lookup.h"
#include "runtime/file_path_parts.h"
#include "runtime/sys_info.h"
#include "win/util_geometry.h"

namespace qz4 {

int app_upgrade_placeholder()
{
    return 1;
}

int app_start_before_open()
{
    wolm::__db_set_file_path(1, 999, wolm::__sys_curdir()->data, wolm::temp_pool.pool_index);
    wolm::__win_set_screen_size(28, 80, 0, 0, -9999, -9999);
    if (!app_call(502) || !app_call(503))
        return 1;
    app_check_settings_files();
    if (app_upgrade_1_03() == 0) {
        // Refused: end before any data file is opened.
        app_end(0);
        nav_request = 1;
        current_mask = 0;
        return 1;
    }
    wolm::__str_assign(&user_name, wolm::__sys_user_name());
    return 1;
}

} // namespace qz4
