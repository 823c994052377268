// The table of start-up steps the runtime's entry runs for this program.
#include "app/main/app_main.h"
#include "win/win_shutdown.h"
#include "win/win_start.h"

namespace qz4 {

namespace {

void runtime_hook()
{
    app_runtime_hook();
}

} // namespace

wolm::sys_start_table app_start_table()
{
    wolm::sys_start_table steps;
    steps.start_windows = wolm::win_start;
    steps.quit_windows = wolm::win_quit_levels;
    steps.app_runtime_hook = runtime_hook;
    steps.app_main = app_main;
    return steps;
}

} // namespace qz4
