/*
 * Brings the program up to the point where its data files are open, with a callback in place of
 * the person at the keyboard. The steps build on each other: environment and working folder first,
 * then windows, services, file tables and dictionary, and the opening of the files last.
 */
#include "bench/bench_program.h"

#include <cstdlib>
#include <filesystem>

#include "app/dictionary/data_dictionary.h"
#include "app/dispatch/app_dispatch.h"
#include "app/frame/prog_vars.h"
#include "app/main/app_main.h"
#include "app/start/app_open_files.h"
#include "app/start/startup_routines.h"
#include "bench/bench_windows.h"
#include "db/db_dictionary_hooks.h"
#include "db/db_file_ops.h"
#include "mask/mask_state.h"
#include "runtime/key_events.h"

namespace bench {

bool start_program_data(const std::string& folder, int (*user)())
{
    using namespace qz4;
    // The 0 keeps a platform the caller has already set, while the settings folder below is always
    // replaced.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::filesystem::create_directories(folder);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    std::filesystem::current_path(folder);
    if (!start_windows(user))
        return false;
    app_install_services();
    // The same callback that serves the windows also answers the key reads of the masks.
    wolm::mask_hooks.read_key = user;
    wolm::event_clear_all();
    wolm::db_init_file_tables();
    dd_define_files();
    app_init_variables();
    startup_register_routines();
    app_dispatch(503);
    app_open_files(999);
    return true;
}

} // namespace bench
