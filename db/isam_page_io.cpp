#include "db/isam_page_io.h"

#include <string>

#include "db/isam_change_count.h"
#include "db/isam_definition.h"
#include "db/isam_hooks.h"
#include "db/isam_optimistic.h"
#include "db/isam_page_cache.h"
#include "db/isam_page_locks.h"
#include "db/isam_state.h"

namespace wolm {

bool isam_locked_regime()
{
    return isam_cur().shared == 1 && !isam_work.reorganising;
}

int __isam_index_damaged()
{
    if (isam_work.optimistic)
        return isam_optimism_failed();  // perhaps a page copied while it changed: read again under the locks
    if (!isam_work.quiet_damage) {
        std::string text = std::string("Indexdatei ") + isam_cur().base_name +
                           " ist defekt. Reorganisation ist notwendig.";
        __isam_message(1, text.c_str());
        // The next open rebuilds the set; what fails here is reported below.
        isam_note_abandoned();
    }
    return isam_fail(st_index_damaged);
}

int __isam_read_page(uint32_t page, unsigned char* buffer)
{
    isam_file_t& f = isam_cur();
    if (!isam_locked_regime()) {
        if (page < 1 || (page > 1 && page > f.next_page))
            return __isam_index_damaged();
        return isam_cache_read(isam_work.file, page, buffer);
    }
    if (page < 1)
        return __isam_index_damaged();
    if (isam_work.optimistic) {
        // Straight from the mapping, without the lock (isam_optimistic.h).
        if (isam_index_pread(isam_work.file, page, buffer) < 0)
            return isam_optimism_failed();
        return 0;
    }
    if (isam_lock_page(page) < 0)
        return -1;
    // Held since this process last read or wrote it: nobody else has
    // touched the page since.
    if (isam_locked_page_get(isam_work.file, page, buffer))
        return 0;
    int rc = isam_index_pread(isam_work.file, page, buffer);
    if (rc < 0)
        return isam_fail_io(-rc);
    isam_locked_page_keep(isam_work.file, page, buffer);
    return 0;
}

int __isam_write_page(uint32_t page, const unsigned char* buffer)
{
    if (!isam_locked_regime()) {
        isam_locked_page_forget(isam_work.file, page);
        return isam_cache_write(isam_work.file, page, buffer);
    }
    if (isam_lock_page(page) < 0)
        return -1;
    isam_begin_index_change();
    int rc = isam_index_pwrite(isam_work.file, page, buffer);
    if (rc < 0) {
        // A failed write may have changed part of the page.
        isam_locked_page_forget(isam_work.file, page);
        return isam_fail_io(-rc);
    }
    isam_locked_page_keep(isam_work.file, page, buffer);
    return 0;
}

} // namespace wolm
