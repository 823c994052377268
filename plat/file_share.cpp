/*
 * Opens the file first, then locks the share byte, then truncates if asked; a failure at either
 * later step closes the handle before the error is returned.
 */
#include "plat/file_share.h"

#include <cerrno>

#include "plat/file.h"

namespace plat {

int file_open_shared(const std::string& path, unsigned flags, share_mode share, bool* refused_by_sharing)
{
    if (refused_by_sharing != nullptr)
        *refused_by_sharing = false;
    // Any other value, even one outside the enum, opens with the flags untouched, so open_truncate
    // then acts at once.
    if (share != share_deny_none && share != share_deny_read_write)
        return file_open(path, flags);

    bool exclusive = share == share_deny_read_write;
    unsigned open_with = flags & ~static_cast<unsigned>(open_truncate);
    open_with |= exclusive ? open_write : open_read;
    int handle = file_open(path, open_with);
    if (handle < 0)
        return handle;

    int locked = file_lock(handle, share_lock_offset, 1, exclusive ? lock_exclusive : lock_shared);
    if (locked < 0) {
        file_close(handle);
        // Only -EAGAIN counts as a sharing conflict; other lock errors pass through with
        // refused_by_sharing still false.
        if (locked != -EAGAIN)
            return locked;
        if (refused_by_sharing != nullptr)
            *refused_by_sharing = true;
        return -EACCES;
    }
    // Tests the caller's flags, because open_with has lost this bit.
    if (flags & open_truncate) {
        int cut = file_truncate(handle, 0);
        if (cut < 0) {
            file_close(handle);
            return cut;
        }
    }
    return handle;
}

} // namespace plat
