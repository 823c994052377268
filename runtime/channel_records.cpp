/*
 * Moves fixed-length records between a caller's buffer and a file. Record numbers become byte
 * offsets, and the reads and writes all end in __ch_read_at or __ch_write_at, which position the
 * handle before the transfer. The locked variants take the record lock first and hand back a lock
 * failure without touching the file.
 */
#include "runtime/channel_records.h"

#include <cerrno>
#include <cstring>

#include "plat/file.h"
#include "runtime/lock_table.h"
#include "runtime/status_pair.h"

namespace wolm {

namespace {

void set_sys_error(int number)
{
    errno = number;
    last_errno = number;
}

// Both factors are widened before the multiplication, so big files do not overflow: record 3 of
// length 100 starts at 200, and record 40000000 of length 100 at 3999999900, too large for
// int32_t. Record 0 gives -len, which seek_to refuses with EINVAL when the base does not make up
// for it.
int64_t record_offset(int32_t n, int32_t len)
{
    return (static_cast<int64_t>(n) - 1) * static_cast<int64_t>(len);
}

bool seek_to(int handle, int64_t position)
{
    if (position < 0) {
        set_sys_error(EINVAL);
        return false;
    }
    int64_t at = plat::file_seek(handle, position, plat::seek_set);
    if (at < 0) {
        set_sys_error(static_cast<int>(-at));
        return false;
    }
    return true;
}

} // namespace

int __ch_read_at(int handle, uint32_t base, int64_t offset, int32_t len, char* buffer)
{
    if (len < 0 || !seek_to(handle, static_cast<int64_t>(base) + offset))
        return -1;
    int64_t got = plat::file_read(handle, buffer, static_cast<std::size_t>(len));
    if (got < 0) {
        set_sys_error(static_cast<int>(-got));
        return -1;
    }
    // With len 100 and 30 bytes read, bytes 30 to 99 become blanks; when nothing was read, the
    // whole buffer does.
    if (got < len) {
        std::memset(buffer + got, ' ', static_cast<std::size_t>(len - got));
        return ch_read_past_end;
    }
    return 0;
}

int __ch_read_record_at(int handle, uint32_t base, int32_t n, int32_t len, char* buffer)
{
    return __ch_read_at(handle, base, record_offset(n, len), len, buffer);
}

int __ch_read_record(int handle, int32_t n, int32_t len, char* buffer)
{
    return __ch_read_at(handle, 0, record_offset(n, len), len, buffer);
}

int __ch_write_at(int handle, uint32_t base, int64_t offset, int32_t len, const char* bytes)
{
    if (len < 0 || !seek_to(handle, static_cast<int64_t>(base) + offset))
        return -1;
    int64_t put = plat::file_write(handle, bytes, static_cast<std::size_t>(len));
    if (put < 0) {
        set_sys_error(static_cast<int>(-put));
        return -1;
    }
    if (put < len) {
        set_sys_error(ENOSPC);
        return -1;
    }
    return 0;
}

int __ch_write_record_at(int handle, uint32_t base, int32_t n, int32_t len, const char* bytes)
{
    return __ch_write_at(handle, base, record_offset(n, len), len, bytes);
}

int __ch_write_record(int handle, int32_t n, int32_t len, const char* bytes)
{
    return __ch_write_at(handle, 0, record_offset(n, len), len, bytes);
}

int __ch_read_locked(int handle, uint32_t base, int32_t n, int32_t len, char* buffer)
{
    int locked = __lock_record(handle, static_cast<int32_t>(base), n, len, 1);
    if (locked != 0)
        return locked;
    return __ch_read_record_at(handle, base, n, len, buffer);
}

int __ch_write_locked(int handle, uint32_t base, int32_t n, int32_t len, const char* bytes)
{
    int locked = __lock_record(handle, static_cast<int32_t>(base), n, len, 1);
    if (locked != 0)
        return locked;
    return __ch_write_record_at(handle, base, n, len, bytes);
}

int __ch_lock_file(int handle, int flag)
{
    if (flag != 1) {
        __lock_release(handle, 1, 0);
        return 1;
    }
    int locked = __lock_record(handle, 0, 1, 1, 1);
    // A lock still held elsewhere, -2 from the lock table, becomes -1, so callers cannot tell it
    // from other lock failures.
    return locked == -2 ? -1 : locked;
}

} // namespace wolm
