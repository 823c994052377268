/*
 * Opens the data files in number order and, once all are open, has unfinished saves rolled back,
 * which needs every file.
 */
#include "app/start/app_open_files.h"

#include <string>

#include "app/common/last_status.h"
#include "app/dictionary/data_dictionary.h"
#include "app/dictionary/dd_layouts.h"
#include "app/save/whole_save.h"
#include "db/db_file_lookup.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"
#include "runtime/sys_entry.h"

namespace qz4 {

using namespace wolm::literals;

int app_open_files(int mode)
{
    md_set_status(0, 0);
    std::string progress = "Dateien werden geöffnet"_cp850;
    const bool dots = mode != 999 && wolm::msg_verbose == 1;
    for (int n = 1; n <= dd_file_count; ++n) {
        if (dots) {
            progress += '.';
            wolm::msg_emit(wolm::msg_progress, progress.c_str());
        }
        wolm::__db_set_file_path(0, n, " :\\beihilfe\\", wolm::temp_pool.pool_index);
        dd_open_file(n);
        // Leaves the pair of the failed open for the caller, and skips the roll-back.
        if (md_status_code() != 0)
            return 1;
    }
    wolm::msg_emit(wolm::msg_progress, "");
    // A save that a killed program left half done is rolled back before
    // anything reads a record.
    save_roll_back_left();
    // The roll-back may leave a code of its own, which the caller would take for a failed open.
    md_set_status(0, 0);
    return 1;
}

} // namespace qz4
