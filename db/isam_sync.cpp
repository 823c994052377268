/*
 * Syncs the data handle, then the index handle; a file number out of range or not open counts as
 * success, and the first error ends the work.
 */
#include "db/isam_sync.h"

#include "db/isam_state.h"
#include "plat/file.h"

namespace wolm {

int isam_sync_file(int file)
{
    if (file < 1 || file > isam_max_file)
        return 0;
    const isam_file_t& f = isam_files[file];
    if (!f.data_open)
        return 0;
    for (int h : {f.data_handle, f.index_handle}) {
        if (h < 0)
            continue;
        const int rc = plat::file_sync(h);
        if (rc != 0)
            return rc;
    }
    return 0;
}

} // namespace wolm
