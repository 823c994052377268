#include "runtime/lock_table.h"

#include <cerrno>

#include "plat/file.h"
#include "runtime/channel_handles.h"
#include "runtime/cp850_text.h"
#include "runtime/msg_sink.h"
#include "runtime/status_pair.h"
#include "runtime/wait_hook.h"

namespace wolm {

lock_table_t lock_table;
lock_wait_t lock_wait;

namespace {

// "Fehler: Überlauf der Lock-Tabelle"
constexpr const char* overflow_text = "Fehler: Überlauf der Lock-Tabelle"_cp850;
constexpr const char lotab_seek_text[] = "__lotab lseek-error";
constexpr const char unlock_text[] = "Fehler __unlock";

int64_t record_offset(uint32_t base, int32_t n, int32_t len)
{
    return int64_t{base} + (int64_t{n} - 1) * int64_t{len};
}

// Entry holding this record of this handle, or -1. The length is not
// compared: a record is named by handle, number and base.
int32_t find_entry(int32_t handle, int32_t n, uint32_t base)
{
    for (int32_t i = 0; i <= lock_table.high_water; ++i) {
        const lock_entry& e = lock_table.entries[i];
        if (e.handle == handle && e.record == n && e.base == base)
            return i;
    }
    return -1;
}

int32_t find_free_entry()
{
    for (int32_t i = 0; i <= lock_table.limit; ++i) {
        if (lock_table.entries[i].handle == -1)
            return i;
    }
    return -1;
}

// One non-blocking attempt on [offset, offset + len): 0 or -errno.
// A handle open for reading only cannot take an exclusive lock on this
// system; it takes a shared one, which still excludes every writer's lock.
int try_lock(int32_t handle, int64_t offset, int32_t len)
{
    int rc = plat::file_lock(handle, offset, len, plat::lock_exclusive);
    if (rc == -EBADF)
        rc = plat::file_lock(handle, offset, len, plat::lock_shared);
    return rc;
}

// Enters a lock just taken. A full table shows the overflow and gives back
// the range, so no lock is held that nothing will ever release.
int enter_lock(int32_t handle, uint32_t base, int32_t n, int32_t len, int64_t offset)
{
    int32_t i = find_free_entry();
    if (i < 0) {
        plat::file_unlock(handle, offset, len);
        msg_emit(msg_error, overflow_text);
        last_errno = 0;
        return -1;
    }
    lock_table.entries[i] = lock_entry{handle, base, n, len};
    if (i > lock_table.high_water)
        lock_table.high_water = i;
    return 0;
}

int32_t wait_limit()
{
    return lock_wait.tries_per_second * lock_wait.seconds;
}

// Seek to the record's first byte: its offset, or -1.
int64_t seek_record(int32_t handle, uint32_t base, int32_t n, int32_t len)
{
    if (handle < 0 || len < 1)
        return -1;
    ch_flush_before_use(handle);
    int64_t offset = record_offset(base, n, len);
    if (offset < 0 || plat::file_seek(handle, offset, plat::seek_set) != offset)
        return -1;
    return offset;
}

} // namespace

void lock_table_init(int32_t limit)
{
    if (limit < 0)
        limit = 0;
    if (limit > lock_table_entries - 1)
        limit = lock_table_entries - 1;
    for (lock_entry& e : lock_table.entries)
        e = lock_entry{};
    lock_table.limit = limit;
    lock_table.high_water = -1;
}

int __lock_record(int32_t handle, uint32_t base, int32_t n, int32_t len, int flag)
{
    int64_t offset = seek_record(handle, base, n, len);
    if (offset < 0)
        return -1;
    if (flag != 0 && find_entry(handle, n, base) >= 0)
        return 0;
    int32_t waits = 0;
    for (;;) {
        int rc = try_lock(handle, offset, len);
        if (rc == 0)
            break;
        if (waits >= wait_limit()) {
            last_errno = -rc;
            return -2;
        }
        sys_wait_ms(lock_wait.interval_ms);
        ++waits;
    }
    if (flag != 0)
        return enter_lock(handle, base, n, len, offset);
    return 0;
}

int __lock_record_once(int32_t handle, uint32_t base, int32_t n, int32_t len, int flag)
{
    int64_t offset = seek_record(handle, base, n, len);
    if (offset < 0)
        return -1;
    if (flag == 1 && find_entry(handle, n, base) >= 0)
        return 0;
    int rc = try_lock(handle, offset, len);
    if (rc != 0) {
        last_errno = -rc;
        return -1;
    }
    if (flag != 0)
        return enter_lock(handle, base, n, len, offset);
    return 0;
}

int __lock_release_all(int32_t handle)
{
    if (handle < 0)
        return 1;
    for (int32_t i = lock_table.high_water; i >= 0; --i) {
        if (lock_table.entries[i].handle == handle)
            __lotab(i);
    }
    return 1;
}

int __lock_release(int32_t handle, int32_t n, uint32_t base)
{
    if (handle < 0)
        return 1;
    int32_t i = find_entry(handle, n, base);
    if (i >= 0)
        __lotab(i);
    return 1;
}

int __lotab(int32_t i)
{
    if (i < 0 || i >= lock_table_entries)
        return 1;
    lock_entry e = lock_table.entries[i];
    if (e.handle == -1)
        return 1;
    lock_table.entries[i].handle = -1;
    if (i == lock_table.high_water) {
        while (lock_table.high_water >= 0 &&
               lock_table.entries[lock_table.high_water].handle == -1)
            --lock_table.high_water;
    }
    int64_t offset = record_offset(e.base, e.record, e.length);
    if (plat::file_seek(e.handle, offset, plat::seek_set) != offset)
        msg_emit(msg_error, lotab_seek_text);
    __unlock(e.handle, e.length);
    return 1;
}

int __unlock(int32_t handle, int32_t len)
{
    if (handle < 0 || len < 1)
        return 1;
    int64_t position = plat::file_seek(handle, 0, plat::seek_current);
    if (position < 0 || plat::file_unlock(handle, position, len) != 0)
        msg_emit(msg_error, unlock_text);
    return 1;
}

} // namespace wolm
