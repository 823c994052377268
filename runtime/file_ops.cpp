/*
 * File operations by name, each passing its name through trimmed before the platform call. The
 * statement forms record the outcome with leave_status and then reset the temp_pool index, while
 * the others hand the result back directly and leave the status pair alone. Copying and both size
 * queries flush the channels first, so that output still buffered there is counted.
 */
#include "runtime/file_ops.h"

#include <string>

#include "plat/file.h"
#include "plat/fs_ops.h"
#include "runtime/channel_handles.h"
#include "runtime/status_pair.h"

namespace wolm {

namespace {

std::string trimmed(const char* name)
{
    std::string s = name;
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Takes a platform result where a negative value is the negated system error: -2 gives the status
// pair (2, 0). Success clears the pair but leaves last_errno at its earlier value.
void leave_status(int result)
{
    if (result < 0) {
        last_errno = -result;
        status_set(-result, 0);
    } else {
        status_set(0, 0);
    }
}

} // namespace

int __sys_kill(const char* name, int32_t saved_pool_index)
{
    leave_status(plat::remove_file(trimmed(name)));
    temp_pool.pool_index = saved_pool_index;
    return 1;
}

int __sys_mkdir(const char* name, int32_t saved_pool_index)
{
    leave_status(plat::make_dir(trimmed(name)));
    temp_pool.pool_index = saved_pool_index;
    return 1;
}

int __sys_copy_file(const str_obj* source, const str_obj* target, int32_t* result)
{
    ch_flush_all();
    // A null object or null data is passed on as an empty name.
    const int copied = plat::copy_file(trimmed(source && source->data ? source->data : ""),
                                       trimmed(target && target->data ? target->data : ""), true);
    if (result)
        *result = copied < 0 ? -copied : 0;
    return 1;
}

int sys_mkdir_private(const char* name, int32_t saved_pool_index)
{
    leave_status(plat::make_dir(trimmed(name), true));
    temp_pool.pool_index = saved_pool_index;
    return 1;
}

int __sys_remove_file(const char* name)
{
    return plat::remove_file(trimmed(name)) == 0 ? 0 : -1;
}

int64_t __sys_file_size(const str_obj* name)
{
    ch_flush_all();
    std::string path = trimmed(name->data);
    plat::path_status status;
    // Directories are ruled out before opening, since some systems let a directory be opened for
    // reading.
    if (plat::stat_path(path, status) == 0 && status.is_dir)
        return -1;
    int handle = plat::file_open(path, plat::open_read);
    if (handle < 0)
        return -1;
    int64_t size = plat::file_seek(handle, 0, plat::seek_end);
    plat::file_close(handle);
    return size < 0 ? -1 : size;
}

int __sys_file_size_stat(const str_obj* name, int64_t* size)
{
    ch_flush_all();
    plat::path_status status;
    *size = plat::stat_path(trimmed(name->data), status) == 0 ? status.size : -1;
    return 0;
}

} // namespace wolm
