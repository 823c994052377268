/*
 * Wraps Linux descriptor calls so that a failure comes back as a return value, in most functions a
 * negated errno. Transfers loop until the full count is moved, the file ends or a call fails, and
 * they restart calls that a signal interrupted. Opening, writing and truncating also report to
 * power_notes while it is recording, after the system call has succeeded. Closing and truncating
 * keep the handle's mapping in file_map in step with the descriptor.
 */
#include "plat/file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/file_map.h"
#include "plat/path.h"
#include "plat/power_notes.h"
#include "plat/system_info.h"

namespace plat {

namespace {

// Must run directly after the failed call, because any library call in between may overwrite
// errno.
int fail()
{
    return -errno;
}

int range_lock(int handle, short type, int64_t start, int64_t length)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    fl.l_pid = 0;  // required for open-file-description locks
    // F_OFD_SETLK returns at once instead of waiting. A conflict may be reported as EACCES or
    // EAGAIN, so both are folded into -EAGAIN and callers test one value.
    if (fcntl(handle, F_OFD_SETLK, &fl) == 0)
        return 0;
    if (errno == EACCES)
        return -EAGAIN;
    return fail();
}

} // namespace

int file_open(const std::string& path, unsigned flags)
{
    int oflags = O_CLOEXEC;
    bool reading = flags & open_read;
    bool writing = flags & open_write;
    oflags |= reading && writing ? O_RDWR : writing ? O_WRONLY : O_RDONLY;
    if (flags & open_create)
        oflags |= O_CREAT;
    if (flags & open_truncate)
        oflags |= O_TRUNC;
    // O_EXCL has a defined effect only together with O_CREAT, so open_exclusive alone also creates
    // the file.
    if (flags & open_exclusive)
        oflags |= O_CREAT | O_EXCL;
    if (flags & open_append)
        oflags |= O_APPEND;
    if (flags & open_no_link)
        oflags |= O_NOFOLLOW;
    mode_t mode = (flags & open_private) ? 0600 : 0666;
    std::string native = native_path(path);
    // Asked before the open, since O_CREAT may make the file and the answer would then always be
    // yes.
    const bool existed = power_notes::recording && power_notes::exists(native);
    int handle;
    do {
        handle = ::open(native.c_str(), oflags, mode);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0)
        return fail();
    if (power_notes::recording && (flags & (open_write | open_create | open_truncate)))
        power_notes::opened(handle, native, existed, (flags & open_truncate) != 0);
    return handle;
}

int file_close(int handle)
{
    // Mappings are kept by handle number, and the system reuses numbers after a close. Unmapping
    // first keeps a later file with the same number from meeting this one's mapping.
    file_unmap(handle);
    return ::close(handle) == 0 ? 0 : fail();
}

int64_t file_read_at(int handle, void* buffer, std::size_t n, int64_t offset)
{
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < n) {
        // A short transfer continues where it stopped: with n = 100 and 60 bytes read, the next
        // call asks for 40 bytes at offset + 60.
        ssize_t got = ::pread(handle, out + done, n - done, offset + static_cast<int64_t>(done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fail();
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<int64_t>(done);
}

int64_t file_write_at(int handle, const void* buffer, std::size_t n, int64_t offset)
{
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < n) {
        ssize_t put = ::pwrite(handle, in + done, n - done, offset + static_cast<int64_t>(done));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return fail();
        }
        done += static_cast<std::size_t>(put);
    }
    if (power_notes::recording)
        power_notes::written(handle, buffer, done, offset);
    return static_cast<int64_t>(done);
}

int file_read_to_end(int handle, std::string& bytes)
{
    char block[64 * 1024];
    for (;;) {
        const int64_t n = file_read(handle, block, sizeof block);
        if (n < 0)
            return static_cast<int>(-n);
        // Only a read of 0 bytes ends the loop; a partly filled block is appended and followed by
        // another read.
        if (n == 0)
            return 0;
        bytes.append(block, static_cast<std::size_t>(n));
    }
}

int64_t file_read(int handle, void* buffer, std::size_t n)
{
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < n) {
        ssize_t got = ::read(handle, out + done, n - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fail();
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<int64_t>(done);
}

int64_t file_write(int handle, const void* buffer, std::size_t n)
{
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < n) {
        ssize_t put = ::write(handle, in + done, n - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return fail();
        }
        done += static_cast<std::size_t>(put);
    }
    if (power_notes::recording) {
        // The position after the write, less the bytes written, gives where they went: 10 bytes
        // ending at 110 are noted at 100. Asking afterwards also suits append handles, whose
        // writes move to the end first. A handle that cannot seek gets no note, and the write
        // still succeeds.
        const off_t end = ::lseek(handle, 0, SEEK_CUR);
        if (end >= 0)
            power_notes::written(handle, buffer, done, static_cast<int64_t>(end) - static_cast<int64_t>(done));
    }
    return static_cast<int64_t>(done);
}

int64_t file_seek(int handle, int64_t offset, seek_from from)
{
    int whence = from == seek_set ? SEEK_SET : from == seek_current ? SEEK_CUR : SEEK_END;
    off_t at = ::lseek(handle, offset, whence);
    return at < 0 ? fail() : static_cast<int64_t>(at);
}

int64_t file_size(int handle)
{
    struct stat st {};
    if (::fstat(handle, &st) != 0)
        return fail();
    return static_cast<int64_t>(st.st_size);
}

bool file_named_by(int handle, const std::string& path)
{
    struct stat opened {}, named {};
    // Device and inode together identify a file. stat follows links, so a link to the open file
    // counts as naming it, while a missing name gives false.
    return ::fstat(handle, &opened) == 0 && ::stat(native_path(path).c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

int file_truncate(int handle, int64_t size)
{
    if (::ftruncate(handle, size) != 0)
        return fail();
    if (power_notes::recording)
        power_notes::cut(handle, size);
    // Gives the mapping the new length, so later mapped copies do not reach for pages past a
    // shortened end.
    file_map_resized(handle, size);
    return 0;
}

int file_sync(int handle)
{
    if (power_notes::syncs_skipped && power_notes::synced(handle))
        return 0;
    return ::fsync(handle) == 0 ? 0 : fail();
}

int file_start_writeback(int handle)
{
    // Offset 0 with length 0 covers the whole file.
    return ::sync_file_range(handle, 0, 0, SYNC_FILE_RANGE_WRITE) == 0 ? 0 : fail();
}

int file_lock(int handle, int64_t start, int64_t length, lock_kind kind)
{
    return range_lock(handle, kind == lock_shared ? F_RDLCK : F_WRLCK, start, length);
}

int file_unlock(int handle, int64_t start, int64_t length)
{
    return range_lock(handle, F_UNLCK, start, length);
}

std::string error_text(int errno_value)
{
    return system_error_text(errno_value);
}

} // namespace plat
