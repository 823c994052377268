/*
 * Replaces a file with a newly created owner-only one and hands its handle to a runtime output
 * channel, undoing the open if the runtime refuses it.
 */
#include "app/frame/private_output.h"

#include <cerrno>

#include "plat/file.h"
#include "plat/fs_ops.h"
#include "runtime/channel_handles.h"
#include "runtime/channel_table.h"

namespace qz4 {

bool app_open_private_output(int channel, const std::string& name)
{
    const int removed = plat::remove_file(name);
    // A file that was not there is fine; other removal errors stop here.
    if (removed != 0 && removed != -ENOENT)
        return false;
    const int handle = plat::file_open(name, plat::open_write | plat::open_create | plat::open_exclusive |
                                                 plat::open_private);
    if (handle < 0)
        return false;
    if (wolm::ch_adopt_handle(handle, 'o', 1) != 0) {
        plat::file_close(handle);
        return false;
    }
    // Channels count from 1, table elements from 0.
    wolm::channel_table[channel - 1] = handle;
    return true;
}

} // namespace qz4
