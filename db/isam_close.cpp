// Command 'K': closing a file set.
#include "db/isam_open.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "db/isam_change_count.h"
#include "db/isam_definition.h"
#include "db/isam_file_names.h"
#include "db/isam_header.h"
#include "db/isam_page_cache.h"
#include "db/isam_page_locks.h"
#include "db/isam_record_count.h"
#include "db/isam_shared_use.h"
#include "db/isam_record_locks.h"
#include "db/isam_state.h"
#include "db/isam_user_slots.h"
#include "plat/file.h"
#include "runtime/msg_error_box.h"
#include "runtime/status_pair.h"

namespace wolm {

namespace {

// A failed close step: 2000 + errno, the text in the runtime's error box,
// which beeps and adds the pair and the system's text of the error.
int close_failure(const char* text, int err)
{
    // Sets the status first, because the next line passes that pair on to the runtime before the
    // box is raised.
    isam_fail_io(err);
    status_set(isam_work.code, isam_work.sub_code);
    __msg_runtime_error(text);
    return -1;
}

} // namespace

// Only the first failure gets an error box. Later steps still run, so locks, user slot and handles
// are given up even after a failed write.
int __isam_close(int)
{
    isam_file_t& f = isam_cur();
    if (f.name[0] == '\0')
        return isam_fail(st_file_not_open);
    int failure = 0;
    if (f.data_open) {
        // A set opened shared skips this: other programs may have changed the header since this
        // copy was read.
        if (f.shared != 1 && __isam_write_header() < 0 && !failure)
            failure = close_failure("FEHLER WOLMTREE-CLOSE : PUT INDEX SATZ 1", isam_work.sub_code);
        if (isam_cache_drop_file(isam_work.file) < 0 && !failure)
            failure = close_failure("FEHLER WOLMTREE-CLOSE : PUT PUFFER", isam_work.sub_code);
        if (!failure && f.shared != 1 && f.writable && isam_store_data_count(f.highest_record, true) < 0) {
            if (!f.dbase)
                failure = close_failure("FEHLER WOLMTREE-CLOSE : PUT DATENSATZ 1. ", isam_work.sub_code);
            else
                failure = -1;
        }
        // Set before the closing note, so a failure of that note is the status the caller sees.
        if (!failure) {
            isam_set_status(ok());
        }
        // Reached only when every write above succeeded, so a set with a failed write is not noted
        // as closed.
        if (!failure && isam_note_closed() < 0)
            failure = -1;
        // The locks and the unmapped count go only after the last write; until then other programs
        // must keep reading under their locks.
        isam_unlock_pages(isam_work.file);
        isam_unlock_records(isam_work.file);
        isam_uncount_unmapped_changer();
        __isam_user_slot(0);
        isam_release_shared_use(isam_work.file);
        if (f.def_handle >= 0) {
            // The close returns a negative error number, so -5 is handed on as 5.
            int rc = plat::file_close(f.def_handle);
            if (rc < 0 && !failure)
                failure = close_failure("FEHLER WOLMTREE-CLOSE : CLOSE f_wlm", -rc);
        }
        f.def_handle = -1;
        int rc = plat::file_close(f.data_handle);
        if (rc < 0 && !failure)
            failure = close_failure("FEHLER WOLMTREE-CLOSE : CLOSE fdat", -rc);
        rc = plat::file_close(f.index_handle);
        if (rc < 0 && !failure)
            failure = close_failure("FEHLER WOLMTREE-CLOSE : CLOSE fh", -rc);
    } else {
        isam_cache_drop_file(isam_work.file);
        isam_close_handle(&f.def_handle);
        isam_set_status(ok());
    }
    // The key flags outlive the close: all 22 bytes (isam_max_keys + 1) are copied out before the
    // reset and back after it.
    char flags[isam_max_keys + 1];
    std::memcpy(flags, f.key_flags, sizeof flags);
    isam_reset_file(isam_work.file);
    std::memcpy(f.key_flags, flags, sizeof flags);
    return failure ? -1 : 0;
}

} // namespace wolm
