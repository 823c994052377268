#pragma once
// Files by handle: open, positioned and sequential I/O, size, sync, and
// byte-range locks.
//
// Paths are program text (code page 850, "\" or "/" as separators, drive
// letters allowed); they are turned into native paths by native_path().
// Handles are small non-negative integers. Every function that can fail
// returns a negative errno value on failure (never throws).
//
// Byte-range locks are open-file-description locks: they belong to the
// handle that took them, so a second handle of the same file, even in the
// same process, is refused a conflicting range, and closing another handle
// of the same file never releases them (unlike process-wide POSIX locks).
// They are released by file_unlock or by closing the handle that holds them.
#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

enum open_flags : unsigned {
    open_read = 1u << 0,
    open_write = 1u << 1,
    open_create = 1u << 2,     // create when missing
    open_truncate = 1u << 3,   // cut to length 0 on open
    open_exclusive = 1u << 4,  // fail with -EEXIST when the file exists
    open_append = 1u << 5,     // every write goes to the end
    open_private = 1u << 6,    // a created file is readable by its owner only (0600)
    open_no_link = 1u << 7,    // a symbolic link at the name is refused (-ELOOP), never followed
};

// Handle >= 0, or -errno.
int file_open(const std::string& path, unsigned flags);
// 0 or -errno. Releases the handle's byte-range locks and its mapping (plat/file_map.h).
int file_close(int handle);

// Bytes transferred (fewer than n only at the end of the file), or -errno.
int64_t file_read_at(int handle, void* buffer, std::size_t n, int64_t offset);
int64_t file_write_at(int handle, const void* buffer, std::size_t n, int64_t offset);
int64_t file_read(int handle, void* buffer, std::size_t n);
// Reads from the handle's position to the end of the file, appending to
// bytes: 0, or the errno of a read that failed (what was read stays).
int file_read_to_end(int handle, std::string& bytes);
int64_t file_write(int handle, const void* buffer, std::size_t n);

enum seek_from { seek_set = 0, seek_current = 1, seek_end = 2 };
// New position, or -errno.
int64_t file_seek(int handle, int64_t offset, seek_from from);
// Size in bytes, or -errno.
int64_t file_size(int handle);
// Whether `path` names the file open at `handle` now: false once that file
// was removed, renamed or replaced since it was opened.
bool file_named_by(int handle, const std::string& path);
int file_truncate(int handle, int64_t size);
// Data and metadata on stable storage. 0 or -errno.
int file_sync(int handle);
// Starts writing the file's changed bytes to storage without waiting, so
// that a file_sync later has less left to wait for; promises nothing about
// where the bytes are. 0 or -errno (nothing is lost when it fails).
int file_start_writeback(int handle);

enum lock_kind { lock_shared, lock_exclusive };
// Takes the range [start, start + length) without waiting: 0, -EAGAIN when
// another handle holds a conflicting lock, or another -errno. Re-locking a
// range the same handle already holds succeeds.
int file_lock(int handle, int64_t start, int64_t length, lock_kind kind);
// 0 or -errno. Unlocking a range that is not locked succeeds.
int file_unlock(int handle, int64_t start, int64_t length);

// The system's text for an errno value: system_error_text of
// plat/system_info.h (code page 850, in the user's language).
std::string error_text(int errno_value);

} // namespace plat
