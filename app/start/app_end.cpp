/*
 * Asks for leave to end, then closes the files and quits, in that order, so a refusal returns with
 * the files still open.
 */
#include "app/start/app_end.h"

#include <cstdlib>

#include "app/dictionary/dd_layouts.h"
#include "db/db_file_ops.h"
#include "runtime/sys_entry.h"

namespace qz4 {

int end_guard = 0;

int app_end(int mode)
{
    if (mode != 999 && end_guard == 0) {
        end_guard = 1;
        const int allowed = wolm::__sys_before_end(dd_file_count);
        end_guard = 0;
        if (allowed == -1)
            return 1;
    }
    for (int n = 1; n <= dd_file_count; ++n) {
        if (wolm::db_file[n].open_state != 1)
            continue;
        wolm::db_file_ops.close[n](n);
        // Marks the file closed, so that a later END, say mode 1 after mode 0, skips it.
        wolm::db_file[n].open_state = 0;
    }
    if (mode != 1 && mode != 5)
        return 1;
    wolm::__sys_quit();
    if (mode == 5)
        return 0;
    std::exit(0);
}

} // namespace qz4
