#pragma once
// Whole-file operations by name: delete, rename, copy, make a directory,
// the size from the file's status, and the current directory.
//
// Paths are program text (code page 850, "\" or "/", drive letters as
// mapped by plat/path.h). Every function that can fail returns -errno.
#include <cstdint>
#include <string>

namespace plat {

// Deletes a file (not a directory). 0 or -errno (-ENOENT when missing).
int remove_file(const std::string& path);

// Renames or moves a file within one file system; an existing target is
// replaced. 0 or -errno.
int rename_file(const std::string& from, const std::string& to);

// Copies the bytes of a file. With overwrite false an existing target (a
// link too) is left alone and gives -EEXIST; with overwrite true the copy
// is made as a fresh file (plat/fresh_file.h) that then replaces the
// target, so a link at the target is replaced, never written through. The
// copy is readable by its owner only; a copy that fails part-way leaves no
// incomplete target; a file named as its own target gives -EINVAL and
// stays as it is. 0 or -errno.
int copy_file(const std::string& from, const std::string& to, bool overwrite);

// Whether both paths reach the same existing file (the same file in the
// same file system, by whatever name or link).
bool same_file(const std::string& a, const std::string& b);

// Gives the file a second name (a hard link) in the same file system: both
// names then reach the same bytes until one of them is replaced by a
// rename. 0 or -errno (-EXDEV across file systems, -EPERM where the file
// system has no links).
int link_file(const std::string& from, const std::string& to);

// Creates one directory level (the parent must exist): with owner_only for
// the owner alone (0700), otherwise as the process's file-creation mask
// allows. 0 or -errno (-EEXIST when it exists).
int make_dir(const std::string& path, bool owner_only = false);

// Removes an empty directory. 0 or -errno.
int remove_dir(const std::string& path);

// The directory's entries (names made, renamed or removed in it) on stable
// storage. 0 or -errno.
int sync_dir(const std::string& path);

struct path_status {
    bool is_dir = false;
    bool is_device = false;  // a character device (a printer port, /dev/null)
    int64_t size = 0;      // bytes; 0 for a directory
    int64_t modified = 0;  // time of the last change, seconds since 1970-01-01 UTC
};

// The status of a file or directory (a link is followed). 0 or -errno.
int stat_path(const std::string& path, path_status& status);

// Whether the file is a symbolic link that leads out of the folder it lies
// in: 1 and the place it leads to (the system's path) in target, 0 when it
// is no link or leads to a file of the same folder, or -errno.
int link_leads_out(const std::string& path, std::string& target);

// 0 when the folder exists and this user may make and replace files in it,
// else -errno (-ENOENT missing, -EACCES or -EROFS not writable, -ENOTDIR).
int folder_writable(const std::string& path);

// The current working directory as program text (code page 850, "/" as
// the separator of this system), or an empty text when it cannot be read.
std::string current_dir();

} // namespace plat
