/*
 * Keeps the highest record number inside the data file, for both file layouts. A dBASE file is
 * handed on to the dBASE header functions at once; for the own layout the first 11 bytes of the
 * file are read and written here. On a shared file, storing holds the range lock from before the
 * old number is read until after the new one is written, so that two programs cannot both compare
 * against the same old number.
 */
#include "db/isam_record_count.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "db/isam_dbase_header.h"
#include "db/isam_hooks.h"
#include "db/isam_lock_offsets.h"
#include "db/isam_lock_wait.h"
#include "db/isam_state.h"
#include "plat/file.h"
#include "plat/file_map.h"

namespace wolm {

namespace {

// Stops at the first byte that is not a digit: 120 followed by NUL and blanks gives 120, and a
// field that starts with no digit gives 0.
uint32_t parse_own_count(const char* bytes)
{
    uint32_t n = 0;
    for (int i = 0; i < 11 && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
        n = n * 10 + static_cast<uint32_t>(bytes[i] - '0');
    return n;
}

int lock_own_count(int handle)
{
    return isam_lock_range_waiting(handle, isam_own_count_range);
}

} // namespace

void isam_format_own_count(char* out11, uint32_t n)
{
    // Ten digits, the most a uint32_t needs, and the NUL fill the 11 bytes exactly; for 120 the
    // NUL lands at index 3 and seven blanks stay behind it.
    std::memset(out11, ' ', 11);
    char digits[16];
    int len = std::snprintf(digits, sizeof digits, "%u", n);
    std::memcpy(out11, digits, static_cast<std::size_t>(len));
    out11[len] = '\0';
}

int isam_read_data_count(uint32_t* n)
{
    const isam_file_t& f = isam_cur();
    if (f.dbase)
        return isam_read_dbase_header(f.data_handle, n, nullptr);
    char bytes[11];
    int64_t got = plat::mapped_read_at(f.data_handle, bytes, sizeof bytes, 0);
    if (got < 0)
        return isam_fail_io(static_cast<int>(-got));
    if (got < 11)
        return isam_fail_io(EIO);
    *n = parse_own_count(bytes);
    return 0;
}

int isam_store_data_count(uint32_t n, bool force)
{
    const isam_file_t& f = isam_cur();
    if (f.dbase)
        return isam_store_dbase_count(f.data_handle, n, force);
    const bool shared = f.shared == 1;
    if (shared) {
        int rc = lock_own_count(f.data_handle);
        if (rc < 0)
            return isam_fail_io(-rc);
    }
    int result = 0;
    char bytes[11];
    int64_t got = plat::mapped_read_at(f.data_handle, bytes, sizeof bytes, 0);
    if (got < 0) {
        result = isam_fail_io(static_cast<int>(-got));
    } else if (force || got < 11 || parse_own_count(bytes) < n) {
        isam_format_own_count(bytes, n);
        int64_t put = plat::mapped_write_at(f.data_handle, bytes, sizeof bytes, 0);
        if (put < 0)
            result = isam_fail_io(static_cast<int>(-put));
        else if (put < 11)
            result = isam_fail_io(ENOSPC);
    }
    // Reached after failures too, since the branches above only set result and do not return while
    // the lock is held.
    if (shared)
        plat::file_unlock(f.data_handle, isam_own_count_range.start, isam_own_count_range.length);
    return result;
}

} // namespace wolm
