#pragma once
// Opening files with a sharing request ("deny none", "deny read/write").
//
// This system has no mandatory share modes, so a sharing request is kept as
// an open-file-description lock on one byte far beyond any data (the share
// byte, share_lock_offset): an open with "deny none" holds a shared lock on
// it, an open with "deny read/write" an exclusive one. So a "deny read/write"
// open is refused while any other sharing open of the file exists (in this
// or another process), and a "deny none" open is refused while a "deny
// read/write" open exists. Opens without a sharing request take no lock and
// are never refused, as they were never checked against sharing.
//
// The record locks of the program lie at offsets far below the share byte
// and never touch it; only a lock over "the whole file" (length 0) would.
#include <cstdint>
#include <string>

namespace plat {

enum share_mode : int {
    share_unrequested = 0,      // no sharing request: no lock, never refused
    share_deny_none = 1,        // others may read and write
    share_deny_read_write = 2,  // nobody else may open the file with a sharing request
};

// Offset of the share byte: the last byte a file position can address.
constexpr int64_t share_lock_offset = INT64_MAX - 1;

// Opens path with the flags of plat/file.h and takes the share lock.
// A shared lock needs read access and an exclusive one write access, so the
// handle is opened with that access added when the flags lack it (a file
// that does not allow it fails to open with that error).
// open_truncate is applied only after the share lock was granted, so a
// refused open never cuts another program's file.
// Result: the handle (release with file_close, which drops the share lock
// with the handle), -EACCES when another open's sharing refuses it, or
// another -errno. As a file's permissions refuse an open with -EACCES too,
// refused_by_sharing, when given, tells the two apart: true only when the
// file opened and another open's sharing kept it out.
int file_open_shared(const std::string& path, unsigned flags, share_mode share, bool* refused_by_sharing = nullptr);

} // namespace plat
