/*
 * Turns one exclusive byte-range lock attempt into a call that retries until the wait ends.
 */
#include "db/isam_lock_wait.h"

#include "plat/file.h"

namespace wolm {

int isam_lock_range_waiting(int handle, isam_range range)
{
    return isam_with_lock_wait(
        [&] { return plat::file_lock(handle, range.start, range.length, plat::lock_exclusive); });
}

} // namespace wolm
